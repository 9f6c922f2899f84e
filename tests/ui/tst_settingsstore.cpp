#include "support/FileSizeLimit.h"
#include "support/ScriptedDialogs.h"
#include "ui/app/Application.h"
#include "ui/app/FormPropSaver.h"
#include "ui/app/SettingsStore.h"
#include "ui/widgets/UpDown.h"
#include "ui/windows/AboutForm.h"
#include "ui/windows/MainForm.h"
#include "ui/windows/PropsForm.h"
#include "ui/windows/TaskForm.h"

#include "io/FileIo.h"
#include "io/RecentTasks.h"
#include "io/SettingsFolder.h"
#include "io/TaskFile.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

using namespace vetrama;
using vetrama::test::FileSizeLimit;
using vetrama::test::ScriptedDialogs;

namespace {

// A task file of four cities whose cell (r, c) costs 10 r + c + base.
auto taskFileBytes(int base)
{
    ProblemState problem;
    problem.CityCount = 4;
    for (int r = 1; r <= MaxCities; ++r)
        for (int c = 1; c <= MaxCities; ++c)
            problem.CostMatrix(r, c) = r == c ? InfinityCost : 10 * r + c + base;
    return WriteTaskFile(problem);
}

const QString CloseQuestion = QStringLiteral("Закрыть программу без сохранения настроек?");
const QStringList CloseButtons{QStringLiteral("Закрыть без сохранения"), QStringLiteral("Отмена")};

} // namespace

// The program's windows over a settings store in a folder of its own.
class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstCloseWritesEverythingInOrder();
    void failedWriteAbandonsTheClose();
    void failedWriteAsksOnce_data();
    void failedWriteAsksOnce();
    void unwritableLocationIsOnlyRead();
    void startReadsTheFileOnce();
    void closeWaitsForAnotherInstance();
    void staleTemporariesGoAtStart_data();
    void staleTemporariesGoAtStart();
    void recentNamesOpenByteForByte();
    void placementRestoredAtStart();
    void placementIgnoredWithoutSavePosition();
    void placementGoesThroughTheGivenSaver();
    void writeProtectedFileIsOnlyRead_data();
    void writeProtectedFileIsOnlyRead();
    void dialogsShownModally();
    void editorTaskKeptForTheNextStart_data();
    void editorTaskKeptForTheNextStart();
    void protectedFileKeepsItsTask();
    void tenCityTaskKeptForTheNextStart();

private:
    // The saver as the program configures it, unless the test has set one
    // up already.
    void start(const QString &folder, WriteProtectionCheck isProtected = IsWriteProtected,
               bool writable = true)
    {
        const QDir dir(folder);
        if (!m_saver) {
            m_saver.emplace(folder, nullptr, isProtected);
            ConfigureMainFormSaver(*m_saver);
        }
        m_store.emplace(SettingsFiles{folder, dir.filePath(QStringLiteral("Vetrama.ini")),
                                      dir.filePath(QStringLiteral("Vetrama.ini")), writable},
                        *m_saver, isProtected);
        m_windows = std::make_unique<ProgramWindows>(m_state, m_dialogs, &*m_store);
    }
    // As the next run of the program finds the files.
    void restart()
    {
        cleanup();
        m_state = AppState{};
        start(m_dir->path());
    }
    QString iniPath() const { return m_dir->filePath(QStringLiteral("Vetrama.ini")); }
    QByteArray readIni() const
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeIni(const QByteArray &text) const
    {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    TMainForm &main() const { return m_windows->mainForm(); }
    // Opens the editor through the task command; script drives it.
    void runEditor(const ScriptedDialogs::ModalScript &script)
    {
        m_dialogs.modalScripts.push_back(script);
        main().mmTaskClick();
    }
    TTaskForm &editor() const { return m_windows->taskForm(); }
    void clickEditor(const char *name) const
    {
        QTest::mouseClick(editor().findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    }
    void stepEditorSpin(const char *name, int steps) const
    {
        auto *spin = editor().findChild<TUpDown *>(QLatin1String(name));
        for (int i = 0; i < std::abs(steps); ++i)
            spin->step(steps > 0 ? 1 : -1);
    }
    // The boxes and every cell, row by row, as the shown editor has them:
    // the first five rows and columns, then the cells past them.
    QStringList editorView() const
    {
        QStringList view{editor().findChild<QLineEdit *>(QStringLiteral("nVariant"))->text(),
                         editor().findChild<QLineEdit *>(QStringLiteral("nCities"))->text()};
        for (const bool past : {false, true})
            for (int r = 1; r <= MaxCities; ++r)
                for (int c = 1; c <= MaxCities; ++c)
                    if ((r > ClassicMaxCities || c > ClassicMaxCities) == past)
                        view << editor().costs().cell(c, r);
        return view;
    }

    std::optional<QTemporaryDir> m_dir;
    AppState m_state;
    ScriptedDialogs m_dialogs;
    std::optional<TFormPropSaver> m_saver;
    std::optional<SettingsStore> m_store;
    std::unique_ptr<ProgramWindows> m_windows;
};

void TestSettingsStore::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_state = AppState{};
    m_dialogs.messages.clear();
    m_dialogs.modalScripts.clear();
    m_dialogs.questions.clear();
    m_dialogs.questionButtons.clear();
    m_dialogs.questionAnswers.clear();
}

