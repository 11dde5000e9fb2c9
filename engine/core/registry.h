// Names of component types, their methods and their fields. Timers, dialogs, screen fades, controls wired
// in the scene and labels that read a field all go through here. Declared next to each class:
//
//     ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
//         type.Method("AnnounceBreaker", &GameController::AnnounceBreaker);
//         type.Method("SelectGameType", &GameController::SelectGameType);   // void(int)
//         type.Field("gamesWonVsComputer", &GameController::gamesWonVsComputer);
//         type.StaticField("effectsOn", &GameController::effectsOn);
//         type.ExecutionOrder(0);
//     }
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>

#include "engine/core/object.h"

namespace eng {

// The argument of a call by name: none, or a fixed value set in the scene, or a control's value.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

enum class ArgKind { None, Int, Float, Bool, String };

std::string FormatFloat(float v);  // shortest text that reads back as the same float ("1", "1.5")

// A method with its C++ type erased. The call expects the variant to hold the alternative that
// kind names, or std::get throws; TypeRegistry::Invoke ensures this by fitting the argument first.
struct MethodInfo {
    ArgKind kind = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

// Both functions fetch the value afresh at each call, so a reader sees the current state and not
// the one at registration.
struct FieldInfo {
    std::function<std::string(const Component&)> text;
    std::function<bool(const Component&)> truth;
};

// Holds only what was registered for this type itself; inherited members are found by following
// base(). It is written during registration through Define and TypeBuilder, and lookups hand it
// out as const.
class TypeInfo {
public:
    const std::string& name() const { return name_; }
    const TypeInfo* base() const;
    int executionOrder() const;
    bool IsA(std::string_view typeName) const;

    const MethodInfo* FindMethod(std::string_view method) const;
    const FieldInfo* FindField(std::string_view field) const;

private:
    friend class TypeRegistry;
    template <class T>
    friend class TypeBuilder;
    std::string name_;
    // std::type_index has no default constructor, so void fills the place until Define sets the
    // real type.
    std::type_index type_ = typeid(void);
    // Kept as a type_index and not as a pointer, because the base may register later than the
    // derived type. base() looks it up on demand and gives null when it is not registered, which
    // ends the climb.
    std::optional<std::type_index> base_;
    std::optional<int> executionOrder_;
    std::map<std::string, MethodInfo, std::less<>> methods_;
    std::map<std::string, FieldInfo, std::less<>> fields_;
};

class TypeRegistry {
public:
    static TypeInfo& Define(std::type_index type, std::string name);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* Find(std::string_view name);
    // typeid on a reference to a polymorphic object yields its dynamic type. The match is exact: a
    // class that was not registered gives null even when its base is registered.
    static const TypeInfo* Of(const Component& c) { return Find(std::type_index(typeid(c))); }

