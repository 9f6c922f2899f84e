/*
 * Checks TClassSetForm, the dialog that writes a set of task variants for a class into a folder,
 * and ClassSetJob, which does that work off the GUI thread. init gives each test a fresh Settings,
 * ScriptedDialogs, main widget and form; the scripted dialogs answer questions from queued answers
 * and record messages, questions, opened folders and help requests, which the tests read
 * afterwards. showAskingFor fills the fields, and create clicks the create button and, when that
 * started work, waits for workEnded. The written files are compared with what DrawClassSet,
 * ClassSetJson and MakeClassSet produce without any window.
 */
#include "UiFixture.h"

#include "support/FileSizeLimit.h"
#include "support/ScriptedDialogs.h"
#include "ui/app/ClassSetJob.h"
#include "ui/widgets/SpinField.h"
#include "ui/windows/ClassSetForm.h"

#include "core/ClassSet.h"
#include "io/Settings.h"
#include "render/ClassSetFiles.h"
#include "ui/app/LocaleFormat.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <variant>

using namespace vetrama;

namespace {

QStringList sorted(QStringList names)
{
    // Takes the list by value and returns it sorted, so file lists compare without regard to
    // directory order.
    names.sort();
    return names;
}

QStringList filesIn(const QString &folder)
{
    // Only plain files are listed, by name, so subfolders do not count.
    return sorted(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so the comparison fails rather than the test
    // stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestClassSetForm : public QObject
{
    Q_OBJECT

    Settings m_settings;
    std::unique_ptr<test::ScriptedDialogs> m_scripted;
    // Seeded with a fixed value and given to every form built in the tests.
    RandomEngine m_random{2026};
    std::unique_ptr<QWidget> m_main;
    // Declared after the objects the form is given, so it is destroyed before them; cleanup resets
    // it first as well.
    std::unique_ptr<TClassSetForm> m_form;

    test::ScriptedDialogs &dialogs() const { return *m_scripted; }

    template<typename T>
    T *child(const char *name) const
    {
        // Looks a child of the form up by type and object name.
        T *found = m_form->findChild<T *>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }

    // The dialog shown, asked for count variants of four cities from seed
    // 42 into folder.
    void showAskingFor(int count, const QString &folder)
    {
        m_form->show();
        // Numbering from 7 is why a set of three yields Задание_007 to Задание_009.
        child<TSpinField>("sbFirst")->setValue(7);
        child<TSpinField>("sbCount")->setValue(count);
        child<TSpinField>("sbCities")->setValue(4);
        child<TSpinField>("sbMin")->setValue(1);
        child<TSpinField>("sbMax")->setValue(20);
        child<QLineEdit>("eSeed")->setText(QStringLiteral("42"));
        child<QLineEdit>("eFolder")->setText(QDir::toNativeSeparators(folder));
    }

    // "Создать" clicked; when that started a set, back once the window has
    // said what became of it.
    bool create()
    {
        // The spy is made before the click so that a workEnded emitted during it is not missed.
        QSignalSpy ended(m_form.get(), &TClassSetForm::workEnded);
        QTest::mouseClick(child<QPushButton>("bbOK"), Qt::LeftButton);
        // If the click started nothing, because input was rejected or a question declined, there
        // is nothing to wait for; otherwise it waits up to two minutes for workEnded and returns
        // whether it came.
        return !m_form->isRunning() || ended.wait(120000);
    }

    // The JSON of the same set made without any window.
    static QByteArray expectedJson(const ClassSetParameters &parameters)
    {
        auto drawn = DrawClassSet(parameters);
        // A draw that fails gives an empty array.
        if (!std::holds_alternative<ClassSet>(drawn))
            return {};
        return QByteArray::fromStdString(ClassSetJson(std::get<ClassSet>(drawn)));
    }

private slots:
    void init()
    {
        // Settings are reset before the form is built, since startsFromTheSettings shows that the
        // form takes its cost range from them at construction.
        m_settings = Settings{};
        m_scripted = std::make_unique<test::ScriptedDialogs>();
        m_main = std::make_unique<QWidget>();
        m_main->resize(600, 460);
        m_form = std::make_unique<TClassSetForm>(m_settings, dialogs(), m_random, *m_main);
    }

    void cleanup()
    {
        // The form is destroyed before the main widget it was built with.
        m_form.reset();
        m_main.reset();
    }

    // The cost range starts from the random fill's, as far as a set can
    // show it; a seed is offered.
    void startsFromTheSettings_data()
    {
        QTest::addColumn<int>("randMin");
        QTest::addColumn<int>("randMax");
        QTest::addColumn<int>("shownMin");
        QTest::addColumn<int>("shownMax");
        QTest::newRow("the defaults") << 1 << 100 << 1 << 100;
        // -50 is raised to 0 and 1000000 lowered to MaxClassSetCost, the range a set can show.
        QTest::newRow("beyond what a set shows") << -50 << 1000000 << 0 << MaxClassSetCost;
    }

    void startsFromTheSettings()
    {
        QFETCH(int, randMin);
        QFETCH(int, randMax);
        QFETCH(int, shownMin);
        QFETCH(int, shownMax);
        m_settings.RandMin = randMin;
        m_settings.RandMax = randMax;
        // The form is rebuilt after the settings change, because init built it from the defaults.
        m_form = std::make_unique<TClassSetForm>(m_settings, dialogs(), m_random, *m_main);
        m_form->show();
        QCOMPARE(child<TSpinField>("sbMin")->value(), shownMin);
        QCOMPARE(child<TSpinField>("sbMax")->value(), shownMax);
        // parameters() is already engaged, so the offered values form a valid request as they
        // stand.
        QVERIFY(m_form->parameters().has_value());
        QVERIFY(!child<QLineEdit>("eFolder")->text().isEmpty());
        QVERIFY(!child<QProgressBar>("pbProgress")->isVisible());
    }

    // The set the fields ask for is written, the same as without a window;
    // the folder is offered, and a new seed is drawn for the next set.
    void writesTheSetAndOffersTheFolder_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("folder opened") << true;
        QTest::newRow("folder not opened") << false;
    }

    void writesTheSetAndOffersTheFolder()
    {
        QFETCH(bool, open);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("Контрольная"));
        showAskingFor(3, folder);
        const std::optional<ClassSetParameters> asked = m_form->parameters();
        QVERIFY(asked);
        // The seed typed as 42 reaches the parameters as the 64-bit number 42.
        QCOMPARE(asked->seed, std::uint64_t{42});
        // The single queued answer goes to the question offering to open the folder.
        dialogs().questionAnswers = {open};

        QVERIFY(create());

        QVERIFY2(dialogs().messages.empty(), qPrintable(dialogs().messageTexts()));
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
        // Three variants from number 7 give three task files, two PDFs and the JSON, six files in
        // all.
        QCOMPARE(filesIn(folder), sorted({"Ответы.json", "Ответы.pdf", "Задание_007.vtq", "Задание_008.vtq",
                                          "Задание_009.vtq", "Условия.pdf"}));
        QCOMPARE(readAll(QDir(folder).filePath(QStringLiteral("Ответы.json"))), expectedJson(*asked));
        QCOMPARE(dialogs().questions.size(), std::size_t{1});
        QVERIFY(dialogs().questions[0].text.contains(QDir::toNativeSeparators(folder)));
        QCOMPARE(dialogs().openedFolders, open ? std::vector<QString>{folder} : std::vector<QString>{});
        // A new seed replaces 42 once the set is written, so the next set will differ.
        QVERIFY(child<QLineEdit>("eSeed")->text() != QStringLiteral("42"));
    }

    // The answers follow the conventions the settings hold when the set is
    // made, set after the dialog was.
    void answersFollowTheSettingsRules()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("book"));
        const BranchRules rules{ForcedZero::Infinite, TieRule::Exclude, SearchOrder::BestFirst};
        m_settings.Rules = rules;
        showAskingFor(3, folder);
        // The rules were set after init built the form, yet parameters() carries them, so they are
        // read when the parameters are asked for.
        std::optional<ClassSetParameters> asked = m_form->parameters();
        QVERIFY(asked);
        QVERIFY(asked->rules == rules);
        dialogs().questionAnswers = {false};
        QVERIFY(create());

