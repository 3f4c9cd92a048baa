/*
 * Runs event calls that are stored as data: a target object, a method name with its type, and an
 * optional fixed argument. InvokePersistentCalls takes them in order, and InvokeOne finds the
 * component on the target and hands the method and arguments to CallMethod. A missing target or
 * component is logged and the next call still gets its turn, whereas CheckPersistentCall throws a
 * FieldError for names that do not resolve.
 */
#include "engine/ui/UiEvent.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

// Looks at names and argument counts only; the target and the argument's type are not examined.
void CheckPersistentCall(const PersistentCall& call) {
    std::string type = call.typeName();
    std::string method = call.methodName();
    if (type.empty()) {
        throw FieldError(fmt::format("expected \"Type.Method\", got \"{}\"", call.method));
    }
    if (type == "GameObject") {
        if (method != "SetActive") throw FieldError("GameObject has no method \"" + method + "\"");
        return;
    }
    const TypeInfo* info = Registry::Get().Find(type);
    if (!info) throw FieldError(fmt::format("unknown component type \"{}\"", type));
    // Without a fixed argument either form will do, since the event may or may not bring a value
    // when it runs.
    bool fits = call.argument.has() ? info->FindMethod(method, 1) != nullptr
                                    : info->FindMethod(method, 0) || info->FindMethod(method, 1);
    if (!fits) {
        throw FieldError(fmt::format("{} has no method \"{}\" taking {}", type, method,
                                     call.argument.has() ? "one argument" : "no or one argument"));
    }
}

IRONWAY_STRUCT(PersistentCall) {
    r.field("target", &PersistentCall::target);
    r.field("component", &PersistentCall::component);
    r.field("method", &PersistentCall::method);
    r.field("argument", &PersistentCall::argument);
}

std::string PersistentCall::typeName() const {
    // With `component` set, `method` is taken whole, dots included.
    if (!component.empty()) return component;
    // Splits at the last dot: "a.Door.Open" gives type "a.Door" and method "Open". Without a dot
    // the type is empty.
    size_t dot = method.rfind('.');
    return dot == std::string::npos ? std::string() : method.substr(0, dot);
}

std::string PersistentCall::methodName() const {
    if (!component.empty()) return method;
    size_t dot = method.rfind('.');
    return dot == std::string::npos ? method : method.substr(dot + 1);
}

namespace {

// Screens commonly show and hide panels straight from a button.
bool CallOnObject(GameObject& object, const std::string& method, const std::vector<json>& args) {
    // The boolean may be the call's fixed argument or the event's own value.
    if (method == "SetActive" && args.size() == 1 && args[0].is_boolean()) {
        object.SetActive(args[0].get<bool>());
        return true;
    }
    LogError(fmt::format("event: GameObject has no method {} taking {} argument(s)", method,
                         args.size()));
    return false;
}

void InvokeOne(const PersistentCall& call, const json& value) {
    GameObject* target = call.target.get();
    const std::string typeName = call.typeName();
    const std::string method = call.methodName();
    if (!target) {
        LogError(fmt::format("event: the target of {}.{} is missing", typeName, method));
        return;
    }
    std::vector<json> args;
    // A fixed argument replaces the event's value, and a null value counts as none, so there is at
    // most one argument.
    if (call.argument.has()) {
        args.push_back(call.argument.value);
    } else if (!value.is_null()) {
        args.push_back(value);
    }
    // GameObject is handled before the registry lookup, because the call acts on the target itself
    // and not on one of its components.
    if (typeName == "GameObject") {
        CallOnObject(*target, method, args);
        return;
    }
    const TypeInfo* type = Registry::Get().Find(typeName);
    Component* component = type ? target->GetComponent(*type) : nullptr;
    // A component is found only when `type` is known, so past this point `type` is not null.
    if (!component) {
        LogError(fmt::format("event: \"{}\" has no {} for {}", World::PathOf(*target),
                             typeName.empty() ? std::string("component") : typeName, method));
        return;
    }
    // An event's value goes to a one-argument method; a method without arguments still runs.
    if (!call.argument.has() && !args.empty() && !type->FindMethod(method, 1) &&
        type->FindMethod(method, 0)) {
        // Only the event's own value is dropped; a fixed argument stays even if the method takes
        // none. When both forms exist, the one with an argument is used.
        args.clear();
    }
    CallMethod(*component, method, args);
}

}  // namespace

void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const json& value) {
    for (const PersistentCall& call : calls) InvokeOne(call, value);
}

}  // namespace engine