    // Calls a method by name. Logs and returns false when the method is missing or takes another argument;
    // an exception thrown by the method propagates (the engine's dispatch catches it).
    static bool Invoke(Component& target, std::string_view method, const MethodArg& arg = {});
    // A field's value as text / as a flag, or nothing when the field is unknown.
    static std::optional<std::string> ReadFieldText(const Component& c, std::string_view field);
    static std::optional<bool> ReadFieldBool(const Component& c, std::string_view field);
};

namespace detail {
template <class V>
std::string FieldText(const V& v) {
    // bool has to come before the integral branch, which would print "1" for true. Doubles narrow
    // to float, enums print their number, and what is left must convert to std::string.
    if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
    else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) return FormatFloat(static_cast<float>(v));
    else if constexpr (std::is_integral_v<V>) return std::to_string(v);
    else if constexpr (std::is_enum_v<V>) return std::to_string(static_cast<long long>(v));
    else return std::string(v);
}
template <class V>
bool FieldTruth(const V& v) {
    // Numbers and enums are true when not zero. Text is true when not empty, so the texts "False"
    // and "0" both count as true.
    if constexpr (std::is_arithmetic_v<V>) return v != V{};
    else if constexpr (std::is_enum_v<V>) return static_cast<long long>(v) != 0;
    else return !std::string(v).empty();
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    void Base() {
        // A root type names itself as its base, as Component does. Storing that link would make a
        // climb through base() loop forever.
        if constexpr (!std::is_same_v<B, T>) info_.base_ = std::type_index(typeid(B));
    }
    void ExecutionOrder(int order) { info_.executionOrder_ = order; }

    // The overloads take the kind from the member pointer's signature. The cast to T holds because
    // a lookup climbs from the component's dynamic type, so a wrapper found there belongs to that
    // type or one of its bases, provided the BaseT given at registration is a real base.
    void Method(std::string name, void (T::*m)()) {
        info_.methods_[std::move(name)] = {ArgKind::None,
                                           [m](Component& c, const MethodArg&) { (static_cast<T&>(c).*m)(); }};
    }
    void Method(std::string name, void (T::*m)(int)) {
        info_.methods_[std::move(name)] = {
            ArgKind::Int, [m](Component& c, const MethodArg& a) { (static_cast<T&>(c).*m)(std::get<int>(a)); }};
    }
    void Method(std::string name, void (T::*m)(float)) {
        info_.methods_[std::move(name)] = {
            ArgKind::Float, [m](Component& c, const MethodArg& a) { (static_cast<T&>(c).*m)(std::get<float>(a)); }};
    }
    void Method(std::string name, void (T::*m)(bool)) {
        info_.methods_[std::move(name)] = {
            ArgKind::Bool, [m](Component& c, const MethodArg& a) { (static_cast<T&>(c).*m)(std::get<bool>(a)); }};
    }
    void Method(std::string name, void (T::*m)(const std::string&)) {
        info_.methods_[std::move(name)] = {ArgKind::String, [m](Component& c, const MethodArg& a) {
                                               (static_cast<T&>(c).*m)(std::get<std::string>(a));
                                           }};
    }
    void Method(std::string name, void (T::*m)(std::string)) {
        info_.methods_[std::move(name)] = {ArgKind::String, [m](Component& c, const MethodArg& a) {
                                               (static_cast<T&>(c).*m)(std::get<std::string>(a));
                                           }};
    }

    template <class V>
    void Field(std::string name, V T::*f) {
        info_.fields_[std::move(name)] = {
            [f](const Component& c) { return detail::FieldText(static_cast<const T&>(c).*f); },
            [f](const Component& c) { return detail::FieldTruth(static_cast<const T&>(c).*f); }};
    }
    template <class V>
    void StaticField(std::string name, V* f) {
        // A static member needs no object, so the component is ignored and the same variable is
        // read for all of them. It must live as long as the field can be read.
        info_.fields_[std::move(name)] = {[f](const Component&) { return detail::FieldText(*f); },
                                          [f](const Component&) { return detail::FieldTruth(*f); }};
    }

private:
    TypeInfo& info_;
};

template <class T>
struct TypeRegistration {
    // Works through its constructor alone: a static object of this type registers T when it is
    // initialized. Define comes first because the builder needs an entry to write into.
    TypeRegistration(const char* name, void (*fill)(TypeBuilder<T>&)) {
        TypeBuilder<T> b(TypeRegistry::Define(std::type_index(typeid(T)), name));
        fill(b);
    }
};

}  // namespace eng

// The braces written after the macro become the body of the fill function, which is why that
// function is declared first and its definition comes last. The base is set before the body runs.
// T is pasted into identifiers and also becomes the registered name, so it must be a single
// unqualified name; BaseT may be qualified, as in eng::Behaviour.
#define ENG_REGISTER_TYPE(T, BaseT)                                                            \
    static void EngRegisterFill_##T(::eng::TypeBuilder<T>& type);                              \
    static void EngRegisterWithBase_##T(::eng::TypeBuilder<T>& type) {                         \
        type.template Base<BaseT>();                                                           \
        EngRegisterFill_##T(type);                                                             \
    }                                                                                          \
    static const ::eng::TypeRegistration<T> engRegistration_##T(#T, &EngRegisterWithBase_##T); \
    static void EngRegisterFill_##T([[maybe_unused]] ::eng::TypeBuilder<T>& type)
