/*
 * Keeps one process-wide table of described types and uses it to reach fields and methods by name.
 * Descriptions enter through Add and are found again by name or by C++ type. Inheritance is a
 * chain of lookups: each TypeInfo stores only its base's type_index, and the searches climb from
 * the most derived type upwards. On top of this sit CallMethod, which runs a method from JSON
 * arguments, and the Struct functions, which move whole objects to and from JSON.
 */
#include "engine/core/Registry.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Built on the first call, so static initialisers in other .cpp files can register types whatever
// order they run in.
Registry& Registry::Get() {
    static Registry registry;
    return registry;
}

TypeInfo& Registry::Add(std::string name, std::type_index type) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    // The TypeInfo lives on the heap, so this reference and the pointers in both maps stay valid
    // when mTypes grows.
    TypeInfo& added = *info;
    mTypes.push_back(std::move(info));
    mByType[type] = &added;
    mByName[added.name] = &added;
    return added;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = mByName.find(std::string(name));
    return it == mByName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = mByType.find(type);
    return it == mByType.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(const Component& component) const {
    return Find(std::type_index(typeid(component)));
}

// The base is looked up on each call, not at registration, so a derived type may register before
// its base. A base that isn't registered yields null and ends the chain.
const TypeInfo* TypeInfo::base() const {
    return baseType ? Registry::Get().Find(*baseType) : nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        for (const auto& f : t->fields) {
            if (f.name == field) return &f;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method, int arity) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        for (const auto& m : t->methods) {
            // A name match with the wrong arity doesn't end the search: if the derived type has
            // Show(int) and its base Show(), asking for arity 0 finds the base's. A negative arity
            // takes the first match by name.
            if (m.name == method && (arity < 0 || static_cast<int>(m.arity()) == arity)) return &m;
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> result;
    if (const TypeInfo* b = base()) result = b->AllFields();
    for (const auto& f : fields) {
        bool shadowed = false;
        for (auto*& existing : result) {
            if (existing->name == f.name) {
                // A redeclared field takes the place of the base's: base {a, b} and derived {b, c}
                // give a, derived b, c. Names in the result are therefore unique, and StructToJson
                // writes each key once.
                existing = &f;
                shadowed = true;
            }
        }
        if (!shadowed) result.push_back(&f);
    }
    return result;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        if (t == &other) return true;
    }
    return false;
}

namespace {
// Method arguments resolve against the running world.
class WorldContext final : public FieldContext {
public:
    void ResolveObject(const std::string& path, std::function<void(GameObject*)> assign) override {
        // Assigns before returning, with null when there is no world, so no callback outlives the
        // call.
        assign(FindNow(path));
    }
    GameObject* FindNow(const std::string& path) override {
        World* world = World::currentOrNull();
        return world ? world->FindByPath(path) : nullptr;
    }
};
}  // namespace

bool CallMethod(Component& component, std::string_view method, const std::vector<json>& args) {
    const TypeInfo* type = component.type();
    const MethodInfo* info = type ? type->FindMethod(method, static_cast<int>(args.size())) : nullptr;
    if (!info) {
        LogError(fmt::format("{} has no method {} taking {} argument(s)",
                             type ? type->name : "component", method, args.size()));
        return false;
    }
    WorldContext ctx;
    try {
        // Arguments are converted before the method is entered, so a bad one throws FieldError
        // without running it. Other exceptions pass through to the caller.
        info->call(type->self(&component), args, ctx);
    } catch (const FieldError& e) {
        LogError(fmt::format("{}.{}: {}", type->name, method, e.what()));
        return false;
    }
    return true;
}

std::string JsonKindName(const json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    return "an object";
}

const TypeInfo* FindRegisteredType(std::type_index type) { return Registry::Get().Find(type); }

json StructToJson(const TypeInfo& type, const void* owner) {
    json out = json::object();
    for (const FieldInfo* f : type.AllFields()) out[f->name] = f->get(owner);
    return out;
}

// Keys absent from the object leave their fields untouched. Fields are set in turn, so those set
// before a bad key or value keep their new values when this throws.
void StructFromJson(const TypeInfo& type, void* owner, const json& value, FieldContext& ctx) {
    if (!value.is_object()) throw FieldError("expected an object of " + type.name + " fields");
    for (auto it = value.begin(); it != value.end(); ++it) {
        const FieldInfo* f = type.FindField(it.key());
        if (!f) throw FieldError(fmt::format("{} has no field \"{}\"", type.name, it.key()));
        try {
            f->set(owner, it.value(), ctx);
        } catch (const FieldError& e) {
            // Each nested struct adds its own prefix, so the message reads as a path: field "a":
            // field "b": and then the cause.
            throw FieldError(fmt::format("field \"{}\": {}", it.key(), e.what()));
        }
    }
}

void StructRemap(const TypeInfo& type, void* owner, const RemapTable& table) {
    for (const FieldInfo* f : type.AllFields()) f->remap(owner, table);
}

}  // namespace engine
