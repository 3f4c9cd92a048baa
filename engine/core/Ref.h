// Weak handles: a Ref<T> reads as null once the object it points at has been freed.
#pragma once

#include <cstdint>

namespace engine {

// Shared between an object and every handle to it. The object clears `alive` when it is freed;
// the token itself lives until the last handle lets go. Single-threaded by design.
struct LifeToken {
    uint32_t handles = 0;
    bool alive = true;
};

// Owned by every object and component; hands out tokens to handles.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() { Kill(); }

    LifeToken* token() {
        if (!mToken) {
            mToken = new LifeToken;
            mToken->handles = 1;  // the owner's own hold
        }
        return mToken;
    }
    void Kill() {
        if (!mToken) return;
        mToken->alive = false;
        if (--mToken->handles == 0) delete mToken;
        mToken = nullptr;
    }

private:
    LifeToken* mToken = nullptr;
};

// T must offer `LifeToken* lifeToken()`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    Ref(const Ref& other) { Assign(other.mObject, other.mToken); }
    template <class U>
    Ref(const Ref<U>& other) {
        T* object = other.get();
        if (object) Reset(object);
    }
    Ref& operator=(const Ref& other) {
        if (this != &other) Assign(other.mObject, other.mToken);
        return *this;
    }
    Ref& operator=(T* object) {
        Reset(object);
        return *this;
    }
    ~Ref() { Release(); }

    T* get() const { return mToken && mToken->alive ? mObject : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(const Ref& other) const { return get() == other.get(); }

private:
    template <class U>
    friend class Ref;

    void Reset(T* object) {
        if (!object) {
            Release();
            return;
        }
        Assign(object, object->lifeToken());
    }
    void Assign(T* object, LifeToken* token) {
        if (token) ++token->handles;
        Release();
        mObject = object;
        mToken = token;
    }
    void Release() {
        if (mToken && --mToken->handles == 0) delete mToken;
        mToken = nullptr;
        mObject = nullptr;
    }

    T* mObject = nullptr;
    LifeToken* mToken = nullptr;
};

}  // namespace engine
