// The registry of component types: names, editor fields with defaults, and the public
// methods that screens, delayed calls and scenarios call by name. One registration per class,
// in its .cpp, inside the class's namespace:
//
//   IRONWAY_COMPONENT(GameManager) {
//       r.field("TrainSpeed", &GameManager::TrainSpeed);
//       r.field("WinDialoug", &GameManager::WinDialoug);
//       r.method("GamePause", &GameManager::GamePause);
//   }
#pragma once

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace engine {

class Component;

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<nlohmann::json(const void* owner)> get;
    // Throws FieldError on a value of the wrong shape; references resolve through `context`.
    std::function<void(void* owner, const nlohmann::json& value, FieldContext& context)> set;
    std::function<void(const void* from, void* to)> copy;
    std::function<void(void* owner, const RemapTable& remap)> remap;
};

struct MethodInfo {
    std::string name;
    std::vector<std::string> parameterTypes;
    // Arguments as JSON values (numbers, strings, booleans, object paths).
    std::function<void(void* owner, const std::vector<nlohmann::json>& args, FieldContext& ctx)> call;
    size_t arity() const { return parameterTypes.size(); }
};

struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::optional<std::type_index> baseType;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Casts a Component* of this type to the address its fields were registered against.
    void* (*self)(Component*) = nullptr;

    // The registered base type, if the type inherits one.
    const TypeInfo* base() const;
    // Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method, int arity = -1) const;
    // Every field, bases first.
    std::vector<const FieldInfo*> AllFields() const;
    bool IsA(const TypeInfo& other) const;
};

class Registry {
public:
    static Registry& Get();
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* Find(const Component& component) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return mTypes; }
    TypeInfo& Add(std::string name, std::type_index type);

private:
    std::vector<std::unique_ptr<TypeInfo>> mTypes;
    std::unordered_map<std::type_index, TypeInfo*> mByType;
    std::unordered_map<std::string, TypeInfo*> mByName;
};

// Builds the fields and methods of one type; `Owner` is a component or a plain struct.
template <class Owner>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : mInfo(info) {}

    template <class T>
    TypeBuilder& field(std::string name, T Owner::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = FieldTraits<T>::Name();
        f.get = [member](const void* o) {
            return FieldTraits<T>::ToJson(static_cast<const Owner*>(o)->*member);
        };
        f.set = [member](void* o, const nlohmann::json& v, FieldContext& ctx) {
            Owner& owner = *static_cast<Owner*>(o);
            FieldTraits<T>::FromJson(owner.*member, v, ctx);
            // Types that hand copies of their fields on (colliders to the physics) hear of it.
            if constexpr (requires { owner.FieldsChanged(); }) owner.FieldsChanged();
        };
        f.copy = [member](const void* from, void* to) {
            static_cast<Owner*>(to)->*member = static_cast<const Owner*>(from)->*member;
        };
        f.remap = [member](void* o, const RemapTable& table) {
            FieldTraits<T>::Remap(static_cast<Owner*>(o)->*member, table);
        };
        mInfo.fields.push_back(std::move(f));
        return *this;
    }

    // A field read and written through accessors (values kept by a library, say).
    template <class T>
    TypeBuilder& property(std::string name, std::function<T(const Owner&)> getter,
                          std::function<void(Owner&, const T&)> setter) {
        static_assert(!FieldTraits<T>::kHasReferences, "properties take plain values");
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = FieldTraits<T>::Name();
        f.get = [getter](const void* o) {
            return FieldTraits<T>::ToJson(getter(*static_cast<const Owner*>(o)));
        };
        f.set = [getter, setter](void* o, const nlohmann::json& v, FieldContext& ctx) {
            Owner& owner = *static_cast<Owner*>(o);
            T value = getter(owner);
            FieldTraits<T>::FromJson(value, v, ctx);
            setter(owner, value);
        };
        f.copy = [getter, setter](const void* from, void* to) {
            setter(*static_cast<Owner*>(to), getter(*static_cast<const Owner*>(from)));
        };
        f.remap = [getter, setter](void* o, const RemapTable& table) {
            Owner& owner = *static_cast<Owner*>(o);
            T value = getter(owner);
            FieldTraits<T>::Remap(value, table);
            setter(owner, value);
        };
        mInfo.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class... Args>
    TypeBuilder& method(std::string name, R (Owner::*fn)(Args...)) {
        MethodInfo m;
        m.name = std::move(name);
        (m.parameterTypes.push_back(ArgTraits<std::decay_t<Args>>::Name()), ...);
        m.call = [fn](void* o, const std::vector<nlohmann::json>& args, FieldContext& ctx) {
            CallWith(static_cast<Owner*>(o), fn, args, ctx, std::index_sequence_for<Args...>{});
        };
        mInfo.methods.push_back(std::move(m));
        return *this;
    }

    // Inherit the fields and methods registered for a base class.
    template <class Base>
    TypeBuilder& base() {
        mInfo.baseType = std::type_index(typeid(Base));
        return *this;
    }

private:
    template <class R, class... Args, size_t... I>
    static void CallWith(Owner* owner, R (Owner::*fn)(Args...),
                         const std::vector<nlohmann::json>& args, FieldContext& ctx,
                         std::index_sequence<I...>) {
        if (args.size() != sizeof...(Args)) {
            throw FieldError("expected " + std::to_string(sizeof...(Args)) + " argument(s), got " +
                             std::to_string(args.size()));
        }
        (owner->*fn)(ArgTraits<std::decay_t<Args>>::From(args[I], ctx)...);
    }

    TypeInfo& mInfo;
};

// A plain struct whose fields appear in component fields (arrays of level data, say).
template <class T>
bool RegisterStruct(const char* name, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = Registry::Get().Add(name, std::type_index(typeid(T)));
    TypeBuilder<T> builder(info);
    describe(builder);
    return true;
}

template <class T>
bool RegisterComponent(const char* name, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = Registry::Get().Add(name, std::type_index(typeid(T)));
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.self = [](Component* c) -> void* { return static_cast<T*>(c); };
    TypeBuilder<T> builder(info);
    describe(builder);
    return true;
}

// Calls a registered method by name on a component; false (and an error line) if the
// component's type has no such method.
bool CallMethod(Component& component, std::string_view method,
                const std::vector<nlohmann::json>& args = {});

}  // namespace engine

#define IRONWAY_COMPONENT(Type)                                              \
    static void IronwayDescribe_##Type(::engine::TypeBuilder<Type>& r);      \
    [[maybe_unused]] static const bool kIronwayRegistered_##Type =           \
        ::engine::RegisterComponent<Type>(#Type, &IronwayDescribe_##Type);   \
    static void IronwayDescribe_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& r)

#define IRONWAY_STRUCT(Type)                                                 \
    static void IronwayDescribe_##Type(::engine::TypeBuilder<Type>& r);      \
    [[maybe_unused]] static const bool kIronwayRegistered_##Type =           \
        ::engine::RegisterStruct<Type>(#Type, &IronwayDescribe_##Type);      \
    static void IronwayDescribe_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& r)
