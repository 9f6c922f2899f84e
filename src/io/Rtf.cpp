#include "Rtf.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vetrama {

namespace {

// Code page 1251 bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
// 0x98 is unassigned.
constexpr std::array<char32_t, 64> Cp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

std::optional<unsigned char> toCp1251(char32_t c)
{
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    if (c >= 0x0410 && c <= 0x044F)
        return static_cast<unsigned char>(0xC0 + (c - 0x0410));
    for (std::size_t i = 0; i < Cp1251High.size(); ++i)
        if (Cp1251High[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Malformed sequences become U+FFFD, one per offending byte, so a damaged
// line still yields one character per position a reader would show.
std::vector<char32_t> decodeUtf8(const std::string &text)
{
    std::vector<char32_t> out;
    const auto *s = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        int extra = 0;
        char32_t c = 0;
        char32_t min = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
            min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
            min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
            min = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = i + static_cast<std::size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char t = s[i + static_cast<std::size_t>(k)];
            ok = (t & 0xC0) == 0x80;
            c = (c << 6) | (t & 0x3F);
        }
        if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void appendHexByte(std::string &out, unsigned char b)
{
    constexpr char Digits[] = "0123456789abcdef";
    out += "\\'";
    out += Digits[b >> 4];
    out += Digits[b & 0x0F];
}

// \uN takes a signed 16-bit number; the one character after it is what a
// reader without Unicode support shows instead (\uc1 in the header).
void appendUnicode(std::string &out, char16_t unit, std::optional<unsigned char> fallback)
{
    out += "\\u";
    out += std::to_string(static_cast<std::int16_t>(unit));
    if (fallback)
        appendHexByte(out, *fallback);
    else
        out += '?';
}

void appendChar(std::string &out, char32_t c)
{
    if (c == '\\' || c == '{' || c == '}') {
        out += '\\';
        out += static_cast<char>(c);
    } else if (c == '\t') {
        out += "\\tab ";
    } else if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
    } else if (c < 0x80) {
        appendHexByte(out, static_cast<unsigned char>(c));
    } else if (c < 0x10000) {
        appendUnicode(out, static_cast<char16_t>(c), toCp1251(c));
    } else {
        const char32_t v = c - 0x10000;
        appendUnicode(out, static_cast<char16_t>(0xD800 + (v >> 10)), std::nullopt);
        appendUnicode(out, static_cast<char16_t>(0xDC00 + (v & 0x3FF)), std::nullopt);
    }
}

// A reader breaks a paragraph at its page's width, which a document that
// names none takes from the reader. Tables of more than five cities state
// theirs: the default page, Letter with margins of an inch and a quarter,
// widened where the widest row, a character more for safety, needs more.
std::string pageForTables(int tableWidth)
{
    constexpr int defaultPaperWidth = 12240; // twips
    constexpr int margin = 1800;
    // Courier New's advance is 0.6 of its size: 120 twips at 10 points.
    constexpr int charWidth = RtfFontHalfPoints * 6;
    const int paperWidth = std::max(defaultPaperWidth, 2 * margin + charWidth * (tableWidth + 1));
    return "\\paperw" + std::to_string(paperWidth) + "\\margl" + std::to_string(margin) + "\\margr"
           + std::to_string(margin) + "\r\n";
}

} // namespace

std::string WriteRtf(const LogText &log)
{
    std::string out;
    out += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
           "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset204 Courier New;}}\r\n";
    if (log.tableWidth > 0)
        out += pageForTables(log.tableWidth);
    out += "\\viewkind4\\uc1\\pard\\plain\\f0\\fs";
    out += std::to_string(RtfFontHalfPoints);
    out += "\r\n";

    for (std::size_t index = 0; index < log.lines.size(); ++index) {
        const std::vector<char32_t> chars = decodeUtf8(log.lines[index]);
        std::vector<bool> bold(chars.size(), false);
        for (const BoldRun &run : log.bold) {
            if (run.line != static_cast<int>(index) || run.column < 0)
                continue;
            for (std::size_t k = static_cast<std::size_t>(run.column);
                 k < chars.size() && k < static_cast<std::size_t>(run.column) + BoldRunLength; ++k)
                bold[k] = true;
        }

        bool inBold = false;
        for (std::size_t k = 0; k < chars.size(); ++k) {
            if (bold[k] != inBold) {
                inBold = bold[k];
                out += inBold ? "\\b " : "\\b0 ";
            }
            appendChar(out, chars[k]);
        }
        if (inBold)
            out += "\\b0 ";
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

} // namespace vetrama
