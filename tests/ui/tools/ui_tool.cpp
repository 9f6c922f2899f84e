// Measurements and screenshots of the real windows, for people to look at;
// nothing here is a test.
//
//   vetrama-ui-tool latency RUNS [TASK]
//                                  time from a click on "Решить" to the log
//                                  and the tree painted, median of RUNS; TASK
//                                  is a task text as vetrama-solve reads it
//                                  (a four-city task by default)
//   vetrama-ui-tool continue-latency RUNS [TASK]
//                                  time from F9 to the log and the search-tree
//                                  window painted, after each solve
//   vetrama-ui-tool snapshot DIR   main.png after a solve, menu.png, replay.png (step 1),
//                                  check.png (the question before step 1) and
//                                  check-beside.png (it beside the log), classset.png,
//                                  props.png and editor.png,
//                                  grabbed from the screen (run under Xvfb)
//   vetrama-ui-tool continued FILE [TASK]
//                                  the main window after a task's iterations were
//                                  continued to its proved optimum (the README's
//                                  picture; TASK as for latency), grabbed from the
//                                  screen (run under Xvfb)
//   vetrama-ui-tool check DIR      the question "Проверь себя" asks, for a 5-city task
//                                  with every kind of question chosen: check-N.png
//                                  for each question before step 1, and
//                                  check-branch.png before the first table of a
//                                  continued branch (run under Xvfb, with
//                                  QT_SCALE_FACTOR=2 for a dense screen)
//   vetrama-ui-tool tree DIR       the search-tree window, empty and showing the
//                                  largest tree of a seeded scan of 5-city tasks,
//                                  as the window paints itself (any platform;
//                                  QT_SCALE_FACTOR=2 for a dense screen)
//   vetrama-ui-tool windows DIR    help.png (the help window with its find bar),
//                                  font.png (the print font's dialog) and
//                                  editor-5.png, editor-10.png (the task editor at
//                                  5 and 10 cities, filled at random), grabbed from
//                                  the screen (run under Xvfb)
//
// Any command takes --lang ru|en first: the windows speak that language
// (Russian, the sources' own, by default); and then --font PIXELS: the
// desktop's font is that many pixels high (Qt's default is 12).
#include "support/ScriptedDialogs.h"

#include "render/Language.h"
#include "ui/app/Application.h"
#include "ui/widgets/CostGrid.h"
#include "ui/windows/HelpWindow.h"
#include "ui/windows/MainForm.h"
#include "ui/windows/PrintFontDialog.h"
#include "ui/windows/SearchTreeForm.h"
#include "ui/windows/TaskForm.h"

#include "core/NumberText.h"
#include "core/Search.h"
#include "core/TextTask.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <random>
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

using Task = const char *const[4][4];

// Its first descent does not prove its tour: the continuation has work.
const char *const NotProved[4][4] = {
    {"", "6", "1", "7"},
    {"3", "", "1", "6"},
    {"8", "6", "", "6"},
    {"5", "8", "1", ""},
};

QString textOf(const char *text)
{
    return QString::fromLatin1(text);
}

QString textOf(const QString &text)
{
    return text;
}

// Types a task of n cities into the editor's grid, cell by cell, as a
// user does; cell(r, c) gives the text of row r, column c (from 0).
template<typename Cell>
void typeTask(TTaskForm &editor, int n, Cell cell)
{
    auto *grid = editor.findChild<TCostGrid *>(QStringLiteral("Costs"));
    editor.findChild<QLineEdit *>(QStringLiteral("nCities"))->setText(QString::number(n));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (r == c)
                continue;
            const QModelIndex index = grid->model()->index(r, c);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
            if (auto *line = qobject_cast<QLineEdit *>(grid->indexWidget(index))) {
                line->selectAll();
                QTest::keyClicks(line, textOf(cell(r, c)));
            }
        }
    }
}

void typeFourCities(TTaskForm &editor, Task &task = FourCities)
{
    typeTask(editor, 4, [&](int r, int c) { return task[r][c]; });
}

QPushButton *solveButton(TTaskForm &editor)
{
    return editor.findChild<QPushButton *>(QStringLiteral("bbOK"));
}

// A task's cells as typed, row by row.
using Rows = std::vector<std::vector<QString>>;