void TestSettingsStore::cleanup()
{
    m_windows.reset();
    m_store.reset();
    m_saver.reset();
}

void TestSettingsStore::firstCloseWritesEverythingInOrder()
{
    start(m_dir->path());
    QCOMPARE(m_state.settings, Settings{});
    main().show();
    QVERIFY(main().close());

    QStringList keys;
    for (const QByteArray &line : readIni().split('\n')) {
        if (!line.isEmpty())
            keys << QString::fromUtf8(line.startsWith('[') ? line : line.left(line.indexOf('=')));
    }
    QCOMPARE(keys, QStringList({"[General]", "Save Position", "Minimal Cost", "Maximal Cost", "[Print]",
                                "Offset", "Color", "Font", "Font Height", "[Replay]", "Interval",
                                "[Main Form]", "State", "Width", "Height", "Left", "Top"}));
    QVERIFY(readIni().contains("\nWidth=589\nHeight=460\n"));
}

void TestSettingsStore::failedWriteAbandonsTheClose()
{
    const QString folder = m_dir->filePath(QStringLiteral("missing"));
    start(folder);
    m_state.settings.RandMin = 4;
    main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&main()));
    runEditor([&](QDialog &) {
        stepEditorSpin("udVariant", 1);
        clickEditor("bbCancel");
    });

    // The question is answered "Отмена".
    QVERIFY(!main().close());
    QVERIFY(main().isVisible());
    QVERIFY(m_dialogs.messages.empty());
    QCOMPARE(m_dialogs.questions.size(), std::size_t(1));
    QCOMPARE(m_dialogs.questions[0].caption, QStringLiteral("Vetrama"));
    QCOMPARE(m_dialogs.questions[0].text, QStringLiteral("Не удалось сохранить настройки в файл ") + folder
                                              + QStringLiteral("/Vetrama.ini: файл или папка не найдены.\n\n")
                                              + CloseQuestion);
    QCOMPARE(m_state.settings.RandMin, 4);

    // Once the folder can take the file, the next close writes it all.
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(main().close());
    QCOMPARE(m_dialogs.questions.size(), std::size_t(1));
    QFile written(folder + QStringLiteral("/Vetrama.ini"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    QVERIFY(text.contains("Minimal Cost=4\n"));
    QVERIFY(text.contains("[Task]\nVariant=2\n"));
    QVERIFY(text.contains("[Main Form]\n"));
}

void TestSettingsStore::failedWriteAsksOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    // Found at start: never written over.
    QTest::newRow("link to /dev/null") << "/dev/null"
                                       << "это не обычный файл";
    QTest::newRow("a folder") << "folder"
                              << "доступ к файлу запрещён";
    QTest::newRow("larger than 1 MiB") << "large"
                                       << "файл слишком велик";
    // Found at close.
    QTest::newRow("became a folder") << "became a folder"
                                     << "доступ к файлу запрещён";
    QTest::newRow("full disk") << "full disk"
                               << "на диске нет места";
}

