// Coroutines of the engine's protocol: a step the engine runs once per frame, or when what it waits for is
// done, until it reports its end; the value it last yielded; an end operation; no reset.
//
// A routine can be written by hand as an IEnumerator, or as straight-line C++20 code returning Routine:
//
//     eng::Routine Blend() { while (t < 1) { ...; co_yield eng::NextFrame; } }
//
// Yield values: NextFrame (or any int) resumes on the next frame; WaitForEndOfFrame resumes after this
// frame's layout and drawing; an AsyncOperation resumes once it is done.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <variant>

#include "engine/core/errors.h"

namespace eng {

// Something a coroutine can wait for (a web request, a scene load).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.f : 0.f; }
};

struct WaitForEndOfFrame {};
inline constexpr std::monostate NextFrame{};

using YieldInstruction = std::variant<std::monostate, int, WaitForEndOfFrame, std::shared_ptr<AsyncOperation>>;

class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    // Runs one step; false when the routine has ended.
    virtual bool MoveNext() = 0;
    virtual YieldInstruction Current() const = 0;
    // Ends the routine early (the engine calls it when a routine is stopped).
    virtual void Dispose() {}
    virtual void Reset() { throw NotSupportedException("coroutines cannot be reset"); }
};

class Routine final : public IEnumerator {
public:
    struct promise_type {
        YieldInstruction current;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(std::monostate) {
            current = std::monostate{};
            return {};
        }
        std::suspend_always yield_value(int v) {
            current = v;
            return {};
        }
        std::suspend_always yield_value(WaitForEndOfFrame) {
            current = WaitForEndOfFrame{};
            return {};
        }
        template <class Op>
        std::suspend_always yield_value(std::shared_ptr<Op> op) {
            current = std::shared_ptr<AsyncOperation>(std::move(op));
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    ~Routine() override { Destroy(); }

    bool MoveNext() override {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (handle_.promise().error) {
            auto e = handle_.promise().error;
            handle_.promise().error = nullptr;
            std::rethrow_exception(e);
        }
        return !handle_.done();
    }
    YieldInstruction Current() const override { return handle_ ? handle_.promise().current : YieldInstruction{}; }
    void Dispose() override { Destroy(); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = nullptr;
        }
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace eng
