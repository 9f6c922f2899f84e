#pragma once

#include <variant>

namespace vetrama {

// What every operation that can fail gives back, in every layer: its value,
// or the reason it failed, never both. An action that has no value gives
// Done. The reason is the layer's own: a struct in core and io (the
// windows and the command line word it), a finished message from render
// and the windows. Only the drawing module's C entry points, which no C++
// type may cross, speak in status codes.
//
// It is a std::variant, so std::get, std::get_if and std::holds_alternative
// read it as one; ok() and failure() say the same in words.
template<typename T, typename E>
class [[nodiscard]] Result : public std::variant<T, E>
{
public:
    using std::variant<T, E>::variant;

    [[nodiscard]] bool ok() const { return this->index() == 0; }
    // The value; null when the operation failed.
    [[nodiscard]] const T *value() const
    {
        return std::get_if<0>(static_cast<const std::variant<T, E> *>(this));
    }
    [[nodiscard]] T *value() { return std::get_if<0>(static_cast<std::variant<T, E> *>(this)); }
    // The reason; null when the operation succeeded.
    [[nodiscard]] const E *failure() const
    {
        return std::get_if<1>(static_cast<const std::variant<T, E> *>(this));
    }
};

// The value of an action that succeeded.
struct Done
{
    friend bool operator==(Done, Done) = default;
};

} // namespace vetrama