// A settings file that cannot be written keeps nobody from closing: one
// question says which file and why, "Отмена" keeps the window, and
// "Закрыть без сохранения" closes it with the file as it was.
void TestSettingsStore::failedWriteAsksOnce()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QByteArray large = "[General]\nMinimal Cost=7\n;" + QByteArray(qsizetype(MaxIniFileSize), 'x') + '\n';
    if (kind.startsWith(QLatin1Char('/')))
        QVERIFY(QFile::link(kind, iniPath()));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Vetrama.ini")));
    else if (kind == QLatin1String("large"))
        writeIni(large);
    else
        writeIni("[General]\nMinimal Cost=7\n");
    start(m_dir->path());
    // A file that cannot be read gives the defaults.
    const bool readAtStart = kind == QLatin1String("became a folder") || kind == QLatin1String("full disk");
    QCOMPARE(m_state.settings.RandMin, readAtStart ? 7 : 1);
    main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&main()));
    m_state.settings.RandMin = 4;
    if (kind == QLatin1String("became a folder"))
        QVERIFY(QFile::remove(iniPath()) && QDir(m_dir->path()).mkdir(QStringLiteral("Vetrama.ini")));
    const auto unchanged = [&] {
        const QFileInfo file(iniPath());
        if (kind.startsWith(QLatin1Char('/')))
            return file.symLinkTarget() == kind;
        if (kind.contains(QLatin1String("folder")))
            return file.isDir();
        return readIni()
               == (kind == QLatin1String("large") ? large : QByteArray("[General]\nMinimal Cost=7\n"));
    };

    std::optional<FileSizeLimit> limit;
    if (kind == QLatin1String("full disk")) {
        limit.emplace(16);
        QVERIFY(limit->active());
    }
    QVERIFY(!main().close());
    QVERIFY(main().isVisible());
    m_dialogs.questionAnswers = {true};
    QVERIFY(main().close());
    limit.reset();

    QVERIFY(unchanged());
    QVERIFY(m_dialogs.messages.empty());
    QCOMPARE(m_dialogs.questions.size(), std::size_t(2));
    for (std::size_t i = 0; i < 2; ++i) {
        QCOMPARE(m_dialogs.questions[i].caption, QStringLiteral("Vetrama"));
        QCOMPARE(m_dialogs.questions[i].text, QStringLiteral("Не удалось сохранить настройки в файл ")
                                                  + iniPath() + QStringLiteral(": ") + reason
                                                  + QStringLiteral(".\n\n") + CloseQuestion);
        QCOMPARE(m_dialogs.questionButtons[i], CloseButtons);
    }
    QCOMPARE(
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("Vetrama.ini")});
}

// A folder that could not take a file at start (a read-only home): the
// settings in it are read, never written, and closing asks nothing.
void TestSettingsStore::unwritableLocationIsOnlyRead()
{
    const QByteArray content = "[General]\nMinimal Cost=3\n";
    writeIni(content);
    start(m_dir->path(), IsWriteProtected, false);
    QCOMPARE(m_state.settings.RandMin, 3);
    m_state.settings.RandMin = 5;
    m_state.recentTasks.add("/tasks/a.vtq");
    main().show();
    QVERIFY(main().close());
    QVERIFY(m_dialogs.questions.empty());
    QVERIFY(m_dialogs.messages.empty());
    QCOMPARE(readIni(), content);
}

// The settings, the recent list and the placement come from one reading
// of the file, however many keys there are.
void TestSettingsStore::startReadsTheFileOnce()
{
    writeIni("[General]\nMinimal Cost=3\n[Recent]\nFile1=/a.vtq\n[Main Form]\nWidth=700\nHeight=500\n");
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    // Closes watched too: the system merges an event into the one before
    // it when the two are alike, so opens alone would count as one.
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(iniPath()).constData(), IN_OPEN | IN_CLOSE) >= 0);

    start(m_dir->path());
    QCOMPARE(m_state.settings.RandMin, 3);
    QCOMPARE(m_state.recentTasks.files(), std::vector<std::string>{"/a.vtq"});
    QCOMPARE(main().size(), QSize(700, 500));

    int opens = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            opens += (event->mask & IN_OPEN) != 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    QCOMPARE(opens, 1);
}

// Two instances closing together write one after the other: a close waits
// while another instance holds the settings folder's lock, and then writes
// everything of its own at once.
void TestSettingsStore::closeWaitsForAnotherInstance()
{
    const QByteArray before = "[General]\nMinimal Cost=3\n";
    writeIni(before);
    start(m_dir->path());
    m_state.settings.RandMin = 5;
    m_state.recentTasks.add("/tasks/mine.vtq");
    main().show();

    std::promise<bool> held;
    std::promise<QByteArray> whileHeld;
    std::thread other([&] {
        const SettingsFolderLock lock(QFile::encodeName(m_dir->path()).toStdString());
        held.set_value(lock.locked());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        whileHeld.set_value(readIni());
    });
    const bool locked = held.get_future().get();
    const bool closed = main().close();
    other.join();
    QVERIFY(locked);
    QVERIFY(closed);
    QCOMPARE(whileHeld.get_future().get(), before);
    const QByteArray after = readIni();
    QVERIFY2(after.contains("Minimal Cost=5\n") && after.contains("File1=/tasks/mine.vtq\n")
                 && after.contains("[Main Form]\n"),
             after.constData());
}

