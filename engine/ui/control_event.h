// The listener list of a control's event (a click, a value change, a pointer event).
//
// Calls set in the scene are a target component, a method name registered on its type, and either a
// fixed argument (none, int, float, bool or string) or the control's own value. They are checked when
// they are added: a method that is not registered, or that takes another kind of argument, is an error
// then (logged and thrown), not at the first click. Code may add plain function listeners as well; they
// run after the scene's calls, in the order added. Every call runs inside Engine::SafeCall.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {

struct PersistentCall {
    Component* target = nullptr;
    std::string method;
    MethodArg argument;    // the fixed argument
    bool dynamic = false;  // the control's value instead of the fixed argument
};

class EventBase {
public:
    explicit EventBase(std::string name) : name_(std::move(name)) {}

    void AddPersistentCall(Component& target, std::string method, MethodArg fixedArgument = {});
    const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
    int persistentCallCount() const { return static_cast<int>(calls_.size()); }
    const std::string& name() const { return name_; }

protected:
    void AddCall(Component& target, std::string method, MethodArg argument, bool dynamic, ArgKind kind);
    void InvokeCalls(const MethodArg& value) const;

private:
    std::string name_;
    std::vector<PersistentCall> calls_;
};

template <class T>
constexpr ArgKind ArgKindOf() {
    if constexpr (std::is_same_v<T, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<T, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<T, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<T, std::string>) return ArgKind::String;
    else return ArgKind::None;
}

template <class T>
struct ListenerOf {
    using type = std::function<void(T)>;
};
template <>
struct ListenerOf<void> {
    using type = std::function<void()>;
};

// T is the control's value (void for none).
template <class T = void>
class ControlEvent : public EventBase {
public:
    using Listener = typename ListenerOf<T>::type;

    using EventBase::EventBase;

    void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    bool empty() const { return listeners_.empty() && persistentCallCount() == 0; }

    // A call that receives the control's value.
    void AddPersistentDynamicCall(Component& target, std::string method) requires(!std::is_void_v<T>) {
        AddCall(target, std::move(method), {}, true, ArgKindOf<T>());
    }

    // `owner` is the control, named in the log when a listener throws.
    void Invoke(const Component* owner) requires std::is_void_v<T> {
        InvokeCalls({});
        auto listeners = listeners_;
        for (auto& fn : listeners) Engine::SafeCall(owner, name() + " listener", fn);
    }
    template <class V = T>
    void Invoke(const Component* owner, V value) requires(!std::is_void_v<T>) {
        InvokeCalls(MethodArg(std::in_place_type<V>, value));
        auto listeners = listeners_;
        for (auto& fn : listeners) Engine::SafeCall(owner, name() + " listener", [&] { fn(value); });
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace eng