Rows rowsOf(Task &task)
{
    Rows rows(4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            rows[r].push_back(QString::fromLatin1(task[r][c]));
    return rows;
}

// The task of a text file as vetrama-solve reads it, or fallback when no
// file is named; empty when the file cannot be read or is no task.
Rows rowsOf(const QString &file, Task &fallback)
{
    if (file.isEmpty())
        return rowsOf(fallback);
    QFile text(file);
    if (!text.open(QIODevice::ReadOnly))
        return {};
    const auto parsed = ParseTextTask(text.readAll().toStdString());
    const ProblemState *task = parsed.value();
    if (!task)
        return {};
    Rows rows(task->CityCount);
    for (int r = 1; r <= task->CityCount; ++r)
        for (int c = 1; c <= task->CityCount; ++c)
            rows[r - 1].push_back(r == c ? QString()
                                         : QString::fromStdString(
                                             FormatNumber(task->SavedCostMatrix(r, c), NumberFormat{"."})));
    return rows;
}

// Solves the task runs times through the editor (the first run types it)
// and prints the spread of what measure returns after each solve: the
// milliseconds from the timer's last start to what it waited for.
template<typename Measure>
int timeSolves(const char *what, int runs, const Rows &task, Measure measure)
{
    if (task.empty()) {
        std::fprintf(stderr, "vetrama-ui-tool: the task cannot be read\n");
        return 1;
    }
    AppState state;
    ScriptedDialogs dialogs;
    ProgramWindows windows(state, dialogs);
    TMainForm &main = windows.mainForm();
    main.show();
    QTest::qWait(200);

    std::vector<double> millis;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        dialogs.modalScripts.push_back([&, run](QDialog &) {
            if (run == 0)
                typeTask(windows.taskForm(), int(task.size()),
                         [&](int r, int c) { return task[std::size_t(r)][std::size_t(c)]; });
            timer.start();
            QTest::mouseClick(solveButton(windows.taskForm()), Qt::LeftButton);
        });
        main.mmTaskClick();
        millis.push_back(measure(main, timer));
        QCoreApplication::processEvents();
    }
    std::sort(millis.begin(), millis.end());
    std::printf("%s: median %.2f ms, min %.2f ms, max %.2f ms over %d runs (%zu log lines)\n", what,
                millis[millis.size() / 2], millis.front(), millis.back(), runs, state.log.lines.size());
    return 0;
}

