#include "engine/scene/Routine.h"

#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A routine nobody awaits has no continuation; the no-op handle then returns control to
    // whoever resumed it.
    if (h.promise().continuation) return h.promise().continuation;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    if (!child) return parent;  // awaiting an empty routine goes straight on
    child.promise().continuation = parent;
    parent.promise().child = child;
    return child;  // the nested routine's first step runs now
}

void Routine::NestedAwaiter::await_resume() {
    if (!child) return;
    auto& parent_promise = Handle::from_address(child.promise().continuation.address()).promise();
    // Cleared before the rethrow, because the child's frame dies with this awaiter and the parent
    // would keep a dangling handle.
    parent_promise.child = {};
    if (child.promise().exception) std::rethrow_exception(child.promise().exception);
}

Routine::NestedAwaiter::~NestedAwaiter() {
    // The awaiter owns the child and lives in the parent's frame, so destroying a parent suspended
    // here destroys the child too.
    if (child) child.destroy();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait =
        RoutineWait{RoutineWait::Kind::GameTime, Time::timeAsDouble() + seconds, Time::frameCount(), {}};
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::RealTime,
                                   static_cast<double>(Time::GetClock().Realtime()) + seconds,
                                   Time::frameCount(),
                                   {}};
}

void NextFrame::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::NextFrame, 0, Time::frameCount(), {}};
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Until, 0, Time::frameCount(), std::move(predicate)};
}

}  // namespace engine
