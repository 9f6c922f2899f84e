#include "ui/app/Hints.h"

#include <QAction>
#include <QApplication>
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
    if (event->type() != QEvent::Enter || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != &m_window)
        return false;
    QString hint;
    for (QWidget *w = widget; w && hint.isEmpty(); w = w->isWindow() ? nullptr : w->parentWidget())
        hint = w->statusTip();
    m_statusBar.showMessage(hint);
    return false;
}

} // namespace vetrama