void TestSettingsStore::staleTemporariesGoAtStart_data()
{
    QTest::addColumn<bool>("otherInstanceSaving");
    QTest::newRow("alone") << false;
    QTest::newRow("another instance saving") << true;
}

// A save killed halfway leaves its temporary file; the next start removes
// it, unless it may be another instance's save in progress.
void TestSettingsStore::staleTemporariesGoAtStart()
{
    QFETCH(bool, otherInstanceSaving);
    writeIni("[General]\nMinimal Cost=3\n");
    const QString stale = m_dir->filePath(QStringLiteral(".Vetrama.ini.0123456789ab.tmp"));
    const QString fresh = m_dir->filePath(QStringLiteral(".Vetrama.ini.ba9876543210.tmp"));
    for (const QString &name : {stale, fresh}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("[General]\n") > 0 && file.flush());
        if (name == stale)
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                     QFileDevice::FileModificationTime));
    }

    std::optional<SettingsFolderLock> other;
    if (otherInstanceSaving)
        other.emplace(QFile::encodeName(m_dir->path()).toStdString());
    start(m_dir->path());
    other.reset();
    QCOMPARE(QFileInfo::exists(stale), otherInstanceSaving);
    QVERIFY(QFileInfo::exists(fresh));
    QCOMPARE(m_state.settings.RandMin, 3);
}

// Paths that a line of the settings file or a QString cannot hold as they
// are (a line break, bytes that are not UTF-8) come back from the recent
// list as the bytes they were and open from the File menu.
void TestSettingsStore::recentNamesOpenByteForByte()
{
    const std::string folder = QFile::encodeName(m_dir->path()).toStdString();
    const std::vector<std::string> names{folder + "/caf\xE9.vtq", folder + "/two\nlines.vtq"};
    for (std::size_t i = 0; i < names.size(); ++i)
        QVERIFY(WriteFileAtomically(names[i], taskFileBytes(100 * int(i + 1))).ok());
    IniFile ini(iniPath().toStdString());
    QVERIFY(WriteRecentTasks(ini, RecentTaskList(names)).ok());

    start(m_dir->path());
    QCOMPARE(m_state.recentTasks.files(), names);
    for (const char *entry : {"mmRecent1", "mmRecent2"}) {
        QString opened;
        m_dialogs.modalScripts.push_back(
            [&](QDialog &) { opened = m_windows->taskForm().costs().cell(3, 2); });
        main().findChild<QAction *>(QLatin1String(entry))->trigger();
        QVERIFY2(m_dialogs.messages.empty(), qPrintable(m_dialogs.messageTexts()));
        QCOMPARE(opened, entry == std::string("mmRecent1") ? QStringLiteral("123") : QStringLiteral("223"));
    }
    const std::vector<std::string> reordered{names[1], names[0]};
    QCOMPARE(m_state.recentTasks.files(), reordered);

    QVERIFY(main().close());
    restart();
    QCOMPARE(m_state.recentTasks.files(), reordered);
}

void TestSettingsStore::placementRestoredAtStart()
{
    writeIni("[General]\nSave Position=1\nMinimal Cost=3\n[Main "
             "Form]\nState=1\nWidth=100\nHeight=500\nLeft=10\nTop=20\n");
    start(m_dir->path());
    QCOMPARE(m_state.settings.RandMin, 3);
    QCOMPARE(main().size(), QSize(589, 500));
    QCOMPARE(main().pos(), QPoint(10, 20));
    // The about window is placed over the main window as it was restored.
    QCOMPARE(m_windows->aboutForm().pos(), CentredOver(main().frameGeometry(), QSize(384, 224)));
}

void TestSettingsStore::placementIgnoredWithoutSavePosition()
{
    const QByteArray placement = "[Main Form]\nState=3\nWidth=900\nHeight=700\nLeft=10\nTop=20\n";
    writeIni("[General]\nSave Position=0\n" + placement);
    start(m_dir->path());
    QCOMPARE(main().size(), QSize(589, 460));
    QVERIFY(!main().isMaximized());
    QVERIFY(main().pos() != QPoint(10, 20));

    QVERIFY(main().close());
    QVERIFY(readIni().contains(placement));
    QVERIFY(readIni().contains("Save Position=0\n"));
}

