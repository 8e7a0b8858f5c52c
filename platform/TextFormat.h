#pragma once
// Fills a printf-style text of the language module ("Asking device ID %i...", "Device %s
// does not exist...") with its arguments, whatever the length of the result.

#include <cstdio>
#include <string>
#include <type_traits>

namespace platform {

namespace detail {
template <class T>
auto formatArgument(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value.c_str();
    } else {
        return value;
    }
}
}  // namespace detail

template <class... Args>
std::string formatText(const std::string& pattern, const Args&... args) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    const int length = std::snprintf(nullptr, 0, pattern.c_str(), detail::formatArgument(args)...);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern.c_str(), detail::formatArgument(args)...);
#pragma GCC diagnostic pop
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace platform
