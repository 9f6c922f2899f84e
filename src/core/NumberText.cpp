#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <stdlib.h>

namespace vetrama {

namespace {

constexpr int Precision = 15;

std::string floatError(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid floating point value";
}

std::string integerError(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid integer value";
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// An optional sign at position i; moves i past it.
bool takeSign(std::string_view s, std::size_t &i)
{
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        return s[i++] == '-';
    return false;
}

} // namespace

std::string FormatNumber(double value, const NumberFormat &format)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0.0)
        return "0";

    // %.14e rounds correctly to 15 significant digits: d.dddddddddddddde[+-]XX
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", Precision - 1, value);
    std::string_view s(buf);
    const bool negative = s.front() == '-';
    if (negative)
        s.remove_prefix(1);
    const auto ePos = s.find('e');
    std::string digits;
    for (char c : s.substr(0, ePos))
        if (isDigit(c))
            digits += c;
    const int exponent = std::atoi(std::string(s.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    const int integerDigits = exponent + 1;
    if (integerDigits > Precision || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1)
            out += format.decimalSeparator + digits.substr(1);
        out += 'E' + std::to_string(exponent);
        return out;
    }
    if (integerDigits <= 0) {
        out += '0' + format.decimalSeparator + std::string(static_cast<std::size_t>(-integerDigits), '0')
               + digits;
        return out;
    }
    const auto whole = static_cast<std::size_t>(integerDigits);
    if (digits.size() <= whole) {
        out += digits + std::string(whole - digits.size(), '0');
    } else {
        out += digits.substr(0, whole) + format.decimalSeparator + digits.substr(whole);
    }
    return out;
}

Parsed<double> ParseNumber(std::string_view text, const NumberFormat &format)
{
    const std::string_view s = trimBlanks(text);
    std::size_t i = 0;
    const bool negative = takeSign(s, i);
    // Rebuild the number in the form from_chars reads: digits, '.', digits, 'e', exponent.
    std::string plain;
    std::size_t mantissaDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
        plain += s[i++];
        ++mantissaDigits;
    }
    const auto separatorAt = [&s](std::size_t at, std::string_view sep) {
        return !sep.empty() && s.substr(at, sep.size()) == sep ? sep.size() : std::size_t{0};
    };
    std::size_t sepLength = separatorAt(i, format.decimalSeparator);
    if (sepLength == 0)
        sepLength = separatorAt(i, format.alsoReadSeparator);
    if (sepLength > 0) {
        i += sepLength;
        plain += '.';
        while (i < s.size() && isDigit(s[i])) {
            plain += s[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return ConversionError{floatError(text)};
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        plain += 'e';
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            plain += s[i++];
        std::size_t exponentDigits = 0;
        while (i < s.size() && isDigit(s[i])) {
            plain += s[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return ConversionError{floatError(text)};
    }
    if (i != s.size())
        return ConversionError{floatError(text)};

    double value = 0.0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (end != plain.data() + plain.size())
        return ConversionError{floatError(text)};
    if (ec == std::errc::result_out_of_range) {
        // Out of range is either too large (an error) or so small that it
        // reads as zero or a subnormal; strtod in the C locale tells which.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        value = strtod_l(plain.c_str(), nullptr, cLocale);
        if (std::isinf(value))
            return ConversionError{std::string(OverflowMessage)};
    } else if (ec != std::errc()) {
        return ConversionError{floatError(text)};
    }
    return negative ? -value : value;
}

Parsed<std::int32_t> ParseInteger(std::string_view text)
{
    const std::string_view s = trimBlanks(text);
    std::size_t i = 0;
    const bool negative = takeSign(s, i);
    int base = 10;
    if (s.substr(i, 1) == "$") {
        base = 16;
        i += 1;
    } else if (s.size() - i > 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    const std::string_view body = s.substr(i);
    if (body.empty())
        return ConversionError{integerError(text)};
    unsigned long long magnitude = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), magnitude, base);
    if (ec != std::errc() || end != body.data() + body.size())
        return ConversionError{integerError(text)};
    if (base == 16 && !negative && magnitude <= 0xFFFFFFFFull) {
        // Hexadecimal spells the 32-bit pattern: 0xFFFFFFFF is -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    }
    const long long signedValue
        = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (magnitude > 0x80000000ull || signedValue < std::numeric_limits<std::int32_t>::min()
        || signedValue > std::numeric_limits<std::int32_t>::max())
        return ConversionError{integerError(text)};
    return static_cast<std::int32_t>(signedValue);
}

} // namespace vetrama
