// How each kind of field value is read from and written to JSON (scene files, dumps,
// scenario commands) and re-pointed when an object tree is copied.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/OutsideData.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Component;
class Transform;
struct TypeInfo;

using json = nlohmann::json;

// A value of the wrong shape for its field; the loader adds file and place.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Resolves object paths met while reading fields: at once (scenario commands) or once the
// whole tree exists (scene and template files).
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // The callback may run before this returns or long after, so whatever it captures must stay
    // valid and in place until then. It must also accept null, which stands for a path that leads
    // to no object.
    virtual void ResolveObject(const std::string& path, std::function<void(GameObject*)> assign) = 0;
    // An object by path right now, for method arguments; null if none.
    virtual GameObject* FindNow(const std::string& path) = 0;
};

// Old object/component -> its copy, for Instantiate.
struct RemapTable {
    // An object or component missing from these maps lies outside the copied tree. The Remap
    // functions leave references to it unchanged, so a copy goes on sharing it with the original.
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

// Reference helpers, defined with the world.
std::string PathOfObject(const GameObject* object);
GameObject* OwnerOf(Component* component);
// A Ref<Transform> picks this overload and other component references pick the one above, so
// RefFieldTraits can call OwnerOf without caring which it has.
GameObject* OwnerOf(Transform* transform);
Transform& TransformOfObject(GameObject* object);
const TypeInfo* FindRegisteredType(std::type_index type);
json StructToJson(const TypeInfo& type, const void* owner);
void StructFromJson(const TypeInfo& type, void* owner, const json& value, FieldContext& ctx);
void StructRemap(const TypeInfo& type, void* owner, const RemapTable& table);

std::string JsonKindName(const json& value);

// The traits are chosen at compile time, by exact type or through Enable for whole families such
// as numbers and enums. The general template has no body, so a field of a type without traits,
// such as a raw pointer, fails to compile.
template <class T, class Enable = void>
struct FieldTraits;

// Class types with traits of their own; every other class type is a registered struct.
template <class T>
struct HasOwnTraits : std::false_type {};
// Without this entry a Ref would match both its own traits and the registered-struct traits at the
// end. A new partial specialization for a class template needs an entry here for the same reason.
template <class T>
struct HasOwnTraits<Ref<T>> : std::true_type {};
template <class T>
struct HasOwnTraits<std::vector<T>> : std::true_type {};
template <>
struct HasOwnTraits<std::string> : std::true_type {};
template <>
struct HasOwnTraits<Vector2> : std::true_type {};
template <>
struct HasOwnTraits<Vector3> : std::true_type {};
template <>
struct HasOwnTraits<Vector4> : std::true_type {};
template <>
struct HasOwnTraits<Quaternion> : std::true_type {};

template <>
struct FieldTraits<bool> {
    // False tells that Remap has nothing to re-point in a value of this type.
    static constexpr bool kHasReferences = false;
    static const char* Name() { return "bool"; }
    static json ToJson(bool v) { return v; }
    static void FromJson(bool& v, const json& j, FieldContext&) {
        // Whole numbers are taken as well as true and false: 0 reads as false, while 2 and -1 read
        // as true. A number written as 1.0 is a float in JSON terms and throws.
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_unsigned()) v = j.get<uint64_t>() != 0;
        else if (j.is_number_integer()) v = j.get<long long>() != 0;
        else throw FieldError("expected a boolean, got " + JsonKindName(j));
    }
    static void Remap(bool&, const RemapTable&) {}
};

// The language counts bool as arithmetic, so it is excluded here and stays with the traits above.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool kHasReferences = false;
    // Width and sign are not told apart: uint8_t and int64_t are both "int", and double is
    // "float".
    static const char* Name() { return std::is_integral_v<T> ? "int" : "float"; }
    static json ToJson(T v) { return v; }
    static void FromJson(T& v, const json& j, FieldContext&) {
        if (!j.is_number()) throw FieldError(std::string("expected a number, got ") + JsonKindName(j));
        if constexpr (std::is_integral_v<T>) {
            // What counts is how the number is written, not its value: 3 passes, but 3.0 is stored
            // as a float and throws.
            if (!j.is_number_integer())
                throw FieldError("expected a whole number, got " + j.dump());
            std::optional<T> checked = JsonInteger<T>(j);
            if (!checked) throw FieldError(j.dump() + " is out of range for this field");
            // The field is written only after the check, so a refused number leaves its old value
            // in place.
            v = *checked;
        } else {
            // JSON integers reach this branch too, since is_number accepts both kinds; a float
            // field may be written as 3.
            std::optional<T> checked = JsonReal<T>(j);
            if (!checked) throw FieldError(j.dump() + " is out of range for this field");
            v = *checked;
        }
    }
    static void Remap(T&, const RemapTable&) {}
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr bool kHasReferences = false;
    static const char* Name() { return "enum"; }
    static json ToJson(T v) { return static_cast<long long>(v); }
    static void FromJson(T& v, const json& j, FieldContext&) {
        if (!j.is_number_integer())
            throw FieldError("expected a whole number, got " + JsonKindName(j));
        // The range is that of the underlying type, not of the listed enumerators, so an enum over
        // int with values 0 to 2 also takes 7.
        std::optional<std::underlying_type_t<T>> checked =
            JsonInteger<std::underlying_type_t<T>>(j);
        if (!checked) throw FieldError(j.dump() + " is out of range for this field");
        v = static_cast<T>(*checked);
    }
    static void Remap(T&, const RemapTable&) {}
};