// The store places the window through the saver it was given, with that
// saver's file and section.
void TestSettingsStore::placementGoesThroughTheGivenSaver()
{
    m_saver.emplace(m_dir->path());
    m_saver->FileName = QStringLiteral("Placement.ini");
    m_saver->Section = QStringLiteral("Elsewhere");
    QFile placement(m_dir->filePath(QStringLiteral("Placement.ini")));
    QVERIFY(placement.open(QIODevice::WriteOnly));
    placement.write("[Elsewhere]\nWidth=700\nHeight=500\nLeft=30\nTop=40\n");
    placement.close();
    writeIni("[Main Form]\nWidth=600\nHeight=470\n");

    start(m_dir->path());
    QCOMPARE(QRect(main().pos(), main().size()), QRect(30, 40, 700, 500));
    main().resize(720, 510);
    QVERIFY(main().close());

    QVERIFY(placement.open(QIODevice::ReadOnly));
    QVERIFY(placement.readAll().contains("Width=720\nHeight=510\n"));
    QVERIFY(readIni().contains("[Main Form]\nWidth=600\nHeight=470\n"));
}

namespace {

bool everyFileProtected(const std::string &)
{
    return true;
}

} // namespace

void TestSettingsStore::writeProtectedFileIsOnlyRead_data()
{
    QTest::addColumn<bool>("realCheck");
    // The store's decision, for root too.
    QTest::newRow("reported protected") << false;
    // The check on a file of mode 0444.
    QTest::newRow("mode 0444") << true;
}

// A settings file made read-only by whoever set the computer up is read,
// never written, and the program closes without a message.
void TestSettingsStore::writeProtectedFileIsOnlyRead()
{
    QFETCH(bool, realCheck);
    const QByteArray content = "[General]\nMinimal Cost=3\n[Main Form]\nWidth=700\nHeight=500\n";
    writeIni(content);
    // Writable for none, root included.
    if (realCheck)
        QVERIFY(QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    start(m_dir->path(), realCheck ? IsWriteProtected : everyFileProtected);
    QCOMPARE(m_state.settings.RandMin, 3);
    QCOMPARE(main().size(), QSize(700, 500));
    m_state.settings.RandMin = 5;
    main().resize(650, 480);
    main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&main()));

    QVERIFY(main().close());
    QVERIFY(m_dialogs.messages.empty());
    QCOMPARE(readIni(), content);
}

