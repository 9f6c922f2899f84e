// A second start-up yardstick: an empty QWidget of the main window's size.
#include "ui/app/ExitAfterFirstExpose.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(589, 460);
    window.show();
    window.windowHandle()->installEventFilter(new vetrama::ExitAfterFirstExpose(&window));
    return app.exec();
}
