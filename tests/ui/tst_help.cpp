#include "ui/windows/HelpWindow.h"

#include "HelpParts.h"
#include "core/NullReporters.h"
#include "core/SolveRecording.h"
#include "core/TextTask.h"
#include "io/FormProps.h"
#include "io/KeptTask.h"
#include "io/RecentTasks.h"
#include "io/SettingsFile.h"
#include "render/Language.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTranslator>

#include <algorithm>
#include <utility>
#include <variant>
#include <vector>

using namespace vetrama;
using namespace vetrama::help_test;

namespace {

// The folders of the two sets of pages, Russian and English.
const char *const RussianHelp = ":/help/";
const char *const EnglishHelp = ":/help/en/";

QString pageSource(const QString &name, const QString &folder = QLatin1String(RussianHelp))
{
    QFile file(folder + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList pagesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// What a page is built of, in order: its links and its headings, lists,
// tables, rows and cells, and its quoted logs.
QStringList skeletonOf(const QString &source)
{
    const QRegularExpression part(
        QStringLiteral("<(h1|h2|ol|ul|li|table|tr|th|td|pre)[\\s>]|href=\"([^\"]*)\""));
    QStringList parts;
    for (auto match = part.globalMatch(source); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        parts << (found.captured(1).isEmpty() ? found.captured(2) : found.captured(1));
    }
    return parts;
}

// The lines of text without the blanks that end them.
QStringList trimmedLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1).isSpace())
            --end;
        line.truncate(end);
    }
    return lines;
}

// The log of the task as the detailed log writes it, under the rules the
// words name ("forced-zero=infinite", "tie=exclude", "continue" for the
// continued iterations); empty when the task or a word is not understood.
QStringList detailedLog(const QString &rows, const QString &words)
{
    const auto parsed
        = ParseTextTask(QString(rows).replace(QLatin1Char('/'), QLatin1Char('\n')).toStdString());
    if (!std::holds_alternative<ProblemState>(parsed))
        return {};
    BranchRules rules;
    bool continued = false;
    for (const QString &word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("forced-zero=infinite"))
            rules.forcedZero = ForcedZero::Infinite;
        else if (word == QLatin1String("tie=exclude"))
            rules.tie = TieRule::Exclude;
        else if (word == QLatin1String("continue"))
            continued = true;
        else
            return {};
    }
    ProblemState problem = std::get<ProblemState>(parsed);
    SolverState solver;
    ClearSolverState(solver);
    NullReporters others;
    RecordedSolve solved
        = RecordSolve(problem, solver, "1", NumberFormat{","}, others.reporters(), true, rules);
    if (solved.outcome.error)
        return {};
    if (continued)
        (void) ContinueRecording(solved.recording, NumberLabels{});
    QStringList log;
    for (const std::string &line : solved.recording.log().lines)
        log << trimmedLines(QString::fromStdString(line));
    return log;
}

// Where lines stand in log as one run, or -1.
qsizetype runIn(const QStringList &log, const QStringList &lines)
{
    for (qsizetype at = 0; at + lines.size() <= log.size(); ++at)
        if (std::equal(lines.begin(), lines.end(), log.begin() + at))
            return at;
    return -1;
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void contexts_data();
    void contexts();
    void everyLinkResolves_data();
    void everyLinkResolves();
    void pagesNameTheCommands_data();
    void pagesNameTheCommands();
    void contentsListsEveryPage_data();
    void contentsListsEveryPage();
    void englishSetMirrorsTheRussian();
    void englishPagesSpeakEnglish();
    void setsFollowTheLanguage();
    void quotedLogsAreTheSolversOwn_data();
    void quotedLogsAreTheSolversOwn();
    void settingsTableNamesEveryKey_data();
    void settingsTableNamesEveryKey();
    void usableFromAModalDialog();
    void searchRunsThroughEveryPage_data();
    void searchRunsThroughEveryPage();
    void missingWordIsReported();
    void ctrlFOpensTheSearch();
    void escapeClosesTheSearchThenTheWindow();
};

void TestHelp::contexts_data()
{
    QTest::addColumn<int>("context"); // 0: the contents
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");

    QTest::newRow("contents") << 0 << "qrc:/help/index.html"
                              << "Содержание";
    QTest::newRow("1 main window") << 1 << "qrc:/help/main.html"
                                   << "Главное окно";
    QTest::newRow("2 task editor") << 2 << "qrc:/help/editor.html"
                                   << "Условие задачи";
    QTest::newRow("3 parameters dialog") << 3 << "qrc:/help/parameters.html"
                                         << "Параметры программы";
    QTest::newRow("unknown context") << 99 << "qrc:/help/index.html"
                                     << "Содержание";
}

