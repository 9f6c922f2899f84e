#include "UiFixture.h"

#include "ui/app/FormPropSaver.h"
#include "ui/app/SettingsStore.h"
#include "ui/app/TaskFiles.h"

#include "io/TaskFile.h"

#include <QDropEvent>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>

#include <sys/stat.h>

using namespace vetrama;
using vetrama::test::ScriptedDialogs;

namespace {

// A task file of count cities whose cell (r, c) costs 10 r + c + base.
QByteArray taskFileBytes(std::uint8_t count, int base = 0)
{
    ProblemState problem;
    problem.CityCount = count;
    for (int r = 1; r <= MaxCities; ++r)
        for (int c = 1; c <= MaxCities; ++c)
            problem.CostMatrix(r, c) = r == c ? InfinityCost : 10 * r + c + base;
    const auto bytes = WriteTaskFile(problem);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// A task file of count cities, 3 to MaxCities, in the record its size
// takes, keeping variant 9: cell (r, c) costs 10 r + c.
QByteArray anySizeTaskFile(int count)
{
    ProblemState problem;
    problem.CityCount = std::uint8_t(count);
    for (int r = 1; r <= MaxCities; ++r)
        for (int c = 1; c <= MaxCities; ++c)
            problem.CostMatrix(r, c) = r == c ? InfinityCost : 10 * r + c;
    const auto bytes = WriteTaskFile(problem, 9);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// The files the tests open: a good 4-city task, one with its signature
// turned round, one that does not exist, and a FIFO that nothing writes
// (opening it to read the usual way would wait for good).
struct TaskFiles
{
    QTemporaryDir dir;
    QString good = dir.filePath(QStringLiteral("good.vtq"));
    QString refused = dir.filePath(QStringLiteral("refused.vtq"));
    QString missing = dir.filePath(QStringLiteral("missing.vtq"));
    QString fifo = dir.filePath(QStringLiteral("fifo.vtq"));

    TaskFiles()
    {
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0);
        writeFile(good, taskFileBytes(4));
        QByteArray bad = taskFileBytes(4);
        std::swap(bad[0], bad[1]);
        writeFile(refused, bad);
    }

    QString byName(const QString &name) const
    {
        if (name == QLatin1String("fifo"))
            return fifo;
        return name == QLatin1String("good") ? good : name == QLatin1String("refused") ? refused : missing;
    }
};

struct Shown
{
    QString caption;
    QString text;
    bool operator==(const Shown &) const = default;
};

QList<Shown> shownMessages(const ScriptedDialogs &dialogs)
{
    QList<Shown> shown;
    for (const auto &message : dialogs.messages)
        shown.append({message.caption, message.text});
    return shown;
}

// What the load button shows for the file.
QList<Shown> loadButtonMessages(const QString &path)
{
    UiFixture ui;
    ui.dialogs.fileAnswers = {path};
    ui.runTaskCommand(
        [&](QDialog &) { QTest::mouseClick(ui.find<QWidget>(ui.editor(), "tbLoad"), Qt::LeftButton); });
    return shownMessages(ui.dialogs);
}

// Checks the editor shows the good task of TaskFiles.
void checkGoodTaskShown(const UiFixture &ui)
{
    QCOMPARE(ui.edit("nCities")->text(), QStringLiteral("4"));
    const CostGridModel &cells = ui.editor().costs();
    QCOMPARE(cells.cell(3, 2), QStringLiteral("23"));
    QCOMPARE(cells.cell(1, 4), QStringLiteral("41"));
    QCOMPARE(cells.cell(4, 4), QStringLiteral("..."));
}

QStringList recentNames(const RecentTaskList &list)
{
    QStringList names;
    for (const std::string &name : list.files())
        names << QString::fromStdString(name);
    return names;
}

std::unique_ptr<QMimeData> mimeFor(const QString &kind, const QString &path)
{
    auto data = std::make_unique<QMimeData>();
    if (kind == QLatin1String("text"))
        data->setText(path);
    else if (kind == QLatin1String("web"))
        data->setUrls({QUrl(QStringLiteral("https://example.org/task.vtq"))});
    else
        data->setUrls({QUrl::fromLocalFile(path)});
    return data;
}

// Drags the data over the window and drops it, as the window system
// would; true when the window took the drag.
bool dragAndDrop(QWidget &window, const QMimeData &data)
{
    const QPoint at = window.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

} // namespace

class TaskFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    void commandLine_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("good") << "good";
        QTest::newRow("refused") << "refused";
        QTest::newRow("missing") << "missing";
        QTest::newRow("FIFO") << "fifo";
    }

