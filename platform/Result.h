#pragma once
// A value or why not: the one way the program returns something that may fail for a
// reason the caller must pass on (a port that cannot be opened, a command line that
// cannot be used, a device description with a mistake in it).
//
//   Result<Port> open(...);            return port;  /  return failure("no such device");
//   Result<void> configure(...);       return {};    /  return failure(...);
//   Result<Port, OpenError> ...        the error may be any type; by default it is the
//                                      message in the words of whoever must act on it.
//
// A result is checked before its value is taken: value() of a failure, or error() of a
// success, is a programmer's mistake and aborts.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

// The error part of a failed result, wrapped so that a Result<std::string> can still
// tell a value from an error.
template <class E>
struct Failure {
    E error;
};

template <class E>
Failure<std::decay_t<E>> failure(E&& error) {
    return {std::forward<E>(error)};
}
inline Failure<std::string> failure(const char* message) { return {message}; }

namespace detail {
[[noreturn]] inline void badResultAccess(const char* what) {
    std::fprintf(stderr, "Result: %s\n", what);
    std::abort();
}
}  // namespace detail

template <class T, class E = std::string>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    // A value of another type that converts to T, such as the port of one backend where
    // any port is expected: `return port;`.
    template <class U, class = std::enable_if_t<!std::is_same_v<std::decay_t<U>, T> && std::is_convertible_v<U&&, T>>>
    Result(U&& value) : state_(std::in_place_index<0>, T(std::forward<U>(value))) {}
    template <class F, class = std::enable_if_t<std::is_constructible_v<E, F&&>>>
    Result(Failure<F> failed) : state_(std::in_place_index<1>, std::move(failed.error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & {
        if (!ok()) detail::badResultAccess("value() of a failed result");
        return std::get<0>(state_);
    }
    const T& value() const& {
        if (!ok()) detail::badResultAccess("value() of a failed result");
        return std::get<0>(state_);
    }
    T&& value() && {
        if (!ok()) detail::badResultAccess("value() of a failed result");
        return std::get<0>(std::move(state_));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const E& error() const {
        if (ok()) detail::badResultAccess("error() of a successful result");
        return std::get<1>(state_);
    }

private:
    std::variant<T, E> state_;
};

template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    template <class F, class = std::enable_if_t<std::is_constructible_v<E, F&&>>>
    Result(Failure<F> failed) : error_(std::move(failed.error)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }

    const E& error() const {
        if (ok()) detail::badResultAccess("error() of a successful result");
        return error_;
    }

private:
    E error_{};
    bool failed_ = false;
};

}  // namespace platform
