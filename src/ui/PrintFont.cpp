/*
 * Converts the print font between the settings' FontSpec and Qt's QFont and QColor, and runs a
 * font dialog that puts a colour list under Qt's font panel. Points and pixels are converted at 96
 * per inch. Colours keep the settings' 0x00BBGGRR layout, which ToQColor unpacks and toColourRef
 * packs. chooseFont opens on a given spec, and on OK it rebuilds a spec through FromQFont, with
 * the colour taken from the list.
 */
#include "PrintFont.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace vetrama {

namespace {

// Turns points into pixels in FromQFont, and pixels back into points in chooseFont.
constexpr double PixelsPerInch = 96.0;

// The sixteen colours that the old platform's font dialog offered.
struct NamedColour
{
    std::uint32_t value; // 0x00BBGGRR
    const char *name;
};

// These are offered in this order in the colour list, and each value is stored unchanged as its
// item's data.
constexpr std::array<NamedColour, 16> FontColours = {{
    {0x000000, "Черный"},
    {0x000080, "Бордовый"},
    {0x008000, "Зеленый"},
    {0x008080, "Оливковый"},
    {0x800000, "Темно-синий"},
    {0x800080, "Фиолетовый"},
    {0x808000, "Сине-зеленый"},
    {0x808080, "Серый"},
    {0xC0C0C0, "Серебристый"},
    {0x0000FF, "Красный"},
    {0x00FF00, "Лайм"},
    {0x00FFFF, "Желтый"},
    {0xFF0000, "Синий"},
    {0xFF00FF, "Фуксия"},
    {0xFFFF00, "Морская волна"},
    {0xFFFFFF, "Белый"},
}};

QIcon swatch(const QColor &colour)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // With the one-pixel pen, the rectangle to (15, 11) outlines the outermost pixels of the 16×12
    // pixmap.
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

std::uint32_t toColourRef(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    // Packs red into the low byte, green into the next and blue into the third, so the result
    // reads back through ToQColor.
    return static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << 8
           | static_cast<std::uint32_t>(rgb.blue()) << 16;
}

} // namespace

QFont ToQFont(const FontSpec &spec)
{
    QFont font = spec.name.empty() ? QApplication::font() : QFont(QString::fromStdString(spec.name));
    // A height of either sign sets the pixel size to its magnitude; a height of zero keeps the
    // base font's size.
    if (spec.height != 0)
        font.setPixelSize(std::abs(spec.height));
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
    // A value whose top byte is 0x80 is an index into the table: 0x80000005 picks the sixth entry,
    // and an index past the 25 entries gives black.
    if ((colour & 0xFF000000u) == 0x80000000u) {
        const std::uint32_t index = colour & 0x00FFFFFFu;
        return index < SystemColours.size() ? QColor::fromRgb(SystemColours[index]) : QColor(Qt::black);
    }
    // Unpacks the low byte as red: 0x00804020 gives red 0x20, green 0x40 and blue 0x80.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

FontSpec FromQFont(const QFont &font, const QColor &colour)
{
    FontSpec spec;
    spec.name = font.family().toStdString();
    // A pixel size carries over as it is; a point size goes through 96 pixels per inch, so 12
    // points becomes -16.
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

std::optional<FontSpec> QtFontChooser::chooseFont(QWidget *parent, const FontSpec &spec)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Шрифт"));
    auto *layout = new QVBoxLayout(&dialog);

    // Qt's dialog embedded as a plain widget, so the colour list can sit
    // under it and one pair of buttons serves both.
    auto *fonts = new QFontDialog(&dialog);
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    QFont initial = ToQFont(spec);
    // The dialog lists sizes in points.
    initial.setPointSizeF(std::abs(spec.height) * 72.0 / PixelsPerInch);
    fonts->setCurrentFont(initial);
    layout->addWidget(fonts);

    auto *colourRow = new QHBoxLayout;
    auto *colourLabel = new QLabel(QStringLiteral("&Цвет:"), &dialog);
    auto *colours = new QComboBox(&dialog);
    colours->setObjectName(QStringLiteral("fontColour"));
    colourLabel->setBuddy(colours);
    for (const NamedColour &named : FontColours) {
        colours->addItem(swatch(ToQColor(named.value)), QString::fromUtf8(named.name),
                         QVariant::fromValue(named.value));
    }
    // Matches the stored colour against the sixteen values by exact item data.
    const int known = colours->findData(QVariant::fromValue(spec.colour));
    if (known >= 0) {
        colours->setCurrentIndex(known);
    } else {
        // A colour from the settings file that is none of the sixteen.
        colours->addItem(swatch(ToQColor(spec.colour)), QStringLiteral("Другой"), QVariant::fromValue(spec.colour));
        // Selecting the extra item lets OK return the stored value unchanged.
        colours->setCurrentIndex(colours->count() - 1);
    }
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(colours, 1);
    layout->addLayout(colourRow);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    // Any result but Accepted, including closing the window, counts as a cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The placeholder colour is replaced on the next line by the selected item's raw value, so a
    // colour outside the sixteen, even a window-system one, is kept exactly as stored.
    FontSpec chosen = FromQFont(fonts->currentFont(), QColor());
    chosen.colour = colours->currentData().value<std::uint32_t>();
    return chosen;
}

} // namespace vetrama
