#include "ui/app/PrintFont.h"

#include "render/FontColour.h"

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

// The sixteen named colours a print font may take; the settings store the
// colour itself, so any other colour read from them is kept as "Другой".
struct NamedColour
{
    std::uint32_t value; // 0x00BBGGRR
    const char *name;
};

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
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

} // namespace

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
    const int known = colours->findData(QVariant::fromValue(spec.colour));
    if (known >= 0) {
        colours->setCurrentIndex(known);
    } else {
        // A colour from the settings file that is none of the sixteen.
        colours->addItem(swatch(ToQColor(spec.colour)), QStringLiteral("Другой"),
                         QVariant::fromValue(spec.colour));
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

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    FontSpec chosen = FromQFont(fonts->currentFont(), QColor());
    chosen.colour = colours->currentData().value<std::uint32_t>();
    return chosen;
}

} // namespace vetrama
