#pragma once
// Routines: C++20 coroutines for timed behaviour, owned by a component.
//
//   Routine Blink(Ref<Lamp> lamp, int times) {          // parameters by value only
//       for (int i = 0; i < times; ++i) {
//           if (!lamp) co_return;                       // hold Refs, never raw pointers
//           lamp->Toggle();
//           co_await WaitSeconds(0.5f);                 // game time: frozen at time scale 0
//       }
//   }
//   StartRoutine(Blink(this, 3));
//
// A routine starts at once: its first step runs inside StartRoutine. Each later step runs in
// the routines phase of a frame (after Update). `co_await OtherRoutine(...)` runs a nested
// routine to its end. Reference parameters and capturing lambdas would dangle across a
// suspension, so they are refused at compile time.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

class Component;

struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Until };
    Kind kind = Kind::None;
    double target = 0;  // seconds for the timed kinds
    int frame = 0;      // the frame in which it suspended; nothing resumes in that frame
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineWait wait;
        Handle child;                          // the nested routine this one awaits
        std::coroutine_handle<> continuation;  // the routine awaiting this one
        std::exception_ptr exception;

        promise_type() = default;
        // The coroutine's parameters (for a lambda, its closure first); only checked here, where
        // every type is complete.
        template <class First, class... Rest>
        explicit promise_type(First&, Rest&...);

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    struct NestedAwaiter {
        Handle child;
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
        ~NestedAwaiter();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    NestedAwaiter operator co_await() && { return NestedAwaiter{std::exchange(handle_, {})}; }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Waits in game time: never ends while the time scale is 0.
struct WaitSeconds {
    explicit WaitSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};

// Waits in unscaled real time: ends during a pause too.
struct WaitSecondsRealtime {
    explicit WaitSecondsRealtime(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};

struct NextFrame {
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};

// Checked once per frame from the next frame on (a predicate already true does not wait).
// A predicate written inside the co_await must be trivially destructible (capture Refs, pointers,
// numbers): GCC 12 destroys a temporary made inside a co_await expression twice, so a lambda
// capturing a std::string or shared_ptr there would free it twice. Name such a predicate first
// (`auto ready = [name] {...}; co_await WaitUntil(ready);`).
struct WaitUntil {
    template <class F>
    requires(std::is_lvalue_reference_v<F> ||
             std::is_trivially_destructible_v<std::remove_cvref_t<F>>) explicit WaitUntil(F&& predicate)
        : predicate(std::forward<F>(predicate)) {}
    std::function<bool()> predicate;
    bool await_ready() { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};

namespace detail {

template <class T>
constexpr bool kIsComplete = requires {
    sizeof(T);
};

// Allowed as a routine's first parameter: the implicit object of a component member
// routine, or of a lambda. A lambda's closure type is still incomplete while its body is
// compiled, so whether it captures is checked later, by the promise's constructor.
template <class First>
constexpr bool AllowedImplicitObject() {
    using O = std::remove_cvref_t<First>;
    if constexpr (!std::is_lvalue_reference_v<First> || !std::is_class_v<O>) {
        return false;
    } else if constexpr (!kIsComplete<O>) {
        return true;
    } else {
        return std::is_base_of_v<Component, O> || std::is_empty_v<O>;
    }
}

template <class... Args>
struct RoutineParamsCheck : std::true_type {};
template <class First, class... Rest>
struct RoutineParamsCheck<First, Rest...>
    : std::bool_constant<(AllowedImplicitObject<First>() ||
                          !std::is_reference_v<First>)&&(!std::is_reference_v<Rest> && ...)> {};

// True for the closure object of a lambda routine that captures something: a class (not a
// component) that the routine's own arguments can call to get a Routine, and not empty.
template <class First, class... Rest>
constexpr bool IsCapturingLambda() {
    using O = std::remove_cvref_t<First>;
    if constexpr (!std::is_class_v<O> || std::is_base_of_v<Component, O>) {
        return false;
    } else {
        return std::is_invocable_r_v<Routine, First&, Rest&...> && !std::is_empty_v<O>;
    }
}

}  // namespace detail

template <class First, class... Rest>
Routine::promise_type::promise_type(First&, Rest&...) {
    static_assert(!detail::IsCapturingLambda<First, Rest...>(),
                  "a lambda routine must not capture: the closure dies before the routine ends; pass "
                  "Refs or copies as parameters");
}

}  // namespace engine

template <class... Args>
struct std::coroutine_traits<engine::Routine, Args...> {
    static_assert(engine::detail::RoutineParamsCheck<Args...>::value,
                  "routine parameters must be values (a reference or a capturing lambda would dangle "
                  "across co_await); pass Refs or copies");
    using promise_type = engine::Routine::promise_type;
};
