#pragma once

#include "Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace vetrama {

// How numbers are written and read: the user's decimal separator (UTF-8,
// usually "." or ","), and a second separator that reading takes as well
// (empty for none), so that "2.5" and "2,5" both read as two and a half.
// Numbers are always written with decimalSeparator.
struct NumberFormat
{
    NumberFormat(std::string separator = ".", std::string alsoRead = {})
        : decimalSeparator(std::move(separator))
        , alsoReadSeparator(std::move(alsoRead))
    {
    }

    std::string decimalSeparator;
    std::string alsoReadSeparator;
};

// General format: at most 15 significant digits, trailing zeros and a bare
// separator dropped, exponent form (1.7E38, 1E-6) below 0.00001 or with
// more than 15 digits before the separator. NaN and infinities read NAN,
// INF and -INF.
[[nodiscard]] std::string FormatNumber(double value, const NumberFormat &format = {});

// A failed conversion carries the text the user is shown.
struct ConversionError
{
    std::string message;
};

template<typename T>
using Parsed = Result<T, ConversionError>;

inline constexpr std::string_view OverflowMessage = "Floating point overflow";

// Blanks around, optional sign, digits with an optional fraction after the
// separator (either of the two, once), optional exponent. Anything else fails with
// "'%s' is not a valid floating point value"; a value beyond the range of a
// double fails with "Floating point overflow".
[[nodiscard]] Parsed<double> ParseNumber(std::string_view text, const NumberFormat &format = {});

// Whole numbers (counts, settings): blanks around, optional sign, decimal
// digits or "0x"/"$" hexadecimal, within the 32-bit signed range; otherwise
// "'%s' is not a valid integer value".
[[nodiscard]] Parsed<std::int32_t> ParseInteger(std::string_view text);

} // namespace vetrama
