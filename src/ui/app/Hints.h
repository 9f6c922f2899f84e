#pragma once

#include <QObject>
#include <QString>

class QAction;
class QStatusBar;
class QWidget;

namespace vetrama {

// A hint is a short part, "|", and a long part; without the bar it is both.
// Tooltips show the short part, the status bar the long part.
struct Hint
{
    QString shortPart;
    QString longPart;
};

[[nodiscard]] Hint SplitHint(const QString &hint);

enum class Tooltip {
    Shown,
    Hidden,
};

// The long part becomes the widget's status tip; the short part its tooltip
// when tooltip is Shown.
void SetHint(QWidget &widget, const QString &hint, Tooltip tooltip);
void SetHint(QAction &action, const QString &hint);

// Keeps the long hint of the control under the mouse in a status bar: that
// of the control itself or of the nearest enclosing control that has one,
// empty if none. Menu items report their own hints through Qt's status tips.
class HintTracker final : public QObject
{
    Q_OBJECT

public:
    HintTracker(QWidget &window, QStatusBar &statusBar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showHintOf(QWidget &widget);

    QWidget &m_window;
    QStatusBar &m_statusBar;
};

} // namespace vetrama
