/*
 * Works out the dialogs' face from the desktop font, a scale for designed lengths at that face,
 * and the smallest sizes controls need to show their text. DialogFont sets the face's pixel size,
 * and DesignScale takes its factor from that face's pixel size, so both follow the same desktop
 * font. FitText picks PushButtonNeeds for push buttons and the size hint for other controls, then
 * only ever enlarges the control.
 */
#include "ui/widgets/DialogMetrics.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace vetrama {

namespace {

// The space Qt's styles leave between a push button's picture and its text.
constexpr int IconTextGap = 4;
// The space a line edit leaves inside its contents around the text.
constexpr int LineEditHorizontalMargin = 2;
constexpr int LineEditVerticalMargin = 1;

} // namespace

QFont DialogFont(const QFont &desktop)
{
    QFont face = desktop;
    const int desktopPixels = QFontInfo(desktop).pixelSize();
    // Integer arithmetic: a 12-pixel desktop gives 12 * 11 / 12 = 11, a 16-pixel one 176 / 12 =
    // 14, and a 10-pixel one 9, which the max raises to 11.
    face.setPixelSize(std::max(DesignFacePixels, desktopPixels * DesignFacePixels / DesignDesktopPixels));
    return face;
}

DesignScale::DesignScale(const QFont &face)
    : m_factor(std::max(1.0, double(QFontInfo(face).pixelSize()) / DesignFacePixels))
{
}

int DesignScale::operator()(int designed) const
{
    // Rounds to the nearest pixel: 45 at 14 / 11 gives 57.27, so 57.
    return int(std::lround(designed * m_factor));
}

QSize PushButtonNeeds(const QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    // The default flag is set so the contents rectangle is measured as the style lays out a
    // default button.
    if (button.isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    // The button's current size minus this rectangle is the style's frame and margins, added back
    // to the text's own size below.
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QFontMetrics metrics = button.fontMetrics();
    int width = metrics.horizontalAdvance(button.text());
    int height = metrics.height();
    // A picture adds its width and the gap beside the text, and the taller of picture and text
    // sets the height.
    if (!button.icon().isNull()) {
        width += button.iconSize().width() + IconTextGap;
        height = std::max(height, button.iconSize().height());
    }
    // The frame around the contents stays as the style draws it at any size.
    return {width + button.width() - contents.width(), height + button.height() - contents.height()};
}

QSize LineEditNeeds(const QLineEdit &edit, const QString &text)
{
    const QFontMetrics metrics = edit.fontMetrics();
    const QMargins textMargins = edit.textMargins();
    const QMargins contents = edit.contentsMargins();
    // The caret after the last character takes a pixel.
    const int width = metrics.horizontalAdvance(text) + 1 + 2 * LineEditHorizontalMargin + textMargins.left()
                      + textMargins.right() + contents.left() + contents.right();
    const int height = metrics.height() + 2 * LineEditVerticalMargin + textMargins.top()
                       + textMargins.bottom() + contents.top() + contents.bottom();
    QStyleOptionFrame option;
    option.initFrom(&edit);
    // Without a frame the line width is 0, so the style adds no frame thickness.
    option.lineWidth
        = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.state |= QStyle::State_Sunken;
    if (edit.isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, {width, height}, &edit);
}

void FitText(QWidget &control)
{
    QSize needs;
    if (const auto *push = qobject_cast<const QPushButton *>(&control))
        needs = PushButtonNeeds(*push);
    else
        needs = control.sizeHint();
    // A label is at least one line of its font high, even when its size hint is lower.
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        needs.setHeight(std::max(needs.height(), label->fontMetrics().height()));
    // Width and height are each kept when already large enough, so the control never shrinks.
    control.resize(std::max(control.width(), needs.width()), std::max(control.height(), needs.height()));
}

} // namespace vetrama
