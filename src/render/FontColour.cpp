/*
 * Converts between the settings' font and colour records and Qt's QFont and QColor. A colour is a
 * packed 32-bit value with red in the low byte, green in the next and blue in bits 16 to 23. Some
 * high-bit values instead name entries of a fixed table. A font height is stored as a negative
 * pixel count, and reading it takes the magnitude.
 */
#include "render/FontColour.h"

#include <QGuiApplication>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vetrama {

namespace {

std::uint32_t toColourRef(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    // Packs the colour in the reverse byte order of 0xRRGGBB, so (0x12, 0x34, 0x56) becomes
    // 0x563412, the layout that ToQColor unpacks.
    return static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << 8
           | static_cast<std::uint32_t>(rgb.blue()) << 16;
}

} // namespace

int FontPixelSize(int height)
{
    // std::abs of the smallest int would overflow, so that one value maps to the largest int
    // instead. Any other height, such as -13, gives 13.
    return height == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(height);
}

QFont ToQFont(const FontSpec &spec)
{
    QFont font = spec.name.empty() ? QGuiApplication::font() : QFont(QString::fromStdString(spec.name));
    // A height of zero keeps the size of the base font.
    if (spec.height != 0)
        font.setPixelSize(FontPixelSize(spec.height));
    font.setBold((spec.style & FontBold) != 0);
    font.setItalic((spec.style & FontItalic) != 0);
    font.setUnderline((spec.style & FontUnderline) != 0);
    font.setStrikeOut((spec.style & FontStrikeOut) != 0);
    return font;
}

QColor ToQColor(std::uint32_t colour)
{
    // The window system's own colours (0x80000000 + index: window text,
    // window, button face, ...) at their usual defaults, as 0xRRGGBB.
    static constexpr std::array<std::uint32_t, 25> SystemColours = {
        0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
        0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
        0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1,
    };
    if ((colour & 0xFF000000u) == 0x80000000u) {
        const std::uint32_t index = colour & 0x00FFFFFFu;
        // An index past the table's end gives black.
        return index < SystemColours.size() ? QColor::fromRgb(SystemColours[index]) : QColor(Qt::black);
    }
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

FontSpec FromQFont(const QFont &font, const QColor &colour)
{
    FontSpec spec;
    spec.name = font.family().toStdString();
    // The pixel size is used when the font has one. Otherwise its points are converted, so 12 pt
    // with a PixelsPerInch of 96 gives 16, which is stored as -16.
    if (font.pixelSize() > 0)
        spec.height = -font.pixelSize();
    else
        spec.height = -static_cast<int>(std::lround(font.pointSizeF() * PixelsPerInch / 72.0));
    spec.colour = toColourRef(colour);
    spec.style = static_cast<std::uint8_t>((font.bold() ? FontBold : 0) | (font.italic() ? FontItalic : 0)
                                           | (font.underline() ? FontUnderline : 0)
                                           | (font.strikeOut() ? FontStrikeOut : 0));
    return spec;
}

} // namespace vetrama