double elapsedMillis(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

int latency(int runs, const QString &file)
{
    return timeSolves("solve shown", runs, rowsOf(file, FourCities),
                      [](TMainForm &main, QElapsedTimer &timer) {
                          // Paint the panes now rather than at the next turn of the event loop.
                          main.repaint();
                          return elapsedMillis(timer);
                      });
}

// From F9 to the log and the search-tree window painted, after a solve of
// a task whose tour is not proved.
int continueLatency(int runs, const QString &file)
{
    return timeSolves("continuation shown", runs, rowsOf(file, NotProved),
                      [](TMainForm &main, QElapsedTimer &timer) {
                          main.repaint();
                          QCoreApplication::processEvents();
                          timer.start();
                          QTest::keyClick(&main, Qt::Key_F9);
                          main.repaint();
                          if (auto *tree = main.findChild<TSearchTreeForm *>())
                              tree->repaint();
                          return elapsedMillis(timer);
                      });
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

    // The replay at step 1, and the question "Проверь себя" asks before it.
    const auto trigger = [&](const char *name) {
        if (auto *command = main.findChild<QAction *>(QLatin1String(name)))
            command->trigger();
    };
    trigger("mmFirstStep");
    trigger("mmNextStep");
    QTest::qWait(300);
    saved = grab(main, QDir(folder).filePath(QStringLiteral("replay.png"))) && saved;
    dialogs.modalScripts.push_back([&](QDialog &dialog) {
        QTest::qWait(300);
        saved = grab(dialog, QDir(folder).filePath(QStringLiteral("check.png"))) && saved;
        // And where it stands: beside the log, over the picture.
        const QRect both = main.frameGeometry().united(dialog.frameGeometry());
        saved = QGuiApplication::primaryScreen()
                    ->grabWindow(0, both.x(), both.y(), both.width(), both.height())
                    .save(QDir(folder).filePath(QStringLiteral("check-beside.png")))
                && saved;
    });
    trigger("mmCheckYourself");
    trigger("mmNextStep");
    trigger("mmCheckYourself");
    trigger("mmLastStep");

    // The class set's dialog.
    dialogs.modalScripts.push_back([&](QDialog &dialog) {
        QTest::qWait(300);
        saved = grab(dialog, QDir(folder).filePath(QStringLiteral("classset.png"))) && saved;
    });
    trigger("mmClassSet");

    // The parameters dialog.
    dialogs.modalScripts.push_back([&](QDialog &dialog) {
        QTest::qWait(300);
        saved = grab(dialog, QDir(folder).filePath(QStringLiteral("props.png"))) && saved;
    });
    trigger("mmParameters");

    dialogs.modalScripts.push_back([&](QDialog &dialog) {
        QTest::qWait(300);
        saved = grab(dialog, QDir(folder).filePath(QStringLiteral("editor.png"))) && saved;
    });
    main.mmTaskClick();
    std::printf("%s\n", saved ? "saved main.png, menu.png, replay.png, check.png, classset.png, props.png "
                                "and editor.png"
                              : "could not save the screenshots");
    return saved ? 0 : 1;
}

int continuedSolve(const QString &file, const QString &taskFile)
{
    const Rows task = rowsOf(taskFile, NotProved);
    if (task.empty()) {
        std::fprintf(stderr, "vetrama-ui-tool: the task cannot be read\n");
        return 1;
    }
    AppState state;
    ScriptedDialogs dialogs;
    ProgramWindows windows(state, dialogs);
    TMainForm &main = windows.mainForm();
    main.show();
    QTest::qWait(300);
    dialogs.modalScripts.push_back([&](QDialog &) {
        typeTask(windows.taskForm(), int(task.size()),
                 [&](int r, int c) { return task[std::size_t(r)][std::size_t(c)]; });
        QTest::mouseClick(solveButton(windows.taskForm()), Qt::LeftButton);
    });
    main.mmTaskClick();
    if (auto *command = main.findChild<QAction *>(QStringLiteral("mmContinue")))
        command->trigger();
    main.raise();
    main.activateWindow();
    QTest::qWait(300);
    const bool saved = grab(main, file);
    std::printf("%s\n", saved ? "saved the main window after a continued solve" : "could not save it");
    return saved ? 0 : 1;
}

// Five cities whose first descent is not proved.
const char *const FiveCities[5][5] = {
    {"", "2", "2", "3", "1"}, {"3", "", "4", "5", "2"}, {"6", "3", "", "6", "1"},
    {"2", "8", "7", "", "4"}, {"3", "5", "3", "6", ""},
};

int checkDialog(const QString &folder)
{
    QDir().mkpath(folder);
    AppState state;
    ScriptedDialogs dialogs;
    ProgramWindows windows(state, dialogs);
    TMainForm &main = windows.mainForm();
    main.show();
    QTest::qWait(300);
    dialogs.modalScripts.push_back([&](QDialog &) {
        TTaskForm &editor = windows.taskForm();
        typeTask(editor, 5, [](int r, int c) { return FiveCities[r][c]; });
        QTest::mouseClick(solveButton(editor), Qt::LeftButton);
    });
    main.mmTaskClick();
    const auto trigger = [&](const char *name) {
        if (auto *command = main.findChild<QAction *>(QLatin1String(name)))
            command->trigger();
    };
    bool saved = true;
    trigger("mmCheckYourself");
    // Every kind chosen; each question shot as it stands, then skipped.
    dialogs.modalScripts.push_back([&](QDialog &dialog) {
        for (auto *box : dialog.findChildren<QCheckBox *>())
            box->setChecked(true);
        for (int n = 1; dialog.isVisible() && n <= 4; ++n) {
            QTest::qWait(300);
            saved = grab(dialog, QDir(folder).filePath(QStringLiteral("check-%1.png").arg(n))) && saved;
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbSkip")), Qt::LeftButton);
        }
    });
    trigger("mmNextStep");
    const int firstDescent = main.session().recording()->lastStep();
    while (main.replay().shownStep() < firstDescent) {
        dialogs.modalScripts.push_back([](QDialog &dialog) { dialog.accept(); });
        trigger("mmNextStep");
    }
    trigger("mmContinue");
    dialogs.modalScripts.push_back([&](QDialog &dialog) {
        QTest::qWait(300);
        saved = grab(dialog, QDir(folder).filePath(QStringLiteral("check-branch.png"))) && saved;
        const QRect both = main.frameGeometry().united(dialog.frameGeometry());
        saved = QGuiApplication::primaryScreen()
                    ->grabWindow(0, both.x(), both.y(), both.width(), both.height())
                    .save(QDir(folder).filePath(QStringLiteral("check-branch-beside.png")))
                && saved;
        dialog.reject();
    });
    trigger("mmNextStep");
    std::printf("%s\n", saved ? "saved check-1..4.png, check-branch.png and check-branch-beside.png"
                              : "could not save the screenshots");
    return saved ? 0 : 1;
}

// Of 2,000 seeded random 5-city tasks with costs 1..10, the one whose whole
// search has the most nodes.
SearchOutcome largestFiveCitySearch()
{
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> cost(1, 10);
    NumberLabels labels;
    SearchOutcome largest;
    for (int k = 0; k < 2000; ++k) {
        ProblemState task;
        task.CityCount = 5;
        for (int i = 1; i <= 5; ++i)
            for (int j = 1; j <= 5; ++j)
                task.CostMatrix(i, j) = i == j ? InfinityCost : cost(random);
        task.SavedCostMatrix = task.CostMatrix;
        SearchOutcome search = SearchTask(task, labels);
        if (search.tree.size() > largest.tree.size())
            largest = std::move(search);
    }
    return largest;
}

int treeWindow(const QString &folder)
{
    QDir().mkpath(folder);
    ScriptedDialogs dialogs;
    TSearchTreeForm window(dialogs);
    window.present();
    QTest::qWait(300);
    bool saved = window.grab().save(QDir(folder).filePath(QStringLiteral("tree-empty.png")));

    const SearchOutcome search = largestFiveCitySearch();
    window.showSearch(search, {}, QStringLiteral("Задание № 1"));
    QTest::qWait(300);
    saved = window.grab().save(QDir(folder).filePath(QStringLiteral("tree.png"))) && saved;
    window.findChild<QAction *>(QStringLiteral("mmZoomActual"))->trigger();
    window.findChild<QAction *>(QStringLiteral("mmZoomIn"))->trigger();
    QTest::qWait(300);
    saved = window.grab().save(QDir(folder).filePath(QStringLiteral("tree-125.png"))) && saved;
    std::printf("%s (%zu nodes, %d branches)\n",
                saved ? "saved tree-empty.png, tree.png and tree-125.png" : "could not save the screenshots",
                search.tree.size(), search.branches);
    return saved ? 0 : 1;
}

int otherWindows(const QString &folder)
{
    QDir().mkpath(folder);
    HelpWindowViewer help;
    help.showContents();
    HelpWindow *window = help.window();
    bool saved = window != nullptr;
    if (window) {
        window->resize(700, 500);
        if (auto *find = window->findChild<QAction *>(QStringLiteral("helpFind")))
            find->trigger();
        if (auto *text = window->findChild<QLineEdit *>(QStringLiteral("helpFindText"))) {
            QTest::keyClicks(text, QStringLiteral("zzqqxx"));
            QTest::keyClick(text, Qt::Key_Return);
        }
        QTest::qWait(300);
        saved = grab(*window, QDir(folder).filePath(QStringLiteral("help.png")));
        window->close();
    }
    PrintFontDialog font(FontSpec{"Liberation Mono", -12, 0, 0});
    font.show();
    QTest::qWait(300);
    saved = grab(font, QDir(folder).filePath(QStringLiteral("font.png"))) && saved;
    font.close();

    AppState state;
    state.random.seed(2024);
    ScriptedDialogs dialogs;
    TTaskForm editor(nullptr, state.problem, state.settings, state.random, dialogs, state.recentTasks);
    editor.show();
    // Grown to ten cities, the window would reach past a small screen's edge.
    editor.move(0, 0);
    for (int cities : {ClassicMaxCities, MaxCities}) {
        editor.findChild<QLineEdit *>(QStringLiteral("nCities"))->setText(QString::number(cities));
        QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("RandomBtn")), Qt::LeftButton);
        QTest::qWait(300);
        saved = grab(editor, QDir(folder).filePath(QStringLiteral("editor-%1.png").arg(cities))) && saved;
    }
    std::printf("%s\n", saved ? "saved help.png, font.png, editor-5.png and editor-10.png"
                              : "could not save the screenshots");
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--lang")) {
        const Language language = args[2] == QLatin1String("en") ? Language::English : Language::Russian;
        (void) InstallTranslations(app, language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        args.remove(1, 2);
    }
    if (args.size() >= 3 && args[1] == QLatin1String("--font")) {
        QFont desktop = QApplication::font();
        desktop.setPixelSize(std::max(1, args[2].toInt()));
        QApplication::setFont(desktop);
        args.remove(1, 2);
    }
    if ((args.size() == 3 || args.size() == 4) && args[1] == QLatin1String("latency"))
        return latency(std::max(1, args[2].toInt()), args.value(3));
    if ((args.size() == 3 || args.size() == 4) && args[1] == QLatin1String("continue-latency"))
        return continueLatency(std::max(1, args[2].toInt()), args.value(3));
    if (args.size() == 3 && args[1] == QLatin1String("snapshot"))
        return snapshot(args[2]);
    if ((args.size() == 3 || args.size() == 4) && args[1] == QLatin1String("continued"))
        return continuedSolve(args[2], args.value(3));
    if (args.size() == 3 && args[1] == QLatin1String("check"))
        return checkDialog(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("tree"))
        return treeWindow(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("windows"))
        return otherWindows(args[2]);
    std::fprintf(stderr,
                 "usage: vetrama-ui-tool latency RUNS [TASK] | continue-latency RUNS [TASK] | snapshot DIR | "
                 "continued FILE [TASK] | check DIR | tree DIR | windows DIR\n"
                 "  (any of them after --lang ru|en, then --font PIXELS)\n");
    return 2;
}