void TestHelp::contexts()
{
    QFETCH(int, context);
    QFETCH(QString, page);
    QFETCH(QString, title);

    HelpWindowViewer viewer;
    if (context == 0)
        viewer.showContents();
    else
        viewer.showContext(HelpContext(context));
    QVERIFY(viewer.window());
    QVERIFY(viewer.window()->isVisible());
    QCOMPARE(viewer.window()->currentPage(), QUrl(page));
    QCOMPARE(viewer.window()->currentTitle(), title);

    // The same window serves the next request.
    HelpWindow *window = viewer.window();
    viewer.showContext(HelpContext(2));
    QCOMPARE(viewer.window(), window);
    QCOMPARE(window->currentPage(), QUrl(QStringLiteral("qrc:/help/editor.html")));
}

// Both sets, for the checks that hold for each.
void addSets()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("Russian") << QString::fromLatin1(RussianHelp);
    QTest::newRow("English") << QString::fromLatin1(EnglishHelp);
}

void TestHelp::everyLinkResolves_data()
{
    addSets();
}

// A link within the help names a page of the same set and, after "#", an
// anchor (id or name) on that page.
void TestHelp::everyLinkResolves()
{
    QFETCH(QString, folder);
    const QStringList pages = pagesIn(folder);
    QVERIFY(pages.size() >= 4);
    const QRegularExpression link(QStringLiteral("href=\"([^\"#:]*)(?:#([^\"]*))?\""));
    for (const QString &page : pages) {
        const QString text = pageSource(page, folder);
        QVERIFY2(text.contains(QStringLiteral("<title>")), qPrintable(page));
        for (auto match = link.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QString target = found.captured(1).isEmpty() ? page : found.captured(1);
            QVERIFY2(QFile::exists(folder + target), qPrintable(page + " -> " + target));
            if (found.capturedStart(2) < 0)
                continue;
            const QString anchor = found.captured(2);
            const QRegularExpression named(
                QStringLiteral("\\b(?:id|name)=\"%1\"").arg(QRegularExpression::escape(anchor)));
            QVERIFY2(!anchor.isEmpty() && named.match(pageSource(target, folder)).hasMatch(),
                     qPrintable(page + " -> " + target + "#" + anchor));
        }
    }
}

void TestHelp::pagesNameTheCommands_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("command");
    // Where the method page leaves the rest of the search to the reader.
    QTest::newRow("method: the rest of the search") << "method.html"
                                                    << "Решение > Продолжить итерации (F9)";
    QTest::newRow("English method: the rest of the search") << "en/method.html"
                                                            << "Solution > Continue iterations (F9)";
}

// A page that sends the reader to a command names it as the menu does,
// with its key, in the text as shown.
void TestHelp::pagesNameTheCommands()
{
    QFETCH(QString, page);
    QFETCH(QString, command);
    QFile file(QStringLiteral(":/help/") + page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    QVERIFY2(!document.find(command).isNull(), qPrintable(page));
}

void TestHelp::contentsListsEveryPage_data()
{
    addSets();
}

// Every page is reached from the contents, not only through the search.
void TestHelp::contentsListsEveryPage()
{
    QFETCH(QString, folder);
    const QString contents = pageSource(QStringLiteral("index.html"), folder);
    const QStringList pages = pagesIn(folder);
    QVERIFY(pages.contains(QStringLiteral("example.html")));
    QVERIFY(pages.contains(QStringLiteral("rules.html")));
    for (const QString &page : pages)
        if (page != QLatin1String("index.html"))
            QVERIFY2(contents.contains(QStringLiteral("href=\"%1\"").arg(page)), qPrintable(page));
}

// The English set has every page of the Russian under the same name, each
// built the same way: the same links in the same order, the same headings,
// lists, tables and quoted logs.
void TestHelp::englishSetMirrorsTheRussian()
{
    const QStringList pages = pagesIn(QLatin1String(RussianHelp));
    QCOMPARE(pagesIn(QLatin1String(EnglishHelp)), pages);
    for (const QString &page : pages) {
        const QStringList russian = skeletonOf(pageSource(page, QLatin1String(RussianHelp)));
        const QStringList english = skeletonOf(pageSource(page, QLatin1String(EnglishHelp)));
        QVERIFY2(russian.size() > 10, qPrintable(page));
        QVERIFY2(english == russian, qPrintable(page + ":\n" + russian.join(QLatin1Char(' ')) + "\n"
                                                + english.join(QLatin1Char(' '))));
    }
}

// No Russian word on an English page, but for a Russian name quoted on
// purpose, marked <span lang="ru">.
void TestHelp::englishPagesSpeakEnglish()
{
    const QRegularExpression quotedRussian(QStringLiteral("<span lang=\"ru\">[^<]*</span>"));
    const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}+"));
    for (const QString &page : pagesIn(QLatin1String(EnglishHelp))) {
        QString source = pageSource(page, QLatin1String(EnglishHelp));
        QVERIFY2(source.contains(QLatin1String("<html lang=\"en\">")), qPrintable(page));
        source.remove(quotedRussian);
        const QRegularExpressionMatch russian = cyrillic.match(source);
        QVERIFY2(!russian.hasMatch(), qPrintable(page + ": " + russian.captured()));
    }
}

