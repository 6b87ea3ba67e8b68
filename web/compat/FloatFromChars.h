// std::from_chars for float, double and long double, which the C++ library of Debian's Emscripten
// (libc++ 14) does not have. Forced into every file of the browser build (tools/web.sh) and empty
// elsewhere. It takes what from_chars takes in the general format: no leading blank, no '+', no
// hexadecimal; a value out of range is reported and leaves the number as it was.
#pragma once

#include <version>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace std {

template <class T>
inline from_chars_result VedevuzFromCharsFloating(const char* first, const char* last, T& value) {
    const string text(first, last);
    const char* digits = text.c_str();
    if (*digits == '-') ++digits;
    const bool blankOrSign = text.empty() || *digits == '+' || *digits == ' ' || *digits == '\t' ||
                             *digits == '\n' || *digits == '\r' || *digits == '\f' || *digits == '\v';
    const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (blankOrSign) return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const long double parsed = strtold(text.c_str(), &end);
    const auto used = hex ? (digits - text.c_str()) + 1 : end - text.c_str();
    if (used == 0) return {first, errc::invalid_argument};
    if (hex) {
        value = static_cast<T>(0);
        return {first + used, errc()};
    }
    if (errno == ERANGE || parsed > static_cast<long double>(numeric_limits<T>::max()) ||
        parsed < -static_cast<long double>(numeric_limits<T>::max()))
        return {first + used, errc::result_out_of_range};
    value = static_cast<T>(parsed);
    return {first + used, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return VedevuzFromCharsFloating(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return VedevuzFromCharsFloating(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, long double& value,
                                    chars_format = chars_format::general) {
    return VedevuzFromCharsFloating(first, last, value);
}

} // namespace std

#endif
