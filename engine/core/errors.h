// Errors the engine reports. A missing object ends the current call, never the program: every engine
// dispatch catches these (and any std::exception), logs the component and method, and goes on.
#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace eng {

class MissingReferenceException : public std::runtime_error {
public:
    explicit MissingReferenceException(const std::string& what) : std::runtime_error(what) {}
};

class NotSupportedException : public std::runtime_error {
public:
    explicit NotSupportedException(const std::string& what) : std::runtime_error(what) {}
};

// The readable name of a type, as written in the source ("eng::GameObject").
std::string ReadableTypeName(const std::type_info& type);

// A checked reference: a plain pointer whose use throws when it is missing.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : p_(p) {}   // NOLINT: converting on purpose, so a lookup can be assigned directly
    Ref(T& r) : p_(&r) {}  // NOLINT
    template <class U>
    Ref(const Ref<U>& o) : p_(o.get()) {}  // NOLINT

    T* operator->() const { return &Check(); }
    T& operator*() const { return Check(); }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const Ref& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T& Check() const {
        if (!p_) throw MissingReferenceException("missing reference: no " + ReadableTypeName(typeid(T)));
        return *p_;
    }
    T* p_ = nullptr;
};

}  // namespace eng