    // "Vetrama FILE" opens the main window and the editor with the task
    // loaded; a refused file shows the load button's messages and leaves
    // the main window alone.
    void commandLine()
    {
        QFETCH(QString, file);
        const TaskFiles files;
        const QString path = files.byName(file);
        UiFixture ui;
        ui.main().show();
        bool shown = false;
        ui.dialogs.modalScripts.push_back([&](QDialog &dialog) {
            shown = true;
            QCOMPARE(&dialog, static_cast<QDialog *>(&ui.editor()));
            checkGoodTaskShown(ui);
            ui.click("bbOK");
        });
        // Options Qt leaves in the arguments (-reverse) do not count.
        OpenTaskFileArgument(ui.main(), {QStringLiteral("Vetrama"), QStringLiteral("-reverse"), path});
        QTRY_VERIFY(shown || !ui.dialogs.messages.empty());
        QVERIFY(ui.main().isVisible());
        if (file == QLatin1String("good")) {
            QVERIFY(ui.dialogs.messages.empty());
            // Solved as if the user had loaded it and pressed the solve button.
            QCOMPARE(ui.state.problem.SavedCostMatrix(2, 3), 23.0);
            QVERIFY(!ui.state.log.lines.empty());
            QCOMPARE(recentNames(ui.state.recentTasks), QStringList{path});
        } else {
            QVERIFY(!shown);
            QCOMPARE(shownMessages(ui.dialogs), loadButtonMessages(path));
            if (file == QLatin1String("fifo")) {
                const QList<Shown> refused{
                    {QStringLiteral("Vetrama"),
                     QStringLiteral("Не удалось открыть файл %1: это не обычный файл.").arg(path)}};
                QCOMPARE(shownMessages(ui.dialogs), refused);
            }
            QVERIFY(ui.state.recentTasks.files().empty());
        }
    }