        QVERIFY2(dialogs().messages.empty(), qPrintable(dialogs().messageTexts()));
        const QByteArray json = readAll(QDir(folder).filePath(QStringLiteral("Ответы.json")));
        QCOMPARE(json, expectedJson(*asked));
        QVERIFY(
            json.contains(R"("rules": {"forcedZero": "infinite", "tie": "exclude", "order": "best-first"})"));
        asked->rules = {};
        // Clearing the rules changes the expected JSON, so the earlier match did not just come
        // from default rules.
        QVERIFY(json != expectedJson(*asked));
    }

    // A folder that holds files is used only when the user agrees; what
    // else it holds stays.
    void folderWithFilesIsUsedOnlyWhenAgreed_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::newRow("agreed") << true;
        QTest::newRow("declined") << false;
    }

    void folderWithFilesIsUsedOnlyWhenAgreed()
    {
        QFETCH(bool, agree);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile other(dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("kept");
        other.close();
        showAskingFor(2, dir.path());
        // The first answer agrees or declines to use the folder that already holds files; the
        // second, reached only after agreeing, declines opening the folder.
        dialogs().questionAnswers = {agree, false};

        QVERIFY(create());

        QVERIFY(dialogs().questions.at(0).text.contains(QStringLiteral("уже есть файлы")));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("notes.txt"))), QByteArray("kept"));
        // notes.txt plus the six files of a two-variant set when agreed, otherwise notes.txt
        // alone.
        QCOMPARE(filesIn(dir.path()).size(), agree ? 6 : 1);
        // Declining keeps the form open for another folder; agreeing ends with it closed.
        QCOMPARE(m_form->isVisible(), !agree);
        QVERIFY(dialogs().messages.empty());
    }

    // Input the set cannot be made from is reported and nothing is written.
    void badInputWritesNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // sbMin 30 lies above sbMax 20; this row asks for no particular message text.
        QTest::newRow("costs the wrong way round") << "sbMin"
                                                   << "30"
                                                   << "";
        QTest::newRow("no folder") << "eFolder"
                                   << "  "
                                   << "Укажите папку";
        QTest::newRow("a file for the folder") << "eFolder"
                                               << "file"
                                               << "";
        // One more than the largest unsigned 64-bit value.
        QTest::newRow("seed beyond 64 bits") << "eSeed"
                                             << "18446744073709551616"
                                             << "Число набора";
    }

    void badInputWritesNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("set"));
        showAskingFor(2, folder);
        // The file is made after the fields are filled, so every row has it, but only the file row
        // names it as the folder.
        QFile file(dir.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        if (field == QLatin1String("sbMin"))
            child<TSpinField>("sbMin")->setValue(text.toInt());
        else if (field == QLatin1String("eFolder"))
            child<QLineEdit>("eFolder")->setText(text == QLatin1String("file") ? file.fileName() : text);
        else
            child<QLineEdit>("eSeed")->setText(text);

        QTest::mouseClick(child<QPushButton>("bbOK"), Qt::LeftButton);

        QVERIFY(!m_form->isRunning());
        QCOMPARE(dialogs().messages.size(), std::size_t{1});
        // Rejected input is reported under the caption Error, unlike the failed write below, which
        // carries the program's name.
        QCOMPARE(dialogs().messages[0].caption, QStringLiteral("Error"));
        QVERIFY2(dialogs().messages[0].text.contains(message), qPrintable(dialogs().messages[0].text));
        // The target folder is not even created.
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(filesIn(dir.path()), QStringList{"file"});
        QVERIFY(m_form->isVisible());
        QVERIFY(dialogs().questions.empty());
    }

    // "Отмена" or Escape while the set is made stops the work: nothing is
    // written, the window stays, and its fields work again.
    void cancelWritesNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Отмена") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelWritesNothing()
    {
        QFETCH(bool, escape);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("set"));
        // The largest count keeps the work running long enough to be caught by the timer.
        showAskingFor(MaxClassSetCount, folder);
        auto *cancel = child<QPushButton>("bbCancel");
        bool wasRunning = false;
        // The zero timer fires from the event loop that create's wait runs, after the click has
        // started the work, so the state is sampled and the cancel sent while the set is being
        // made.
        QTimer::singleShot(0, this, [&] {
            wasRunning = m_form->isRunning() && child<QProgressBar>("pbProgress")->isVisible();
            if (escape)
                QTest::keyClick(m_form.get(), Qt::Key_Escape);
            else
                cancel->click();
        });

        // create returns true here, so workEnded comes for a cancelled run as well.
        QVERIFY(create());

        QVERIFY(wasRunning);
        QVERIFY(!m_form->isRunning());
        // Cancelling the work leaves the form open; only a cancel with no work running closes it.
        QVERIFY(m_form->isVisible());
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(dialogs().messages.empty());
        QVERIFY(dialogs().questions.empty());
        QVERIFY(child<QLabel>("lHint")->text().contains(QStringLiteral("не записаны")));
        QVERIFY(child<QPushButton>("bbOK")->isEnabled());
        QVERIFY(!child<QProgressBar>("pbProgress")->isVisible());
        // And the next "Отмена" closes the window.
        cancel->click();
        QVERIFY(!m_form->isVisible());
    }

    // The set is made off the GUI thread: "Создать" returns while it is
    // made, and the bar hears of every unit in order, in the window's
    // thread, up to the whole work.
    void progressArrivesWhileTheWindowWorks()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const int count = 5;
        showAskingFor(count, dir.filePath(QStringLiteral("set")));
        auto *bar = child<QProgressBar>("pbProgress");
        std::vector<int> values;
        bool inTheWindowsThread = true;
        // Each value the bar takes is recorded, together with whether it arrived in the test's
        // thread, which is the form's thread too.
        connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
            values.push_back(value);
            inTheWindowsThread = inTheWindowsThread && QThread::currentThread() == thread();
        });
        QSignalSpy ended(m_form.get(), &TClassSetForm::workEnded);
        dialogs().questionAnswers = {false};

        QTest::mouseClick(child<QPushButton>("bbOK"), Qt::LeftButton);
        // These run straight after the click returns, so the work must still be in progress then.
        QVERIFY(m_form->isRunning());
        QVERIFY(bar->isVisible());
        QVERIFY(!child<QPushButton>("bbOK")->isEnabled());
        QVERIFY(ended.wait(120000));

        QVERIFY(inTheWindowsThread);
        QVERIFY2(values.size() > 2, qPrintable(QString::number(values.size())));
        QCOMPARE(values.front(), 0);
        // adjacent_find with greater_equal finds a value not below its successor, so finding none
        // means the values strictly rise.
        QVERIFY(std::adjacent_find(values.begin(), values.end(), std::greater_equal<>()) == values.end());
        // A unit a variant drawn, two for its pages, one for the writing.
        QCOMPARE(bar->maximum(), count + 2 * count + 1);
        // With five variants the maximum is 5 + 10 + 1 = 16, and the last value must reach it.
        QCOMPARE(values.back(), bar->maximum());
        QVERIFY(dialogs().messages.empty());
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
    }

    // Every file, the PDFs with their text and pictures included, is the
    // same byte for byte as the set made in the GUI thread.
    void writesWhatTheGuiThreadWould()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("window"));
        const QString alone = dir.filePath(QStringLiteral("alone"));
        showAskingFor(3, folder);
        const std::optional<ClassSetParameters> asked = m_form->parameters();
        QVERIFY(asked);
        dialogs().questionAnswers = {false};
        QVERIFY(create());
        QVERIFY2(dialogs().messages.empty(), qPrintable(dialogs().messageTexts()));

        // The options match what the form writes with: its settings, the locale's number format
        // and Russian messages; any difference would show as differing bytes.
        ClassSetWriteOptions options;
        options.settings = m_settings;
        options.format = LocaleNumberFormat();
        options.language = MessageLanguage::Russian;
        // Statuses are compared as int so QCOMPARE can print them.
        QCOMPARE(int(MakeClassSet(*asked, alone, options).status), int(ClassSetWriteStatus::Written));
        const QStringList names = filesIn(folder);
        QCOMPARE(names.size(), 6);
        // Both folders must hold the same names before the files are compared byte by byte.
        QCOMPARE(filesIn(alone), names);
        for (const QString &name : names)
            QVERIFY2(readAll(QDir(folder).filePath(name)) == readAll(QDir(alone).filePath(name)),
                     qPrintable(name));
    }

    // A window closed for good while it makes a set stops the work and
    // waits for it: nothing is written.
    void destroyedWhileMakingWritesNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("set"));
        showAskingFor(MaxClassSetCount, folder);
        QTest::mouseClick(child<QPushButton>("bbOK"), Qt::LeftButton);
        QVERIFY(m_form->isRunning());
        // Resetting the form while it runs must stop the job and wait for it, so the folder check
        // right after holds.
        m_form.reset();
        // processEvents delivers whatever the stopped work posted, which must neither write nor
        // ask anything.
        QCoreApplication::processEvents();
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(dialogs().messages.empty());
        QVERIFY(dialogs().questions.empty());
    }

    // The job on its own: a cancel from its first report stops it before
    // anything is written; while it runs it takes no second set; then it
    // makes the next set it is given.
    void jobCancelsAndRunsAgain()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("set"));
        ClassSetParameters parameters;
        parameters.count = MaxClassSetCount;
        parameters.cities = 4;
        parameters.seed = 42;
        ClassSetJob job;
        std::vector<int> reports;
        bool inTheCallersThread = true;
        connect(&job, &ClassSetJob::progressed, this, [&](int done, int) {
            reports.push_back(done);
            inTheCallersThread = inTheCallersThread && QThread::currentThread() == thread();
            // Cancelling from the first progress report stops the work before any file is written.
            job.cancel();
        });
        QSignalSpy finished(&job, &ClassSetJob::finished);

        // An empty options object is passed for the writing.
        QVERIFY(job.start(parameters, folder, {}));
        QVERIFY(job.isRunning());
        // A second start while running is refused and must not create its folder either, as
        // checked below.
        QVERIFY(!job.start(parameters, dir.filePath(QStringLiteral("other")), {}));
        QVERIFY(finished.wait(120000));

        QVERIFY(!job.isRunning());
        // One finished signal for the first run; the refused start adds none.
        QCOMPARE(finished.size(), 1);
        // finished carries a ClassSetMade as its first argument.
        const auto cancelled = finished.at(0).at(0).value<ClassSetMade>();
        QCOMPARE(int(cancelled.status), int(ClassSetWriteStatus::Cancelled));
        QVERIFY(!reports.empty());
        QVERIFY(inTheCallersThread);
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("other"))));

        parameters.count = 2;
        // The cancelling handler is disconnected so the second run goes to its end.
        job.disconnect(this);
        QVERIFY(job.start(parameters, folder, {}));
        QVERIFY(finished.wait(120000));
        // The second run's signal is the second entry of the same spy.
        const auto written = finished.at(1).at(0).value<ClassSetMade>();
        QCOMPARE(int(written.status), int(ClassSetWriteStatus::Written));
        QCOMPARE(written.set.variants.size(), std::size_t{2});
        // Two task files, two PDFs and the JSON make five.
        QCOMPARE(filesIn(folder).size(), 5);
    }

    // A write that fails says, in the window's words, which file of the set
    // could not be written and why; the folder keeps no part of the set.
    void failedWriteNamesTheFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("set"));
        showAskingFor(2, folder);
        {
            // The task files fit; the sheets' PDF does not.
            const test::FileSizeLimit limit(4096);
            // Requiring the limit to be active keeps the test from passing with no limit in force.
            QVERIFY(limit.active());
            QVERIFY(create());
        }
        QCOMPARE(dialogs().messages.size(), std::size_t{1});
        QCOMPARE(dialogs().messages[0].caption, QStringLiteral("Vetrama"));
        // The message gives the full path of Условия.pdf and the reason, under the caption
        // Vetrama.
        QCOMPARE(dialogs().messages[0].text,
                 QStringLiteral("Не удалось записать набор: файл %1: на диске нет места.")
                     .arg(QDir(folder).filePath(QStringLiteral("Условия.pdf"))));
        // Files written before the failure are removed as well.
        QVERIFY(filesIn(folder).isEmpty());
    }

    void browseChoosesTheFolder()
    {
        showAskingFor(2, QStringLiteral("/tmp/before"));
        // The second answer, a null string, is the cancelled choice.
        dialogs().folderAnswers = {QStringLiteral("/tmp/chosen"), QString()};
        auto *browse = child<QPushButton>("bbBrowse");
        browse->click();
        // The chosen path is shown with native separators.
        QCOMPARE(child<QLineEdit>("eFolder")->text(),
                 QDir::toNativeSeparators(QStringLiteral("/tmp/chosen")));
        // Cancelled, the folder stays.
        browse->click();
        QCOMPARE(child<QLineEdit>("eFolder")->text(),
                 QDir::toNativeSeparators(QStringLiteral("/tmp/chosen")));
    }

    void helpAsksForItsTopic()
    {
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QTest::keyClick(m_form.get(), Qt::Key_F1);
        child<QToolButton>("tbContextHelp")->click();
        // F1 and the help button each send one request for topic 4.
        QCOMPARE(dialogs().helpRecorder.requests, (std::vector<int>{4, 4}));
    }

    // The number fields read what is typed as the nearest number of their
    // range, show it once they lose the focus, and step by the arrows and keys.
    void numberFieldsKeepToTheirRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("read");
        QTest::addColumn<QString>("shown");
        QTest::newRow("in the range") << "7"
                                      << "" << 7 << "7";
        // The rows assume MaxCities is 10: 11 and 40 read as 10, while 2 and an empty field read
        // as the minimum 3.
        QTest::newRow("above it") << "11"
                                  << "" << 10 << "10";
        QTest::newRow("below it") << "2"
                                  << "" << 3 << "3";
        QTest::newRow("nothing") << ""
                                 << "" << 3 << "3";
        QTest::newRow("up") << "6"
                            << "u" << 7 << "7";
        QTest::newRow("down at the bottom") << "3"
                                            << "d" << 3 << "3";
        // Stepping up from a typed 40 gives 10, not 41, because the typed value is brought into
        // the range first.
        QTest::newRow("up from beyond") << "40"
                                        << "u" << 10 << "10";
    }

    void numberFieldsKeepToTheirRange()
    {
        QFETCH(QString, typed);
        QFETCH(QString, keys);
        QFETCH(int, read);
        QFETCH(QString, shown);
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        auto *cities = child<TSpinField>("sbCities");
        QCOMPARE(cities->minimum(), 3);
        QCOMPARE(cities->maximum(), MaxCities);
        cities->edit()->setFocus();
        cities->edit()->selectAll();
        // Backspace deletes the selected text, so typing starts from an empty field.
        QTest::keyClick(cities->edit(), Qt::Key_Backspace);
        QTest::keyClicks(cities->edit(), typed);
        for (const QChar key : keys)
            QTest::keyClick(cities->edit(), key == u'u' ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(cities->value(), read);
        // Tab takes the focus away, which makes the field rewrite its text as the value it read.
        QTest::keyClick(cities->edit(), Qt::Key_Tab);
        QVERIFY(!cities->edit()->hasFocus());
        QCOMPARE(cities->edit()->text(), shown);
        // Only digits are taken.
        cities->edit()->setFocus();
        cities->edit()->end(false);
        // The minus, the letter and the comma are all refused, so the text stays as it was.
        QTest::keyClicks(cities->edit(), QStringLiteral("-x,"));
        QCOMPARE(cities->edit()->text(), shown);
    }

    // The File menu opens it through the dialog interface, once made and
    // then kept with what was typed.
    void openedFromTheFileMenu()
    {
        UiFixture ui;
        QString seen;
        int count = 0;
        const auto look = [&](QDialog &dialog) {
            seen = dialog.objectName();
            if (auto *box = dialog.findChild<TSpinField *>(QStringLiteral("sbCount"))) {
                count = box->value();
                box->setValue(12);
            }
        };
        // One script for each of the two times the command opens the modal dialog.
        ui.dialogs.modalScripts = {look, look};
        auto *command = ui.main().findChild<QAction *>(QStringLiteral("mmClassSet"));
        QVERIFY(command);
        QCOMPARE(command->text(), QStringLiteral("&Варианты для класса..."));
        command->trigger();
        QCOMPARE(seen, QStringLiteral("ClassSetForm"));
        // The first opening shows the default count of 30; the script sets 12, and the second
        // opening shows 12, so the same dialog is kept between openings.
        QCOMPARE(count, 30);
        command->trigger();
        QCOMPARE(count, 12);
    }
};

QTEST_MAIN(TestClassSetForm)
#include "tst_classsetform.moc"
