#include "ui/windows/PrintFontDialog.h"

#include "render/FontColour.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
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
    {0x000000, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Черный")},
    {0x000080, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Бордовый")},
    {0x008000, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Зеленый")},
    {0x008080, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Оливковый")},
    {0x800000, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Темно-синий")},
    {0x800080, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Фиолетовый")},
    {0x808000, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Сине-зеленый")},
    {0x808080, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Серый")},
    {0xC0C0C0, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Серебристый")},
    {0x0000FF, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Красный")},
    {0x00FF00, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Лайм")},
    {0x00FFFF, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Желтый")},
    {0xFF0000, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Синий")},
    {0xFF00FF, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Фуксия")},
    {0xFFFF00, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Морская волна")},
    {0xFFFFFF, QT_TRANSLATE_NOOP("vetrama::PrintFontDialog", "Белый")},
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

// The font lists as a part of the dialog: Escape, or Enter in a list,
// would end only this part and leave the dialog empty; they end the whole
// dialog instead.
class EmbeddedFontDialog final : public QFontDialog
{
public:
    using QFontDialog::QFontDialog;

    void done(int result) override
    {
        if (auto *dialog = qobject_cast<QDialog *>(parentWidget()))
            dialog->done(result);
    }
};

} // namespace

PrintFontDialog::PrintFontDialog(const FontSpec &font, QWidget *parent)
    : QDialog(parent)
    , m_given(font)
{
    setObjectName(QStringLiteral("FontDlg"));
    setWindowTitle(tr("Шрифт"));
    auto *layout = new QVBoxLayout(this);

    // Qt's dialog embedded as a plain widget, so the colour list can sit
    // under it and one pair of buttons serves both.
    m_fonts = new EmbeddedFontDialog(this);
    m_fonts->setObjectName(QStringLiteral("fontLists"));
    m_fonts->setWindowFlags(Qt::Widget);
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    QFont initial = ToQFont(font);
    // The lists hold only the families the system has: a face it lacks is
    // shown as the family the screen draws it with. They select a style by
    // its name, which Qt would otherwise make up from the weight, in the
    // user's language ("Обычный"), and never find among the font's own
    // ("Regular").
    const QFontInfo drawn(initial);
    initial.setFamily(drawn.family());
    initial.setStyleName(drawn.styleName());
    // The dialog lists sizes in points.
    initial.setPointSizeF(std::abs(font.height) * 72.0 / PixelsPerInch);
    m_fonts->setCurrentFont(initial);
    m_opened = m_fonts->currentFont();
    layout->addWidget(m_fonts);
    // The font dialog's lists (family, style, size) have no label of their
    // own: their boxes above them do.
    const QList<QListView *> lists = m_fonts->findChildren<QListView *>();
    if (lists.size() == 3) {
        lists[0]->setAccessibleName(tr("Список шрифтов"));
        lists[1]->setAccessibleName(tr("Список начертаний"));
        lists[2]->setAccessibleName(tr("Список размеров"));
    }

    auto *colourRow = new QHBoxLayout;
    auto *colourLabel = new QLabel(tr("&Цвет:"), this);
    m_colours = new QComboBox(this);
    m_colours->setObjectName(QStringLiteral("fontColour"));
    colourLabel->setBuddy(m_colours);
    for (const NamedColour &named : FontColours) {
        m_colours->addItem(swatch(ToQColor(named.value)), tr(named.name), QVariant::fromValue(named.value));
    }
    const int known = m_colours->findData(QVariant::fromValue(font.colour));
    if (known >= 0) {
        m_colours->setCurrentIndex(known);
    } else {
        // A colour from the settings file that is none of the sixteen.
        m_colours->addItem(swatch(ToQColor(font.colour)), tr("Другой"), QVariant::fromValue(font.colour));
        m_colours->setCurrentIndex(m_colours->count() - 1);
    }
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(m_colours, 1);
    layout->addLayout(colourRow);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QFont PrintFontDialog::shownFont() const
{
    return m_fonts->currentFont();
}

FontSpec PrintFontDialog::chosenFont() const
{
    const QFont now = m_fonts->currentFont();
    const FontSpec shown = FromQFont(now, QColor());
    const FontSpec opened = FromQFont(m_opened, QColor());
    FontSpec chosen = m_given;
    // The face and the size are compared as the lists show them, so a face
    // that stands in for the stored one and a height that rounds to the
    // same points do not count as changes.
    if (now.family() != m_opened.family())
        chosen.name = shown.name;
    if (now.pointSizeF() != m_opened.pointSizeF())
        chosen.height = shown.height;
    const auto changedStyle = static_cast<std::uint8_t>(shown.style ^ opened.style);
    chosen.style = static_cast<std::uint8_t>((m_given.style & ~changedStyle) | (shown.style & changedStyle));
    chosen.colour = m_colours->currentData().value<std::uint32_t>();
    return chosen;
}

} // namespace vetrama
