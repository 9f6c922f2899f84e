#include "ui/widgets/FocusFrame.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace vetrama {

namespace {

// Lies over the whole control, transparent for the mouse, and paints after
// it whenever the control repaints (as it does when it gains or loses the
// focus).
class FocusFrameOverlay final : public QWidget
{
public:
    FocusFrameOverlay(QWidget &control, int inset)
        : QWidget(&control)
        , m_control(control)
        , m_inset(inset)
    {
        setObjectName(QStringLiteral("FocusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(control.rect());
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_control && event->type() == QEvent::Resize)
            setGeometry(m_control.rect());
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        if (!m_control.hasFocus() || !m_control.window()->testAttribute(Qt::WA_KeyboardFocusChange))
            return;
        QPainter painter(this);
        QPen pen(m_control.palette().color(QPalette::ButtonText), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(m_inset, m_inset, -m_inset - 1, -m_inset - 1));
    }

private:
    QWidget &m_control;
    int m_inset;
};

} // namespace

void ShowFocusFrame(QWidget &control, int inset)
{
    new FocusFrameOverlay(control, inset);
}

} // namespace vetrama
