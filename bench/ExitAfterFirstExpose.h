#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

// Installed on a yardstick's window: leaves the event loop once the window
// has been exposed, as the program does with VETRAMA_EXIT_AFTER_SHOW set.
class ExitAfterFirstExpose final : public QObject
{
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
