/*
 * Keeps one program-wide table of component types, which registration objects fill and lookups
 * read by type or by name. A search for a method or field starts at the component's dynamic type
 * and climbs through base() until it finds a match or the chain ends, so derived entries hide base
 * ones. Invoke then fits the argument to the method's kind before running its wrapper. The field
 * readers return nothing on a miss.
 */
#include "engine/core/registry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "engine/core/log.h"

namespace eng {

namespace {
struct RegistryData {
    // byType owns the entries and byName only points at them. Each entry sits behind a unique_ptr,
    // so its address holds when the maps grow.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::map<std::string, TypeInfo*, std::less<>> byName;
};
RegistryData& Data() {
    // Built on first use, because static registrations in other source files may run before this
    // file's own statics.
    static RegistryData d;
    return d;
}

const char* KindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "a whole number";
        case ArgKind::Float:
            return "a number";
        case ArgKind::Bool:
            return "on/off";
        case ArgKind::String:
            return "a text";
    }
    return "?";
}

// Fits the argument to what the method takes where that loses nothing; false when it cannot.
bool Fit(const MethodArg& arg, ArgKind kind, MethodArg& out) {
    switch (kind) {
        // A method without parameters accepts whatever argument came and drops it, so a control
        // that sends a value can still call it.
        case ArgKind::None:
            out = std::monostate{};
            return true;
        case ArgKind::Int:
            out = arg;
            return std::holds_alternative<int>(arg);
        case ArgKind::Float:
            // The one conversion made: int 3 reaches a float method as 3.0f, but a float is
            // refused by an int method and an int by a bool method.
            if (const int* i = std::get_if<int>(&arg)) {
                out = static_cast<float>(*i);
                return true;
            }
            out = arg;
            return std::holds_alternative<float>(arg);
        case ArgKind::Bool:
            out = arg;
            return std::holds_alternative<bool>(arg);
        case ArgKind::String:
            out = arg;
            return std::holds_alternative<std::string>(arg);
    }
    return false;
}
}  // namespace

std::string FormatFloat(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart, so the last try reads back
    // equal at the latest. 1.5 fails at one digit ("2") and stops at two ("1.5").
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

const TypeInfo* TypeInfo::base() const { return base_ ? TypeRegistry::Find(*base_) : nullptr; }

int TypeInfo::executionOrder() const {
    // The nearest type that set an order wins. The optional keeps an explicit 0 apart from unset,
    // so a derived 0 overrides a base 5.
    for (const TypeInfo* t = this; t; t = t->base())
        if (t->executionOrder_) return *t->executionOrder_;
    return 0;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t->name_ == typeName) return true;
    return false;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        auto it = t->methods_.find(method);
        if (it != t->methods_.end()) return &it->second;
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        auto it = t->fields_.find(field);
        if (it != t->fields_.end()) return &it->second;
    }
    return nullptr;
}

TypeInfo& TypeRegistry::Define(std::type_index type, std::string name) {
    auto& d = Data();
    auto& slot = d.byType[type];
    // Registering a type again reuses its entry, so pointers handed out earlier stay valid and its
    // methods and fields are kept.
    if (!slot) slot = std::make_unique<TypeInfo>();
    slot->name_ = name;
    slot->type_ = type;
    d.byName[std::move(name)] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& d = Data();
    auto it = d.byType.find(type);
    return it == d.byType.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& d = Data();
    auto it = d.byName.find(name);
    return it == d.byName.end() ? nullptr : it->second;
}

bool TypeRegistry::Invoke(Component& target, std::string_view method, const MethodArg& arg) {
    const TypeInfo* info = Of(target);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!m) {
        Log::Error("no method '", method, "' on ", info ? info->name() : std::string("an unregistered type"),
                   " (object '", target.gameObject().name(), "')");
        return false;
    }
    MethodArg fitted;
    if (!Fit(arg, m->kind, fitted)) {
        Log::Error(info->name(), ".", method, " takes ", KindName(m->kind), "; the call did not give it");
        return false;
    }
    m->call(target, fitted);
    return true;
}

std::optional<std::string> TypeRegistry::ReadFieldText(const Component& c, std::string_view field) {
    const TypeInfo* info = Of(c);
    const FieldInfo* f = info ? info->FindField(field) : nullptr;
    if (!f) return std::nullopt;
    return f->text(c);
}

std::optional<bool> TypeRegistry::ReadFieldBool(const Component& c, std::string_view field) {
    const TypeInfo* info = Of(c);
    const FieldInfo* f = info ? info->FindField(field) : nullptr;
    if (!f) return std::nullopt;
    return f->truth(c);
}

// The engine's own base types, so that "Behaviour" and "Transform" match by name.
ENG_REGISTER_TYPE(Component, Component) {}
ENG_REGISTER_TYPE(Behaviour, Component) {}
ENG_REGISTER_TYPE(Transform, Component) {}

}  // namespace eng