// Each language opens its own set; the program's language chooses.
void TestHelp::setsFollowTheLanguage()
{
    QCOMPARE(CurrentLanguage(), Language::Russian);
    QCOMPARE(HelpContentsPage(), QUrl(QStringLiteral("qrc:/help/index.html")));
    QCOMPARE(HelpContentsPage(Language::English), QUrl(QStringLiteral("qrc:/help/en/index.html")));
    for (const auto context :
         {HelpContext::MainWindow, HelpContext::TaskEditor, HelpContext::Parameters, HelpContext::ClassSet}) {
        const QUrl russian = HelpContextPage(context, Language::Russian);
        const QUrl english = HelpContextPage(context, Language::English);
        QCOMPARE(HelpContextPage(context), russian);
        QVERIFY(russian.path().startsWith(QLatin1String("/help/")));
        QCOMPARE(english.path(), QStringLiteral("/help/en") + russian.path().mid(5));
        QVERIFY2(QFile::exists(QLatin1Char(':') + english.path()), qPrintable(english.toString()));
    }

    const QList<QUrl> russian = HelpPages(Language::Russian);
    const QList<QUrl> english = HelpPages(Language::English);
    QCOMPARE(HelpPages(), russian);
    QCOMPARE(russian.size(), pagesIn(QLatin1String(RussianHelp)).size());
    QCOMPARE(english.size(), russian.size());
    for (qsizetype i = 0; i < russian.size(); ++i)
        QCOMPARE(english[i], HelpContentsPage(Language::English).resolved(QUrl(russian[i].fileName())));
}

void TestHelp::quotedLogsAreTheSolversOwn_data()
{
    QTest::addColumn<QString>("task");  // rows split by "/", as the text form has them
    QTest::addColumn<QString>("rules"); // the words detailedLog reads
    QTest::addColumn<QString>("quoted");
    QTest::addColumn<bool>("english");

    // <pre data-task="..." [data-rules="..."]>: a piece of the detailed log
    // of that task, quoted on a page.
    const QRegularExpression pre(
        QStringLiteral("<pre data-task=\"([^\"]*)\"(?: data-rules=\"([^\"]*)\")?>(.*?)</pre>"),
        QRegularExpression::DotMatchesEverythingOption);
    for (const bool english : {false, true}) {
        const QString folder = QLatin1String(english ? EnglishHelp : RussianHelp);
        int quotes = 0;
        for (const QString &page : pagesIn(folder)) {
            const QString source = pageSource(page, folder);
            int n = 0;
            for (auto match = pre.globalMatch(source); match.hasNext();) {
                const QRegularExpressionMatch found = match.next();
                QString quoted = found.captured(3);
                quoted.replace(QLatin1String("&lt;"), QLatin1String("<"))
                    .replace(QLatin1String("&gt;"), QLatin1String(">"))
                    .replace(QLatin1String("&amp;"), QLatin1String("&"));
                QTest::addRow("%s%s #%d", english ? "en/" : "", qPrintable(page), ++n)
                    << found.captured(1) << found.captured(2) << quoted << english;
            }
            // Every quoted log names its task.
            QCOMPARE(source.count(QLatin1String("<pre")), n);
            quotes += n;
        }
        QVERIFY(quotes >= 10);
    }
}

