// A result that carries either a value or a message naming what failed and where.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// A type of its own, so that a Result<std::string> can tell a failure message from a string value.
struct Error {
    std::string message;
};

// The presence of mValue alone decides success. Check ok() before value(), * or ->, since reading
// an empty optional this way is undefined behaviour.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : mValue(std::move(value)) {}
    Result(Error error) : mError(std::move(error.message)) {}

    bool ok() const { return mValue.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() { return *mValue; }
    const T& value() const { return *mValue; }
    T* operator->() { return &*mValue; }
    const T* operator->() const { return &*mValue; }
    T& operator*() { return *mValue; }
    const T& operator*() const { return *mValue; }
    const std::string& error() const { return mError; }

private:
    std::optional<T> mValue;
    std::string mError;
};

// With no value to test, a flag records failure, so an Error with an empty message still counts as
// one. Default construction means success.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : mFailed(true), mError(std::move(error.message)) {}

    bool ok() const { return !mFailed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return mError; }

private:
    bool mFailed = false;
    std::string mError;
};

}  // namespace engine
