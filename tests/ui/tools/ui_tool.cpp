// Measurements and screenshots of the real windows, for people to look at;
// nothing here is a test.
//
//   vetrama-ui-tool latency RUNS   time from a click on "Решить" to the log
//                                  and the tree painted, median of RUNS
//   vetrama-ui-tool snapshot DIR   main.png after a solve, menu.png and editor.png,
//                                  grabbed from the screen (run under Xvfb)
#include "support/ScriptedDialogs.h"
#include "ui/app/Application.h"
#include "ui/widgets/CostGrid.h"
#include "ui/windows/Main.h"
#include "ui/windows/NewTask.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vetrama;
using vetrama::test::ScriptedDialogs;

namespace {

const char *const FourCities[4][4] = {
    {"", "8", "2", "3"},
    {"5", "", "2", "2"},
    {"2", "3", "", "4"},
    {"7", "7", "3", ""},
};

void typeFourCities(TTaskForm &editor)
{
    auto *grid = editor.findChild<TCostGrid *>(QStringLiteral("Costs"));
    auto *cities = editor.findChild<QLineEdit *>(QStringLiteral("nCities"));
    cities->setText(QStringLiteral("4"));
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (r == c)
                continue;
            const QModelIndex index = grid->model()->index(r, c);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
            if (auto *line = qobject_cast<QLineEdit *>(grid->indexWidget(index))) {
                line->selectAll();
                QTest::keyClicks(line, QString::fromLatin1(FourCities[r][c]));
            }
        }
    }
}

QPushButton *solveButton(TTaskForm &editor)
{
    return editor.findChild<QPushButton *>(QStringLiteral("bbOK"));
}

int latency(int runs)
{
    AppState state;
    ScriptedDialogs dialogs;
    ProgramWindows windows(state, dialogs);
    TMainForm &main = windows.mainForm();
    main.show();
    QTest::qWait(200);

    std::vector<double> millis;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        dialogs.modalScripts.push_back([&](QDialog &) {
            if (run == 0)
                typeFourCities(windows.taskForm());
            timer.start();
            QTest::mouseClick(solveButton(windows.taskForm()), Qt::LeftButton);
        });
        main.mmTaskClick();
        // Paint the panes now rather than at the next turn of the event loop.
        main.repaint();
        millis.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
    }
    std::sort(millis.begin(), millis.end());
    std::printf("solve shown: median %.2f ms, min %.2f ms, max %.2f ms over %d runs (%zu log lines)\n",
                millis[millis.size() / 2], millis.front(), millis.back(), runs, state.log.lines.size());
    return 0;
}

bool grab(const QWidget &window, const QString &path)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen->grabWindow(0, window.frameGeometry().x(), window.frameGeometry().y(),
                                            window.frameGeometry().width(), window.frameGeometry().height());
    return shot.save(path);
}

int snapshot(const QString &folder)
{
    QDir().mkpath(folder);
    AppState state;
    SeedFromClock(state.random);
    ScriptedDialogs dialogs;
    ProgramWindows windows(state, dialogs);
    TMainForm &main = windows.mainForm();
    main.show();
    QTest::qWait(300);
    dialogs.modalScripts.push_back([&](QDialog &) {
        typeFourCities(windows.taskForm());
        QTest::mouseClick(solveButton(windows.taskForm()), Qt::LeftButton);
    });
    main.mmTaskClick();
    QTest::qWait(300);
    bool saved = grab(main, QDir(folder).filePath(QStringLiteral("main.png")));

    // The File menu, opened under its title.
    if (auto *file = main.findChild<QMenu *>(QStringLiteral("mmFile"))) {
        file->popup(main.mapToGlobal(QPoint(0, main.menuBar()->height())));
        QTest::qWait(300);
        saved = grab(*file, QDir(folder).filePath(QStringLiteral("menu.png"))) && saved;
        file->hide();
    }

    dialogs.modalScripts.push_back([&](QDialog &dialog) {
        QTest::qWait(300);
        saved = grab(dialog, QDir(folder).filePath(QStringLiteral("editor.png"))) && saved;
    });
    main.mmTaskClick();
    std::printf("%s\n", saved ? "saved main.png, menu.png and editor.png" : "could not save the screenshots");
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("latency"))
        return latency(std::max(1, args[2].toInt()));
    if (args.size() == 3 && args[1] == QLatin1String("snapshot"))
        return snapshot(args[2]);
    std::fprintf(stderr, "usage: vetrama-ui-tool latency RUNS | snapshot DIR\n");
    return 2;
}
