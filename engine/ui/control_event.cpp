/*
 * Checks and runs the calls stored on a control's event. AddPersistentCall and the typed event's
 * dynamic variant both end in AddCall, which matches the method against the type registry and then
 * either stores the call or logs and throws. InvokeCalls later replays the stored list with the
 * control's value at hand.
 */
#include "engine/ui/control_event.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

namespace {

const char* KindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::String:
            return "a string";
    }
    return "?";
}

// The cast holds only while ArgKind lists its values in the order of MethodArg's alternatives.
ArgKind KindOf(const MethodArg& a) { return static_cast<ArgKind>(a.index()); }

[[noreturn]] void Reject(const std::string& message) {
    Log::Error(message);
    throw std::invalid_argument(message);
}

}  // namespace

void EventBase::AddPersistentCall(Component& target, std::string method, MethodArg fixedArgument) {
    ArgKind kind = KindOf(fixedArgument);
    AddCall(target, std::move(method), std::move(fixedArgument), false, kind);
}

void EventBase::AddCall(Component& target, std::string method, MethodArg argument, bool dynamic, ArgKind kind) {
    const TypeInfo* type = TypeRegistry::Of(target);
    // Built before the checks, so that a rejection names the event, type and method even for an
    // unregistered type.
    std::string where = name_ + " -> " + (type ? type->name() : std::string(typeid(target).name())) + "." + method;
    if (!type) Reject(where + ": the target's type is not registered");
    const MethodInfo* info = type->FindMethod(method);
    if (!info) Reject(where + ": no such registered method");
    // A fixed whole number may go to a float parameter, as a call by name allows.
    bool widened = !dynamic && kind == ArgKind::Int && info->kind == ArgKind::Float;
    // A fixed 3 passes for a float method; a control's int value does not, nor a fixed 3.5 for an
    // int method.
    if (info->kind != kind && !widened)
        Reject(where + ": the method takes " + KindName(info->kind) + " but the call passes " + KindName(kind) +
               (dynamic ? " (the control's value)" : ""));
    calls_.push_back({&target, std::move(method), std::move(argument), dynamic});
}

void EventBase::InvokeCalls(const MethodArg& value) const {
    // A listener may add calls to this very list; run the ones that were there.
    auto calls = calls_;
    for (const PersistentCall& c : calls) {
        // A widened int was stored unchanged, so it reaches TypeRegistry::Invoke as an int.
        const MethodArg& arg = c.dynamic ? value : c.argument;
        Engine::SafeCall(c.target, c.method, [&] { TypeRegistry::Invoke(*c.target, c.method, arg); });
    }
}

}  // namespace eng
