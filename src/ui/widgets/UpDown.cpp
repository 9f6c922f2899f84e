/*
 * A spin control made of two auto-repeating arrow buttons, stacked in halves, with a highlight
 * frame drawn over them while the spin has the focus. Every change goes through step(), which
 * first re-reads the number in the associated line edit, so text typed or set there counts. It
 * then adds the delta, and setPosition clamps the result to the range and writes it back to the
 * edit. Up and Down reach step() from two places: the event filter installed on the edit, and the
 * spin's own keyPressEvent.
 */
#include "ui/widgets/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace vetrama {

namespace {

// A one-pixel frame in the highlight colour, above the arrows and
// transparent for the mouse.
class FocusFrame final : public QWidget
{
public:
    // Clicks pass through this frame to the arrow buttons beneath it. With no system background,
    // only the outline paints over them. The frame stays hidden until focusInEvent shows it.
    explicit FocusFrame(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Highlight));
        // The rectangle is shrunk by one pixel on the right and at the bottom so that a one-pixel
        // outline lies wholly inside the widget and is not clipped at those edges.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

TUpDown::TUpDown(QWidget *parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
    , m_focusFrame(new FocusFrame(this))
{
    // While an arrow is held, auto-repeat emits clicked again and again, each emission one step.
    // NoFocus keeps a click on an arrow from taking the focus away from the edit or the spin.
    for (QToolButton *button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setIconSize(QSize(7, 7));
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    m_up->setAccessibleName(tr("Больше"));
    m_down->setAccessibleName(tr("Меньше"));
    setAccessibleDescription(tr("Стрелки вверх и вниз меняют число"));
    connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
    setCursor(Qt::PointingHandCursor);
    // TabFocus: the spin takes the focus from Tab only, not from a click on its arrows.
    setFocusPolicy(Qt::TabFocus);
}

void TUpDown::setAssociate(QLineEdit *edit)
{
    // The filter comes off the previous edit, so that edit no longer steps the spin. Passing
    // nullptr just detaches.
    if (m_associate)
        m_associate->removeEventFilter(this);
    m_associate = edit;
    if (m_associate)
        m_associate->installEventFilter(this);
}

void TUpDown::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // An inverted range collapses to its minimum: setRange(5, 2) gives 5..5. Only the position is
    // clamped here; the edit's text is rewritten at the next setPosition or step.
    m_maximum = std::max(minimum, maximum);
    m_position = std::clamp(m_position, m_minimum, m_maximum);
}

void TUpDown::setPosition(int position)
{
    m_position = std::clamp(position, m_minimum, m_maximum);
    if (m_associate)
        m_associate->setText(QString::number(m_position));
}

void TUpDown::step(int delta)
{
    // With the edit showing " 42 " and a range of 0..100, step(1) reads 42 and writes 43. A shown
    // 250 is first clamped to 100; adding 1 gives 101, and setPosition brings that back to 100.
    // Text that is not a number leaves the stored position as it was.
    if (m_associate) {
        bool ok = false;
        const int shown = m_associate->text().trimmed().toInt(&ok);
        if (ok)
            m_position = std::clamp(shown, m_minimum, m_maximum);
    }
    setPosition(m_position + delta);
}

bool TUpDown::eventFilter(QObject *watched, QEvent *event)
{
    // A disabled spin does not react. Returning true consumes Up and Down, so the edit does not
    // also handle them.
    if (watched == m_associate && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::resizeEvent(QResizeEvent *)
{
    // The odd pixel goes to the lower arrow. At a height of 21 the up arrow is 10 tall and the
    // down arrow 11, starting at y 10. raise() keeps the frame above both buttons.
    const int upper = height() / 2;
    m_up->setGeometry(0, 0, width(), upper);
    m_down->setGeometry(0, upper, width(), height() - upper);
    m_focusFrame->setGeometry(rect());
    m_focusFrame->raise();
}

void TUpDown::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        step(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TUpDown::focusInEvent(QFocusEvent *event)
{
    m_focusFrame->show();
    QWidget::focusInEvent(event);
}

void TUpDown::focusOutEvent(QFocusEvent *event)
{
    m_focusFrame->hide();
    QWidget::focusOutEvent(event);
}

} // namespace vetrama
