#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace vetrama {

// For start-up measurements only: installed on a window, leaves the event
// loop as soon as the window has been exposed and painted, without closing
// any window (so no settings are written). The program installs it with
// VETRAMA_EXIT_AFTER_SHOW set, the yardsticks in bench/ always.
class ExitAfterFirstExpose final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose)
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        return false;
    }
};

} // namespace vetrama
