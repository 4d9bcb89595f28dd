#pragma once
// Floating-point std::to_chars / std::from_chars for standard libraries that lack them.
//
// The browser build's C++ library (libc++ 13, from Debian's emscripten 3.1.6) has only the
// integer overloads, and the game formats and parses floats with them (stored values,
// analytics, event arguments, options). That build force-includes this header; there the
// overloads below join namespace std. Everywhere else only vexla::charconv is defined,
// so the desktop tests can hold it against the real library.
//
// ToChars writes what the real shortest to_chars writes: the fewest digits that read back
// as the same value, in fixed or scientific notation, whichever is shorter. FromChars reads
// what from_chars reads in the general format: no leading blanks or '+', no hexadecimal,
// "inf"/"nan" accepted.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace vexla::charconv {

template <typename T>
T ParseWhole(const char* text, char** end) {
    if constexpr (std::is_same_v<T, float>) return std::strtof(text, end);
    else if constexpr (std::is_same_v<T, double>) return std::strtod(text, end);
    else return std::strtold(text, end);
}

template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    char buffer[400];  // the fixed form of the largest long double's digits fits
    int length = 0;
    const long double wide = value;
    if (!std::isfinite(value)) {
        length = std::snprintf(buffer, sizeof buffer, "%Lg", wide);
    } else {
        // The fewest significant digits that read back as the same value (printf rounds
        // correctly, so the nearest such number is found), then the shorter of the fixed
        // and the scientific forms, fixed on a tie, as to_chars chooses.
        char scientific[64];
        int digits = 1;
        for (; digits < std::numeric_limits<T>::max_digits10; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*Le", digits - 1, wide);
            char* end = nullptr;
            if (ParseWhole<T>(scientific, &end) == value) break;
        }
        const int sciLength = std::snprintf(scientific, sizeof scientific, "%.*Le", digits - 1, wide);
        const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
        const int decimals = std::max(0, digits - 1 - exponent);
        length = std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, wide);
        if (length < 0 || length > sciLength) {
            std::memcpy(buffer, scientific, static_cast<std::size_t>(sciLength) + 1);
            length = sciLength;
        }
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buffer, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    // strtod needs a terminated string and is more lenient than from_chars: a leading blank
    // or '+' is refused here, and "0x..." reads as the 0 before the x.
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' ||
                       *p == 'n' || *p == 'N'))
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    if (const auto x = text.find_first_of("xX"); x != std::string::npos) text.resize(x);
    char* end = nullptr;
    errno = 0;
    const T parsed = ParseWhole<T>(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // strtod also flags a subnormal result, which from_chars reads as it is; only overflow
    // and underflow to zero are out of range.
    if (errno == ERANGE && (parsed == 0 || parsed > std::numeric_limits<T>::max() ||
                            parsed < std::numeric_limits<T>::lowest()))
        return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace vexla::charconv

#if defined(VEXLA_CHARCONV_COMPAT)
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    return vexla::charconv::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return vexla::charconv::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, long double value) {
    return vexla::charconv::ToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return vexla::charconv::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return vexla::charconv::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, long double& value,
                                    chars_format = chars_format::general) {
    return vexla::charconv::FromChars(first, last, value);
}
}  // namespace std
#endif
