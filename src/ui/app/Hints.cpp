#include "ui/app/Hints.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QEvent>
#include <QStatusBar>
#include <QWidget>

namespace vetrama {

Hint SplitHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {hint, hint};
    return {hint.left(bar), hint.mid(bar + 1)};
}

void SetHint(QWidget &widget, const QString &hint, Tooltip tooltip)
{
    const Hint parts = SplitHint(hint);
    widget.setStatusTip(parts.longPart);
    widget.setToolTip(tooltip == Tooltip::Shown ? parts.shortPart : QString());
    // A reader says the hint after the control's name, where it adds to it.
    if (parts.longPart != parts.shortPart || tooltip == Tooltip::Hidden)
        widget.setAccessibleDescription(parts.longPart);
}

void SetHint(QAction &action, const QString &hint)
{
    const Hint parts = SplitHint(hint);
    action.setToolTip(parts.shortPart);
    action.setStatusTip(parts.longPart);
}

HintTracker::HintTracker(QWidget &window, QStatusBar &statusBar)
    : QObject(&window)
    , m_window(window)
    , m_statusBar(statusBar)
{
    qApp->installEventFilter(this);
}

bool HintTracker::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Enter && type != QEvent::Show) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (type == QEvent::Show) {
        // A window that appears under the mouse shows the hint of the control
        // there in its first painting: the Enter that follows finds it shown
        // and the window is not painted again.
        if (widget != &m_window)
            return false;
        const QPoint at = m_window.mapFromGlobal(QCursor::pos());
        if (!m_window.rect().contains(at))
            return false;
        QWidget *under = m_window.childAt(at);
        showHintOf(under ? *under : m_window);
        return false;
    }
    if (widget->window() != &m_window)
        return false;
    // The mouse enters a control's parents first, from the window down: one
    // that has the control really under the mouse inside it leaves the
    // status bar to that control, which is entered next.
    const QWidget *under
        = QApplication::widgetAt(static_cast<const QEnterEvent *>(event)->globalPosition().toPoint());
    if (under && under != widget && widget->isAncestorOf(under))
        return false;
    showHintOf(*widget);
    return false;
}

void HintTracker::showHintOf(QWidget &widget)
{
    QString hint;
    for (QWidget *w = &widget; w && hint.isEmpty(); w = w->isWindow() ? nullptr : w->parentWidget())
        hint = w->statusTip();
    if (hint != m_statusBar.currentMessage())
        m_statusBar.showMessage(hint);
}

} // namespace vetrama