void TestSettingsStore::dialogsShownModally()
{
    start(m_dir->path());
    QDialog *shown = nullptr;
    m_dialogs.modalScripts.push_back([&](QDialog &dialog) {
        shown = &dialog;
        dialog.findChild<QLineEdit *>(QStringLiteral("nRandMax"))->setText(QStringLiteral("42"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbOK")), Qt::LeftButton);
    });
    main().mmParametersClick();
    QCOMPARE(shown, static_cast<QDialog *>(&m_windows->propsForm()));
    QCOMPARE(m_state.settings.RandMax, 42);

    m_dialogs.modalScripts.push_back([&](QDialog &dialog) {
        shown = &dialog;
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbClose")), Qt::LeftButton);
    });
    main().mmAboutClick();
    QCOMPARE(shown, static_cast<QDialog *>(&m_windows->aboutForm()));
    QCOMPARE(shown->result(), int(QDialog::Accepted));
}

void TestSettingsStore::editorTaskKeptForTheNextStart_data()
{
    QTest::addColumn<QString>("afterTheSolve");
    QTest::newRow("nothing") << "";
    // The next showing refills the accepted block: the count box keeps 3.
    QTest::newRow("count stepped down, a cell typed, closed") << "down";
    // Outside the accepted block a text stays as typed, number or not; the
    // solve stops at it, with the same message after the start.
    QTest::newRow("a hidden cell typed, closed") << "beyond";
    QTest::newRow("filled at random, closed") << "random";
}

// Nothing typed is lost when the program closes: the next start's editor
// shows what the editor showed when last opened (a showing refills the
// accepted block, and a solve from it changes nothing it shows), and solves
// it the same way.
void TestSettingsStore::editorTaskKeptForTheNextStart()
{
    QFETCH(QString, afterTheSolve);
    // The fraction keeps the comma it was typed with.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    start(m_dir->path());
    main().show();
    runEditor([&](QDialog &) {
        stepEditorSpin("udVariant", 2);
        stepEditorSpin("udCities", -1);
        const QStringList rows[] = {{"...", "12", "...", "7"},
                                    {"2,5", "...", "9", "4"},
                                    {"6", "-3", "...", "8"},
                                    {"11", "5", "10", "..."}};
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                if (r != c)
                    editor().costs().setCell(c, r, rows[r - 1][c - 1]);
        clickEditor("bbOK");
    });
    QCOMPARE(m_state.log.lines.empty(), false);
    runEditor([&](QDialog &) {
        if (afterTheSolve == QLatin1String("down")) {
            stepEditorSpin("udCities", -1);
            editor().costs().setCell(1, 2, QStringLiteral("99"));
        } else if (afterTheSolve == QLatin1String("beyond")) {
            stepEditorSpin("udCities", 1);
            editor().costs().setCell(5, 4, QStringLiteral("abc"));
            editor().costs().setCell(4, 5, QStringLiteral("1,25"));
        } else if (afterTheSolve == QLatin1String("random")) {
            clickEditor("RandomBtn");
        }
        clickEditor("bbCancel");
    });

    // The next showing of this run, and the solve from it (none when a cell
    // is refused, as after the start).
    m_state.log.clear();
    QStringList shown;
    runEditor([&](QDialog &) {
        shown = editorView();
        clickEditor("bbOK");
    });
    const std::vector<std::string> solved = m_state.log.lines;
    const QString messages = m_dialogs.messageTexts();
    if (afterTheSolve.isEmpty()) {
        QCOMPARE(shown.mid(0, 2), QStringList({"3", "4"}));
        QCOMPARE(shown.mid(2, 5), QStringList({"...", "12", "...", "7", "0"}));
        QCOMPARE(shown.mid(7, 4), QStringList({"2,5", "...", "9", "4"}));
    }
    QVERIFY(main().close());
    QVERIFY(readIni().contains("[Task]\n"));

    restart();
    m_dialogs.messages.clear();
    runEditor([&](QDialog &) {
        QCOMPARE(editorView(), shown);
        clickEditor("bbOK");
    });
    QCOMPARE(m_state.log.lines, solved);
    QCOMPARE(m_dialogs.messageTexts(), messages);
}

// A settings file the user may not write keeps the task it holds: the
// next start shows that one, whatever was typed in between.
void TestSettingsStore::protectedFileKeepsItsTask()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    writeIni("[Task]\nVariant=5\nCities=3\nAccepted Cities=3\nR1C2=4\nR2C1=2.5\n");
    start(m_dir->path(), everyFileProtected);
    QStringList kept;
    runEditor([&](QDialog &) {
        kept = editorView();
        editor().costs().setCell(2, 1, QStringLiteral("77"));
        clickEditor("bbOK");
    });
    QCOMPARE(kept.mid(0, 4), QStringList({"5", "3", "...", "4"}));
    QCOMPARE(kept[7], QStringLiteral("2.5"));
    QVERIFY(main().close());
    QVERIFY(m_dialogs.questions.empty());

    restart();
    runEditor([&](QDialog &) { QCOMPARE(editorView(), kept); });
}

// A task of more than five cities comes back at the next start as it was
// shown and solved, and its section holds the cells past five.
void TestSettingsStore::tenCityTaskKeptForTheNextStart()
{
    start(m_dir->path());
    main().show();
    runEditor([&](QDialog &) {
        stepEditorSpin("udCities", 5);
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 10; ++c)
                if (r != c)
                    editor().costs().setCell(c, r, QString::number((r * 3 + c * 7) % 10 + 1));
        clickEditor("bbOK");
    });
    const std::vector<std::string> solved = m_state.log.lines;
    QStringList shown;
    runEditor([&](QDialog &) { shown = editorView(); });
    QCOMPARE(shown.at(1), QStringLiteral("10"));
    QVERIFY(main().close());
    const QByteArray ini = readIni();
    QVERIFY(ini.contains("\nCities=10\n"));
    QVERIFY(ini.contains("\nR10C9=4\n"));

    restart();
    m_state.log.clear();
    runEditor([&](QDialog &) {
        QCOMPARE(editorView(), shown);
        clickEditor("bbOK");
    });
    QCOMPARE(m_state.log.lines, solved);
}

QTEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
