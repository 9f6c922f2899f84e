// The start-up yardstick for the program: a bare QMainWindow of the main
// window's size with a menu bar, a tool bar, a text pane and a status bar,
// its texts in the program's language (Cyrillic text is shaped with a font
// engine of its own, which any Russian program pays for). With
// --english, the same window in English.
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
    const bool english = app.arguments().contains(QStringLiteral("--english"));
    const auto text = [english](const char *russian, const char *inEnglish) {
        return english ? QString::fromUtf8(inEnglish) : QString::fromUtf8(russian);
    };
    QMainWindow window;
    window.setWindowTitle(text("Окно", "bare"));
    QMenu *file = window.menuBar()->addMenu(text("&Файл", "&File"));
    file->addAction(text("&Открыть", "&Open"));
    file->addAction(text("В&ыход", "&Quit"));
    window.menuBar()->addMenu(text("&Помощь", "&Help"))->addAction(text("&О программе", "&About"));
    QToolBar *tools = window.addToolBar(text("Инструменты", "tools"));
    tools->addAction(text("Открыть", "Open"));
    auto *pane = new QTextEdit(&window);
    pane->setReadOnly(true);
    pane->setPlainText(text("текст", "text"));
    window.setCentralWidget(pane);
    window.statusBar()->showMessage(text("Готово", "ready"));
    window.resize(589, 460);
    window.show();
    window.windowHandle()->installEventFilter(new vetrama::ExitAfterFirstExpose(&window));
    return app.exec();
}
