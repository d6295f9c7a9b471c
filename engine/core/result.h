// Result<T>: what an operation on outside input (a file, a command line, a device) gives back: its value, or
// one line saying why there is none. The line is for people; no caller takes it apart again.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// A failure's one-line message; `return Failure{"'x.png': not a PNG file"};` from a function giving a Result.
struct Failure {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; reading it from a failure is a programming error.
    T& value() & {
        assert(ok());
        return std::get<0>(state);
    }
    const T& value() const& {
        assert(ok());
        return std::get<0>(state);
    }
    T&& value() && {
        assert(ok());
        return std::get<0>(std::move(state));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // The message; asking a success for one is a programming error.
    const std::string& error() const {
        assert(!ok());
        return std::get<1>(state).message;
    }

private:
    std::variant<T, Failure> state;
};

// An operation that gives nothing back but may fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure(std::move(failure.message)), failed(true) {}

    bool ok() const { return !failed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const {
        assert(!ok());
        return failure;
    }

private:
    std::string failure;
    bool failed = false;
};

}  // namespace engine