template <>
struct FieldTraits<std::string> {
    static constexpr bool kHasReferences = false;
    static const char* Name() { return "string"; }
    static json ToJson(const std::string& v) { return v; }
    static void FromJson(std::string& v, const json& j, FieldContext&) {
        if (!j.is_string()) throw FieldError("expected a string, got " + JsonKindName(j));
        v = j.get<std::string>();
    }
    static void Remap(std::string&, const RemapTable&) {}
};

// Shared by the vector types, whose specializations add only a name, and by rotations through N =
// 3.
template <int N>
struct VectorFieldTraits {
    static constexpr bool kHasReferences = false;
    using V = glm::vec<N, float, glm::defaultp>;
    static json ToJson(const V& v) {
        json a = json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void FromJson(V& v, const json& j, FieldContext&) {
        // The length must match exactly: for N = 3 both [1, 2] and [1, 2, 3, 4] throw.
        if (!j.is_array() || j.size() != N) {
            throw FieldError("expected an array of " + std::to_string(N) + " numbers, got " + j.dump());
        }
        // Components are stored as they pass, so [1, 2, "x"] throws after the first two have been
        // written.
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) throw FieldError("expected numbers, got " + j.dump());
            std::optional<float> checked = JsonReal<float>(j[i]);
            if (!checked) throw FieldError("a number out of range in " + j.dump());
            v[i] = *checked;
        }
    }
    static void Remap(V&, const RemapTable&) {}
};
template <>
struct FieldTraits<Vector2> : VectorFieldTraits<2> {
    static const char* Name() { return "vector2"; }
};
template <>
struct FieldTraits<Vector3> : VectorFieldTraits<3> {
    static const char* Name() { return "vector3"; }
};
template <>
struct FieldTraits<Vector4> : VectorFieldTraits<4> {
    static const char* Name() { return "vector4"; }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> {
    static constexpr bool kHasReferences = false;
    static const char* Name() { return "rotation"; }
    // Several angle triples can describe one rotation, so the angles written may differ from the
    // ones once read and still mean the same pose.
    static json ToJson(const Quaternion& q) { return VectorFieldTraits<3>::ToJson(math::EulerAngles(q)); }
    static void FromJson(Quaternion& q, const json& j, FieldContext& ctx) {
        // Partial writes land in this temporary, so a malformed array throws before q is touched.
        Vector3 e;
        VectorFieldTraits<3>::FromJson(e, j, ctx);
        q = math::Euler(e);
    }
    static void Remap(Quaternion&, const RemapTable&) {}
};

template <class T>
struct RefFieldTraits {
    static constexpr bool kHasReferences = true;
    // The path names the object alone, even when the field refers to a component. The component's
    // type is not written, because the field's own type T supplies it on reading.
    static json ToJson(const Ref<T>& r) {
        T* target = r.get();
        // This becomes JSON null, which FromJson turns back into a null reference.
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return PathOfObject(target);
        else return PathOfObject(OwnerOf(target));
    }
    static void FromJson(Ref<T>& r, const json& j, FieldContext& ctx) {
        if (j.is_null()) {
            r = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("expected an object path or null, got " + JsonKindName(j));
        // The callback keeps the field's address, as it may run once the whole tree exists. The
        // field must not move in the meantime, which is why arrays are sized before their elements
        // are read.
        Ref<T>* slot = &r;
        // A path without an object, or an object without a T, ends as a null reference; no error
        // is raised here. Transform has its own branch because it is a member of the object and
        // not an entry in the component list that GetComponent searches. Otherwise the first
        // component that is a T is taken.
        ctx.ResolveObject(j.get<std::string>(), [slot](GameObject* object) {
            if (!object) {
                *slot = nullptr;
            } else if constexpr (std::is_same_v<T, GameObject>) {
                *slot = object;
            } else if constexpr (std::is_same_v<T, Transform>) {
                *slot = &object->transform();
            } else {
                *slot = object->template GetComponent<T>();
            }
        });
    }
    static void Remap(Ref<T>& r, const RemapTable& table) {
        T* target = r.get();
        if (!target) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            auto it = table.objects.find(target);
            if (it != table.objects.end()) r = it->second;
        } else if constexpr (std::is_same_v<T, Transform>) {
            // The table has no map for transforms, so the owner is looked up and the transform is
            // taken from its copy.
            auto it = table.objects.find(OwnerOf(target));
            if (it != table.objects.end()) r = &TransformOfObject(it->second);
        } else {
            auto it = table.components.find(target);
            // The cast is unchecked: it relies on the table pairing each component with a copy of
            // the same type.
            if (it != table.components.end()) r = static_cast<T*>(it->second);
        }
    }
};

template <class T>
struct FieldTraits<Ref<T>> : RefFieldTraits<T> {
    static const char* Name() { return "reference"; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    // Follows the element type through any nesting: true for a vector of vectors of Ref, false for
    // a vector of int.
    static constexpr bool kHasReferences = FieldTraits<T>::kHasReferences;
    static const char* Name() { return "array"; }
    static json ToJson(const std::vector<T>& v) {
        json a = json::array();
        for (const auto& e : v) a.push_back(FieldTraits<T>::ToJson(e));
        return a;
    }
    static void FromJson(std::vector<T>& v, const json& j, FieldContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array, got " + JsonKindName(j));
        // Sized first: elements hold their slots while references resolve later.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Each level of nesting adds its own place to the message: reading [[1], [2], [1.5]]
            // into vectors of int gives "element 2: element 0: expected a whole number, got 1.5".
            try {
                FieldTraits<T>::FromJson(v[i], j[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("element " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static void Remap(std::vector<T>& v, const RemapTable& table) {
        for (auto& e : v) FieldTraits<T>::Remap(e, table);
    }
};

// Any other class type is a struct registered with IRONWAY_STRUCT.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_class_v<T> && !HasOwnTraits<T>::value>> {
    // The fields are known only at run time, through the registered type, so this compile-time
    // flag has to assume that references may be among them.
    static constexpr bool kHasReferences = true;
    static const char* Name() { return "struct"; }
    // Looked up on each use, so a struct must be registered before its first value is read,
    // written or remapped; otherwise this throws.
    static const TypeInfo& Type() {
        const TypeInfo* type = FindRegisteredType(std::type_index(typeid(T)));
        if (!type) throw FieldError("struct type is not registered");
        return *type;
    }
    static json ToJson(const T& v) { return StructToJson(Type(), &v); }
    static void FromJson(T& v, const json& j, FieldContext& ctx) { StructFromJson(Type(), &v, j, ctx); }
    static void Remap(T& v, const RemapTable& table) { StructRemap(Type(), &v, table); }
};

// Method arguments from scenario tokens and button bindings.
template <class T, class Enable = void>
struct ArgTraits {
    static const char* Name() { return FieldTraits<T>::Name(); }
    // T needs a default constructor. For a Ref argument ResolveObject receives the address of this
    // local value, so ctx has to call back before it returns; a context that resolves later cannot
    // be used for arguments.
    static T From(const json& j, FieldContext& ctx) {
        T value{};
        FieldTraits<T>::FromJson(value, j, ctx);
        return value;
    }
};
// Stricter than a Ref field: a path that finds no object throws, so a mistyped path in a command
// is reported. JSON null is still allowed and passes a null pointer.
template <>
struct ArgTraits<GameObject*> {
    static const char* Name() { return "object"; }
    static GameObject* From(const json& j, FieldContext& ctx) {
        if (j.is_null()) return nullptr;
        if (!j.is_string()) throw FieldError("expected an object path, got " + JsonKindName(j));
        GameObject* object = ctx.FindNow(j.get<std::string>());
        if (!object) throw FieldError("no object at \"" + j.get<std::string>() + "\"");
        return object;
    }
};
// T must be a complete type where this is used, since is_base_of inspects its bases. The object is
// found by the rules above, but an object that has no T yields null instead of an error.
template <class T>
struct ArgTraits<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const char* Name() { return "component"; }
    static T* From(const json& j, FieldContext& ctx) {
        GameObject* object = ArgTraits<GameObject*>::From(j, ctx);
        if (!object) return nullptr;
        return object->template GetComponent<T>();
    }
};

}  // namespace engine