// A log a page quotes is what the program writes for its task, line for
// line, so the pages cannot drift from the program's arithmetic or words.
void TestHelp::quotedLogsAreTheSolversOwn()
{
    QFETCH(QString, task);
    QFETCH(QString, rules);
    QFETCH(QString, quoted);
    QFETCH(bool, english);
    const QStringList log = detailedLog(task, rules);
    QVERIFY2(!log.isEmpty(), qPrintable(task + " | " + rules));
    const QStringList lines = trimmedLines(quoted);
    if (!english) {
        QVERIFY2(runIn(log, lines) >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
        return;
    }
    // An English quote is the English log of the same solve, line for line.
    QTranslator translation;
    QVERIFY(translation.load(QStringLiteral("vetrama_en"), QStringLiteral(":/i18n")));
    QCoreApplication::installTranslator(&translation);
    FillTexts(Language::English);
    const QStringList englishLog = detailedLog(task, rules);
    QCoreApplication::removeTranslator(&translation);
    FillTexts(Language::Russian);
    QVERIFY2(runIn(englishLog, lines) >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
}

void TestHelp::settingsTableNamesEveryKey_data()
{
    addSets();
}

// The files page's table of the settings file has a row for every key the
// program writes there.
void TestHelp::settingsTableNamesEveryKey()
{
    QFETCH(QString, folder);
    Settings settings;
    settings.SavePosition = false;
    settings.DetailedLog = true;
    settings.Rules = {ForcedZero::Infinite, TieRule::Exclude, SearchOrder::BestFirst};
    settings.Language = LanguageChoice::English;
    KeptTask task;
    task.variant = 7;
    RecentTaskList recent({"/tmp/a.vtq", "/tmp/b.vtq"});
    IniText ini;
    WriteSettings(ini, settings);
    WriteKeptTask(ini, task);
    WriteRecentTasks(ini, recent);
    WriteFormProps(ini, "Main Form", TProps::All,
                   FormPlacement{WindowPlacementState::Normal, 10, 20, 600, 400});

    // Row: <tr><td>Section</td><td>Key, Key, ...</td>; an italic letter
    // in a key stands for a number (R<i>i</i>C<i>j</i>).
    const QRegularExpression row(QStringLiteral("<tr><td>([^<]+)</td><td>(.*?)</td>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression number(QStringLiteral("<i>[^<]*</i>"));
    std::vector<std::pair<QString, QRegularExpression>> documented;
    for (auto match = row.globalMatch(pageSource(QStringLiteral("files.html"), folder)); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        for (const QString &key : found.captured(2).split(QStringLiteral(", "))) {
            QStringList parts;
            for (const QString &part : key.split(number))
                parts << QRegularExpression::escape(part);
            documented.emplace_back(found.captured(1), QRegularExpression(QRegularExpression::anchoredPattern(
                                                           parts.join(QLatin1String("\\d+")))));
        }
    }

    QString section;
    int keys = 0;
    for (const QString &line : QString::fromStdString(ini.text()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            section = line.mid(1, line.indexOf(QLatin1Char(']')) - 1);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals);
        ++keys;
        const bool found = std::any_of(documented.begin(), documented.end(), [&](const auto &entry) {
            return entry.first == section && entry.second.match(key).hasMatch();
        });
        QVERIFY2(found, qPrintable(QStringLiteral("[%1] %2").arg(section, key)));
    }
    QVERIFY(keys > 30);
}

void TestHelp::usableFromAModalDialog()
{
    HelpWindowViewer viewer;
    viewer.showContext(HelpContext(1));
    QCOMPARE(viewer.window()->windowModality(), Qt::NonModal);

    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    QCOMPARE(QApplication::activeModalWidget(), &dialog);
    viewer.showContext(HelpContext(3));
    // On top of the modal dialog, so it takes input.
    QCOMPARE(viewer.window()->windowModality(), Qt::ApplicationModal);
    QVERIFY(viewer.window()->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), viewer.window());
    viewer.window()->close();
    dialog.close();

    viewer.showContents();
    QCOMPARE(viewer.window()->windowModality(), Qt::NonModal);
}

void TestHelp::searchRunsThroughEveryPage_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("start"); // a page with the word
    QTest::addColumn<QString>("keys");  // Enter, F3 or the buttons

    QTest::newRow("contents and main window, Enter") << "сохранение"
                                                     << "qrc:/help/index.html"
                                                     << "Enter";
    QTest::newRow("contents and main window, F3") << "сохранение"
                                                  << "qrc:/help/main.html"
                                                  << "F3";
    QTest::newRow("continuing and the log, buttons") << "рекордом"
                                                     << "qrc:/help/continue.html"
                                                     << "buttons";
    QTest::newRow("replay and the main window, Enter") << "Alt+"
                                                       << "qrc:/help/replay.html"
                                                       << "Enter";
}

// Next runs through the hits of the page, then those of the other page,
// then round again; previous runs back the same way.
void TestHelp::searchRunsThroughEveryPage()
{
    QFETCH(QString, word);
    QFETCH(QString, start);
    QFETCH(QString, keys);

    // The order of the hits, from the sources of the pages.
    std::vector<Hit> cycle = hitsOn(QUrl(start), word);
    QVERIFY(!cycle.empty());
    int others = 0;
    for (const QUrl &page : HelpPages()) {
        if (page == QUrl(start))
            continue;
        const std::vector<Hit> hits = hitsOn(page, word);
        others += hits.empty() ? 0 : 1;
        cycle.insert(cycle.end(), hits.begin(), hits.end());
    }
    QVERIFY2(others == 1, "the word must stand on exactly two pages");
    QVERIFY(cycle.size() >= 3);

    HelpWindowViewer viewer;
    HelpWindow *window = openOn(viewer, QUrl(start));
    QVERIFY(window);
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    QLineEdit *field = findTextOf(*window);
    type(field, word);

    auto press = [&](bool forward) {
        if (keys == QLatin1String("Enter"))
            QTest::keyClick(field, Qt::Key_Return, forward ? Qt::NoModifier : Qt::ShiftModifier);
        else if (keys == QLatin1String("F3"))
            QTest::keyClick(browserOf(*window), Qt::Key_F3, forward ? Qt::NoModifier : Qt::ShiftModifier);
        else
            QTest::mouseClick(window->findChild<QToolButton *>(forward ? QStringLiteral("helpFindNext")
                                                                       : QStringLiteral("helpFindPrevious")),
                              Qt::LeftButton);
    };
    auto shown = [&] {
        const QTextCursor cursor = browserOf(*window)->textCursor();
        return std::make_pair(Hit(window->currentPage(), cursor.selectionStart()),
                              cursor.selectedText().compare(word, Qt::CaseInsensitive) == 0);
    };

    const std::size_t n = cycle.size();
    for (std::size_t i = 0; i <= n; ++i) {
        press(true);
        QCOMPARE(shown(), std::make_pair(cycle[i % n], true));
    }
    // Now on the first hit again: back round to the last, and on back.
    for (std::size_t i = 1; i <= n; ++i) {
        press(false);
        QCOMPARE(shown(), std::make_pair(cycle[n - i], true));
    }
    QVERIFY(window->findChild<QLabel *>(QStringLiteral("helpFindStatus"))->text().isEmpty());
}

void TestHelp::missingWordIsReported()
{
    HelpWindowViewer viewer;
    HelpWindow *window = openOn(viewer, HelpContextPage(HelpContext::TaskEditor));
    QVERIFY(window);
    const auto *status = window->findChild<QLabel *>(QStringLiteral("helpFindStatus"));
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    type(findTextOf(*window), QStringLiteral("кенгуру"));
    QTest::keyClick(findTextOf(*window), Qt::Key_Return);
    QCOMPARE(status->text(), QStringLiteral("Не найдено"));
    QVERIFY(status->isVisible());
    QCOMPARE(window->currentPage(), HelpContextPage(HelpContext::TaskEditor));
    QVERIFY(!browserOf(*window)->textCursor().hasSelection());

    // A word that is there takes the notice away.
    findTextOf(*window)->setText(QStringLiteral("задачи"));
    QTest::keyClick(findTextOf(*window), Qt::Key_Return);
    QVERIFY(status->text().isEmpty());
    QVERIFY(browserOf(*window)->textCursor().hasSelection());
}

void TestHelp::ctrlFOpensTheSearch()
{
    HelpWindowViewer viewer;
    HelpWindow *window = openOn(viewer, HelpContentsPage());
    QVERIFY(window);
    QLineEdit *field = findTextOf(*window);
    QVERIFY(!field->isVisible());
    browserOf(*window)->setFocus();

    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(field->isVisible());
    QVERIFY(field->hasFocus());
    QCOMPARE(window->findChild<QWidget *>(QStringLiteral("helpFindBar"))->findChild<QLabel *>()->text(),
             QStringLiteral("Найти:"));

    // Again from the page: the field takes the focus with its text selected,
    // so typing replaces it.
    type(field, QStringLiteral("штрафы"));
    browserOf(*window)->setFocus();
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(field->hasFocus());
    QCOMPARE(field->selectedText(), QStringLiteral("штрафы"));
}

void TestHelp::escapeClosesTheSearchThenTheWindow()
{
    HelpWindowViewer viewer;
    HelpWindow *window = openOn(viewer, HelpContentsPage());
    QVERIFY(window);
    QLineEdit *field = findTextOf(*window);
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    type(field, QStringLiteral("задача"));

    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(window->isVisible());
    QVERIFY(!field->isVisible());
    QVERIFY(field->text().isEmpty());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());

    // Without a search open, one Escape closes it.
    window = openOn(viewer, HelpContentsPage());
    QVERIFY(window);
    QTest::keyClick(browserOf(*window), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
