// The start-up yardstick for the program: a bare QMainWindow of the main
// window's size with a menu bar, a tool bar, a text pane and a status bar.
#include "ui/app/ExitAfterFirstExpose.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"));
    file->addAction(QStringLiteral("&Quit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    QToolBar *tools = window.addToolBar(QStringLiteral("tools"));
    tools->addAction(QStringLiteral("Open"));
    auto *pane = new QTextEdit(&window);
    pane->setReadOnly(true);
    pane->setPlainText(QStringLiteral("text"));
    window.setCentralWidget(pane);
    window.statusBar()->showMessage(QStringLiteral("ready"));
    window.resize(589, 460);
    window.show();
    window.windowHandle()->installEventFilter(new vetrama::ExitAfterFirstExpose(&window));
    return app.exec();
}