    // A class set's task file opened as "Vetrama FILE" or dropped on the
    // main window is solved as the variant it keeps: the log's headings
    // and the printout say "Задание № 11".
    void openedFileKeepsItsVariant_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("command line") << false;
        QTest::newRow("dropped on the main window") << true;
    }

    void openedFileKeepsItsVariant()
    {
        QFETCH(bool, dropped);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Задание_011.vtq"));
        ProblemState problem;
        problem.CityCount = 4;
        for (int r = 1; r <= MaxCities; ++r)
            for (int c = 1; c <= MaxCities; ++c)
                problem.CostMatrix(r, c) = r == c ? InfinityCost : 10 * r + c;
        const auto bytes = WriteTaskFile(problem, 11);
        writeFile(path, QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));

        UiFixture ui;
        ui.main().show();
        bool shown = false;
        ui.dialogs.modalScripts.push_back([&](QDialog &) {
            shown = true;
            QCOMPARE(ui.edit("nVariant")->text(), QStringLiteral("11"));
            checkGoodTaskShown(ui);
            ui.click("bbOK");
        });
        if (dropped)
            QVERIFY(dragAndDrop(ui.main(), *mimeFor(QStringLiteral("file"), path)));
        else
            OpenTaskFileArgument(ui.main(), {QStringLiteral("Vetrama"), path});
        QTRY_VERIFY(shown || !ui.dialogs.messages.empty());
        QVERIFY2(ui.dialogs.messages.empty(), qPrintable(ui.dialogs.messageTexts()));
        QCOMPARE(QString::fromStdString(ui.state.log.lines.at(0)), QStringLiteral(" Задание № 11"));
        QVERIFY(std::find(ui.state.log.lines.begin(), ui.state.log.lines.end(), " Решение задания № 11")
                != ui.state.log.lines.end());
    }

    void drops_data()
    {
        QTest::addColumn<bool>("onEditor"); // dropped on the open editor, or on the main window
        QTest::addColumn<QString>("kind");  // "file", "text" or "web"
        QTest::addColumn<QString>("file");
        for (const bool onEditor : {false, true}) {
            const char *where = onEditor ? "editor: " : "main window: ";
            QTest::addRow("%sgood file", where) << onEditor << "file"
                                                << "good";
            QTest::addRow("%srefused file", where) << onEditor << "file"
                                                   << "refused";
            QTest::addRow("%smissing file", where) << onEditor << "file"
                                                   << "missing";
            QTest::addRow("%sFIFO", where) << onEditor << "file"
                                           << "fifo";
            QTest::addRow("%stext", where) << onEditor << "text"
                                           << "good";
            QTest::addRow("%sweb address", where) << onEditor << "web"
                                                  << "good";
        }
    }

    // A task file dropped on either window is loaded as by the load button;
    // anything else is not taken.
    void drops()
    {
        QFETCH(bool, onEditor);
        QFETCH(QString, kind);
        QFETCH(QString, file);
        const TaskFiles files;
        const QString path = files.byName(file);
        const bool aFile = kind == QLatin1String("file");
        const bool good = aFile && file == QLatin1String("good");
        const std::unique_ptr<QMimeData> data = mimeFor(kind, path);

        UiFixture ui;
        ui.main().show();
        bool editorShown = false;
        const auto inEditor = [&](QDialog &dialog) {
            editorShown = true;
            if (onEditor) {
                QVERIFY(ui.typeCell(3, 2, QStringLiteral("7")));
                QCOMPARE(dragAndDrop(dialog, *data), aFile);
                QCoreApplication::processEvents();
            }
            if (good) {
                checkGoodTaskShown(ui);
            } else {
                QCOMPARE(ui.edit("nCities")->text(), QStringLiteral("5"));
                if (onEditor)
                    QCOMPARE(ui.editor().costs().cell(3, 2), QStringLiteral("7"));
            }
        };
        if (onEditor) {
            ui.runTaskCommand(inEditor);
        } else {
            ui.dialogs.modalScripts.push_back(inEditor);
            QCOMPARE(dragAndDrop(ui.main(), *data), aFile);
            QCoreApplication::processEvents();
            QCOMPARE(editorShown, good);
        }
        if (aFile && !good)
            QCOMPARE(shownMessages(ui.dialogs), loadButtonMessages(path));
        else
            QVERIFY2(ui.dialogs.messages.empty(), qPrintable(ui.dialogs.messageTexts()));
        QCOMPARE(recentNames(ui.state.recentTasks), good ? QStringList{path} : QStringList{});
    }

    void everySizeOpensAndSolves_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("way");
        for (int n = 3; n <= MaxCities; ++n)
            for (const char *way : {"command line", "dropped", "recent list"})
                QTest::addRow("%d cities, %s", n, way) << n << QString::fromLatin1(way);
    }

    // A task file of any size reaches the editor, whatever brings it, shows
    // its task in a grid and a window of its size, and is solved: the log's
    // tables have a row per city and the picture grows past five cities.
    void everySizeOpensAndSolves()
    {
        QFETCH(int, count);
        QFETCH(QString, way);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("size.vtq"));
        writeFile(path, anySizeTaskFile(count));

        UiFixture ui;
        ui.main().show();
        if (way == QLatin1String("recent list")) {
            ui.state.recentTasks.add(RecentTaskName(path));
            emit ui.editor().recentTasksChanged();
        }
        bool shown = false;
        ui.dialogs.modalScripts.push_back([&](QDialog &dialog) {
            shown = true;
            QCOMPARE(ui.edit("nCities")->text(), QString::number(count));
            QCOMPARE(ui.edit("nVariant")->text(), QStringLiteral("9"));
            const CostGridModel &cells = ui.editor().costs();
            QCOMPARE(ui.grid()->model()->columnCount(), count);
            QCOMPARE(ui.grid()->model()->rowCount(), count);
            QCOMPARE(cells.cell(count, 0), QString::number(count));
            QCOMPARE(cells.cell(1, count), QString::number(10 * count + 1));
            QCOMPARE(cells.cell(count, count - 1), QString::number(10 * (count - 1) + count));
            const int extra = std::max(0, count - 5);
            QCOMPARE(dialog.size(), QSize(408 + 46 * extra, 231 + 26 * extra));
            QCOMPARE(ui.grid()->geometry(), QRect(130, 35, 277 + 46 * extra, 156 + 26 * extra));
            ui.click("bbOK");
        });
        if (way == QLatin1String("command line"))
            OpenTaskFileArgument(ui.main(), {QStringLiteral("Vetrama"), path});
        else if (way == QLatin1String("dropped"))
            QVERIFY(dragAndDrop(ui.main(), *mimeFor(QStringLiteral("file"), path)));
        else if (auto *recent = ui.main().findChild<QAction *>(QStringLiteral("mmRecent1")))
            recent->trigger();
        else
            QFAIL("no recent task in the File menu");
        QTRY_VERIFY(shown || !ui.dialogs.messages.empty());
        QVERIFY2(ui.dialogs.messages.empty(), qPrintable(ui.dialogs.messageTexts()));

        QCOMPARE(int(ui.state.problem.CityCount), count);
        const auto &lines = ui.state.log.lines;
        QCOMPARE(QString::fromStdString(lines.at(0)), QStringLiteral(" Задание № 9"));
        // The condition's table: a row per city, five characters a cell.
        QCOMPARE(QString::fromStdString(lines.at(3 + std::size_t(count))), QString(29, QLatin1Char('-')));
        QCOMPARE(QString::fromStdString(lines.at(3)).size(), 1 + 5 * count);
        auto *picture = ui.main().findChild<QWidget *>(QStringLiteral("Graph"));
        QVERIFY(picture);
        QCOMPARE(picture->size(), QSize(300, 470 + 100 * std::max(0, count - 5)));
        QCOMPARE(recentNames(ui.state.recentTasks).first(), path);
    }

    // The last five task files loaded or saved, most recent first, in the
    // editor's load menu and the File menu; kept in the settings file with
    // every other line of it; a missing file leaves the list when chosen.
    void recentTasks()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ini = dir.filePath(QStringLiteral("Vetrama.ini"));
        writeFile(ini, "[General]\nMinimal Cost=2\n; a note\n[Other]\nKey=value\n");
        QStringList tasks;
        for (int i = 1; i <= 7; ++i) {
            tasks << dir.filePath(QStringLiteral("task%1.vtq").arg(i));
            writeFile(tasks.last(), taskFileBytes(4, i * 100));
        }
        const QString saved = dir.filePath(QStringLiteral("saved.vtq"));

        AppState state;
        ScriptedDialogs dialogs;
        const auto start = [&](std::optional<TFormPropSaver> &saver, std::optional<SettingsStore> &store) {
            saver.emplace(dir.path());
            ConfigureMainFormSaver(*saver);
            store.emplace(SettingsFiles{dir.path(), ini, ini}, *saver);
            return std::make_unique<ProgramWindows>(state, dialogs, &*store);
        };
        std::optional<TFormPropSaver> saver;
        std::optional<SettingsStore> store;
        auto windows = start(saver, store);
        auto *mmRecent = windows->mainForm().findChild<QMenu *>(QStringLiteral("mmRecent"));
        QVERIFY(mmRecent);
        QVERIFY(!mmRecent->menuAction()->isEnabled());

        // Seven loads (task 3 twice) and a save.
        for (const int i : {1, 2, 3, 4, 3, 5, 6, 7})
            dialogs.fileAnswers.push_back(tasks[i - 1]);
        dialogs.fileAnswers.push_back(saved);
        dialogs.modalScripts.push_back([&](QDialog &dialog) {
            for (int i = 0; i < 8; ++i)
                QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("tbLoad")), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("tbSave")), Qt::LeftButton);
        });
        windows->mainForm().mmTaskClick();
        QVERIFY2(dialogs.messages.empty(), qPrintable(dialogs.messageTexts()));
        const QStringList expected = {saved, tasks[6], tasks[5], tasks[4], tasks[2]};
        QCOMPARE(recentNames(state.recentTasks), expected);
        QVERIFY(mmRecent->menuAction()->isEnabled());
        const auto entries = [](QMenu &menu) {
            QStringList shown;
            for (const QAction *action : menu.actions())
                if (action->isVisible() && !action->isSeparator())
                    shown << action->text();
            return shown;
        };
        QStringList numbered;
        for (int i = 0; i < expected.size(); ++i)
            numbered << QStringLiteral("&%1 %2").arg(i + 1).arg(expected[i]);
        QCOMPARE(entries(*mmRecent), numbered);
        auto *pmRecent = windows->taskForm().findChild<QMenu *>(QStringLiteral("pmRecent"));
        QVERIFY(pmRecent);
        emit pmRecent->aboutToShow();
        QCOMPARE(entries(*pmRecent), QStringList{QStringLiteral("Недавние задачи:")} + numbered);

        // Chosen from the File menu: task 5 opens in the editor.
        dialogs.modalScripts.push_back(
            [&](QDialog &) { QCOMPARE(windows->taskForm().costs().cell(3, 2), QStringLiteral("523")); });
        windows->mainForm().findChild<QAction *>(QStringLiteral("mmRecent4"))->trigger();
        QVERIFY2(dialogs.messages.empty(), qPrintable(dialogs.messageTexts()));
        QCOMPARE(dialogs.modals.size(), std::size_t{2});
        QCOMPARE(recentNames(state.recentTasks).first(), tasks[4]);

        // A missing file: the load's message, and it leaves both lists.
        QVERIFY(QFile::remove(tasks[6]));
        windows->mainForm().findChild<QAction *>(QStringLiteral("mmRecent3"))->trigger();
        QCOMPARE(dialogs.modals.size(), std::size_t{2});
        QCOMPARE(dialogs.messages.size(), std::size_t{1});
        QCOMPARE(dialogs.messages[0].caption, QStringLiteral("Vetrama"));
        QVERIFY2(dialogs.messages[0].text.contains(tasks[6]), qPrintable(dialogs.messages[0].text));
        const QStringList left = {tasks[4], saved, tasks[5], tasks[2]};
        QCOMPARE(recentNames(state.recentTasks), left);
        QCOMPARE(mmRecent->actions().size(), 4);

        // Closing writes the list after the settings, before the placement,
        // and keeps the other lines; the next run reads it back.
        QVERIFY(windows->mainForm().close());
        QFile file(ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.startsWith(QStringLiteral("[General]\nMinimal Cost=2\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("; a note\n[Other]\nKey=value\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("[Recent]\nFile1=%1\nFile2=%2\n").arg(tasks[4], saved)),
                 qPrintable(text));
        QVERIFY2(text.indexOf(QStringLiteral("[Print]")) < text.indexOf(QStringLiteral("[Recent]"))
                     && text.indexOf(QStringLiteral("[Recent]"))
                            < text.indexOf(QStringLiteral("[Main Form]")),
                 qPrintable(text));
        windows.reset();
        state.recentTasks = {};
        windows = start(saver, store);
        QCOMPARE(recentNames(state.recentTasks), left);
        QVERIFY(
            windows->mainForm().findChild<QMenu *>(QStringLiteral("mmRecent"))->menuAction()->isEnabled());
    }
};

QTEST_MAIN(TaskFilesTest)
#include "tst_taskfiles.moc"
