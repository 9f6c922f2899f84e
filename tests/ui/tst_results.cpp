#include "WindowParts.h"
#include "render/PaneLines.h"
#include "ui/app/Application.h"
#include "ui/widgets/LogPane.h"
#include "ui/widgets/TreePicture.h"
#include "ui/windows/MainForm.h"
#include "ui/windows/TaskForm.h"

#include "core/NullReporters.h"
#include "core/Search.h"
#include "io/Rtf.h"
#include "render/FontColour.h"
#include "render/PainterSurface.h"
#include "render/PrintPage.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedDialogs.h"
#include "support/Tasks.h"

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>

#include <functional>
#include <optional>
#include <vector>

using namespace vetrama;

using vetrama::test::FileSizeLimit;
using vetrama::test::ScriptedDialogs;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The lines a QTextEdit shows: each laid-out line of each block.
QStringList shownLines(const QTextEdit &pane)
{
    QStringList lines;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            QString piece = block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
            if (i + 1 < layout->lineCount())
                while (piece.endsWith(QLatin1Char(' ')))
                    piece.chop(1);
            lines << piece;
        }
    }
    return lines;
}

QString collapsed(QString text)
{
    return text.simplified();
}

// The size of a PDF file's first page in points, as its MediaBox gives it.
QSizeF pdfPageSize(const QByteArray &pdf)
{
    static const QRegularExpression mediaBox(
        QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
    const QRegularExpressionMatch box = mediaBox.match(QString::fromLatin1(pdf));
    if (!box.hasMatch())
        return {};
    return {box.captured(3).toDouble() - box.captured(1).toDouble(),
            box.captured(4).toDouble() - box.captured(2).toDouble()};
}

QString runTool(const char *tool, const QStringList &arguments)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QLatin1String(tool)), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each page's lines in the order they were drawn, blanks collapsed.
QList<QStringList> pdfPages(const QString &path)
{
    QList<QStringList> pages;
    const QString text = runTool("pdftotext", {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                               QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    for (const QString &page : text.split(QChar(0x0C), Qt::SkipEmptyParts)) {
        QStringList lines;
        for (const QString &line : page.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines << line.simplified();
        pages << lines;
    }
    return pages;
}

// How many words of each page start right of 55% of its width, below its
// top line: those of a second column of the log (one column of the widest
// lines ends left of the middle), or of the tree.
QList<int> wordsOnTheRight(const QString &path)
{
    static const QRegularExpression pageWidth(QStringLiteral(R"re(width="([0-9.]+)")re"));
    static const QRegularExpression word(QStringLiteral(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)")re"));
    QList<int> counts;
    const QString boxes = runTool("pdftotext", {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    for (const QString &page : boxes.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1)) {
        const double middle = 0.55 * pageWidth.match(page).captured(1).toDouble();
        QList<QPointF> starts;
        double top = 1e9;
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const auto match = it.next();
            starts << QPointF(match.captured(1).toDouble(), match.captured(2).toDouble());
            top = std::min(top, starts.back().y());
        }
        counts << static_cast<int>(std::count_if(
            starts.begin(), starts.end(), [&](QPointF at) { return at.x() > middle && at.y() > top + 1; }));
    }
    return counts;
}

// A five-city task whose first tour is not proved; the continued search
// takes up three more branches.
const QList<QStringList> NotProvedByTheFirstDescent = {{"...", "4", "8", "7", "6"},
                                                       {"2", "...", "6", "1", "2"},
                                                       {"3", "1", "...", "3", "8"},
                                                       {"9", "2", "3", "...", "6"},
                                                       {"2", "9", "1", "4", "..."}};

} // namespace

class TestResults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveWritesWhatTheWindowShows_data();
    void saveWritesWhatTheWindowShows();
    void savedPictureIsFramedAndShowsTheRoot();
    void saveAllOffersBothEvenWhenFirstCancelled();
    void failedWriteLeavesExistingFile_data();
    void failedWriteLeavesExistingFile();
    void printedLinesBreakWhereThePaneDoes();
    void wideTablesStayWhole_data();
    void wideTablesStayWhole();
    void printWritesOnePdfPage_data();
    void printWritesOnePdfPage();
    void printContinuesALongLogOnTheNextPage();
    void printAfterContinuingShowsTheWholeSearch();
    void landscapeUsesTheWidthOfLaterPages();
    void cancelledPrintPrintsNothing();
    void printToAFileThatCannotBeWrittenNamesIt();
    void failedPrintToAFileKeepsTheOldOne();
    void pageSetUpServesTheNextPrint_data();
    void pageSetUpServesTheNextPrint();

private:
    void solve(const QList<QStringList> &rows, const QString &variant = QStringLiteral("1"));
    // Prints through the print dialog to a PDF file on A4.
    void printToPdf(const QString &path, QPageLayout::Orientation orientation = QPageLayout::Portrait);

    std::unique_ptr<AppState> m_state;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<ProgramWindows> m_windows;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestResults::init()
{
    m_state = std::make_unique<AppState>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_windows = std::make_unique<ProgramWindows>(*m_state, *m_dialogs);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestResults::cleanup()
{
    m_windows.reset();
    m_dialogs.reset();
    m_state.reset();
    m_dir.reset();
}

// Poses the task in the editor and accepts it, as the user would.
void TestResults::solve(const QList<QStringList> &rows, const QString &variant)
{
    TTaskForm &task = m_windows->taskForm();
    // The editor fills its grid from the task when it is shown: the cells
    // are typed over after that.
    m_dialogs->modalScripts.push_back([&](QDialog &dialog) {
        if (&dialog != &task)
            return;
        task.findChild<QLineEdit *>(QStringLiteral("nCities"))->setText(QString::number(rows.size()));
        task.findChild<QLineEdit *>(QStringLiteral("nVariant"))->setText(variant);
        for (int r = 1; r <= rows.size(); ++r)
            for (int c = 1; c <= rows.size(); ++c)
                if (r != c)
                    task.costs().setCell(c, r, rows[r - 1][c - 1]);
        if (task.ReadTask())
            dialog.setResult(QDialog::Accepted);
    });
    m_windows->mainForm().mmTaskClick();
    QVERIFY(!m_state->log.lines.empty());
}

void TestResults::printToPdf(const QString &path, QPageLayout::Orientation orientation)
{
    m_dialogs->modalScripts.push_back([path, orientation](QDialog &dialog) {
        auto *print = qobject_cast<QPrintDialog *>(&dialog);
        if (!print)
            return;
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
        print->printer()->setPageSize(QPageSize(QPageSize::A4));
        print->printer()->setPageOrientation(orientation);
        dialog.setResult(QDialog::Accepted);
    });
    m_windows->mainForm().mmPrintClick();
    QVERIFY2(m_dialogs->messages.empty(), qPrintable(m_dialogs->messageTexts()));
}

const QList<QStringList> WorkedExample
    = {{"...", "8", "2", "3"}, {"5", "...", "2", "2"}, {"2", "3", "...", "4"}, {"7", "7", "3", "..."}};

void TestResults::saveWritesWhatTheWindowShows_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("filter");

    QTest::newRow("picture") << true << "7"
                             << "tree.bmp"
                             << "bmp"
                             << "Рисунки Bitmap (*.bmp)";
    // The log is RTF whatever the name says.
    QTest::newRow("log named .txt") << false << "1"
                                    << "log.txt"
                                    << "rtf"
                                    << "Файлы RichText (*.rtf)";
}

void TestResults::saveWritesWhatTheWindowShows()
{
    QFETCH(bool, picture);
    QFETCH(QString, variant);
    QFETCH(QString, fileName);
    QFETCH(QString, suffix);
    QFETCH(QString, filter);

    solve(WorkedExample, variant);
    const QString path = m_dir->filePath(fileName);
    m_dialogs->fileAnswers = {path};
    if (picture)
        m_windows->mainForm().mmSaveGraphClick();
    else
        m_windows->mainForm().mmSaveResultsClick();

    QCOMPARE(m_dialogs->saveRequests.size(), std::size_t{1});
    const FileDialogRequest &request = m_dialogs->saveRequests.front();
    const QString title = QStringLiteral("Задание № ") + variant;
    QCOMPARE(request.title, title);
    QCOMPARE(request.selectedFile, title);
    QCOMPARE(request.defaultSuffix, suffix);
    QCOMPARE(request.filters, QStringList({filter, QStringLiteral("Все файлы (*)")}));
    QVERIFY2(m_dialogs->messages.empty(), qPrintable(m_dialogs->messageTexts()));

    if (picture) {
        QVERIFY(readAll(path).startsWith("BM"));
        QCOMPARE(
            QImage(path, "BMP").convertToFormat(QImage::Format_RGB32),
            vetrama::test::graphOf(m_windows->mainForm()).bitmap().convertToFormat(QImage::Format_RGB32));
    } else {
        QVERIFY(readAll(path).startsWith("{\\rtf1"));
        QCOMPARE(readAll(path), QByteArray::fromStdString(WriteRtf(m_state->log)));
    }
}

void TestResults::savedPictureIsFramedAndShowsTheRoot()
{
    solve(WorkedExample);
    const QString path = m_dir->filePath(QStringLiteral("tree.bmp"));
    m_dialogs->fileAnswers = {path};
    m_windows->mainForm().mmSaveGraphClick();

    const QImage saved(path, "BMP");
    QCOMPARE(saved.size(), QSize(300, 470));
    // The frame, the root circle's outline at its top centre (175, 50) and
    // its white inside just below.
    QCOMPARE(saved.pixelColor(0, 0), QColor(Qt::black));
    // The frame spans (0, 0) to (299, 469) as a canvas rectangle: its right
    // and bottom edges lie on column 298 and row 468.
    QCOMPARE(saved.pixelColor(298, 468), QColor(Qt::black));
    QCOMPARE(saved.pixelColor(299, 469), QColor(Qt::white));
    QCOMPARE(saved.pixelColor(150, 468), QColor(Qt::black));
    QCOMPARE(saved.pixelColor(175, 50), QColor(Qt::black));
    QCOMPARE(saved.pixelColor(175, 56), QColor(Qt::white));
    QCOMPARE(saved.pixelColor(20, 20), QColor(Qt::white));
}

void TestResults::saveAllOffersBothEvenWhenFirstCancelled()
{
    solve(WorkedExample);
    const QString picture = m_dir->filePath(QStringLiteral("all.bmp"));
    m_dialogs->fileAnswers = {QString(), picture};
    m_windows->mainForm().mmSaveAllClick();

    QCOMPARE(m_dialogs->saveRequests.size(), std::size_t{2});
    QCOMPARE(m_dialogs->saveRequests[0].defaultSuffix, QStringLiteral("rtf"));
    QCOMPARE(m_dialogs->saveRequests[1].defaultSuffix, QStringLiteral("bmp"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("all.bmp")});
    QCOMPARE(QImage(picture).size(), QSize(300, 470));
}

void TestResults::failedWriteLeavesExistingFile_data()
{
    QTest::addColumn<bool>("picture");
    QTest::newRow("log") << false;
    QTest::newRow("picture") << true;
}

void TestResults::failedWriteLeavesExistingFile()
{
    QFETCH(bool, picture);
    solve(WorkedExample);
    const QString path = m_dir->filePath(QStringLiteral("kept"));
    writeFile(path, "old contents");
    m_dialogs->fileAnswers = {path};
    {
        const FileSizeLimit limit(64);
        if (picture)
            m_windows->mainForm().mmSaveGraphClick();
        else
            m_windows->mainForm().mmSaveResultsClick();
    }
    QCOMPARE(readAll(path), QByteArray("old contents"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("kept")});
    QCOMPARE(m_dialogs->messages.size(), std::size_t{1});
    QCOMPARE(m_dialogs->messages.front().caption, QStringLiteral("Vetrama"));
    QCOMPARE(m_dialogs->messages.front().text,
             QStringLiteral("Не удалось сохранить файл %1: на диске нет места.")
                 .arg(QDir::toNativeSeparators(path)));
}

void TestResults::printedLinesBreakWhereThePaneDoes()
{
    TMainForm &main = m_windows->mainForm();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    LogText log;
    log.lines
        = {" Найденный путь: ",
           "     1-3-2-4-1",
           "",
           " Найденное решение является рекордом, но может оказаться не оптимальным.",
           " Для получения оптимального решения или проверки на оптимальность данного требуется продолжить "
           "итерации.",
           std::string(70, 'x')};
    ShowLog(vetrama::test::resultsOf(main), log);
    QTextEdit &pane = vetrama::test::resultsOf(main);
    (void) pane.document()->documentLayout()->documentSize();

    const QStringList printed = PaneLines(log, pane.font(), LogPaneViewportWidth(&pane));
    QCOMPARE(printed, shownLines(pane));
    QVERIFY(printed.size() > 8); // the long lines did break
    QCOMPARE(printed[1], QStringLiteral("     1-3-2-4-1"));
    // Without the visible pane the measured pane gives the same breaks.
    QCOMPARE(PaneLines(log, LogPaneFont(), LogPaneViewportWidth()), printed);
}

void TestResults::wideTablesStayWhole_data()
{
    QTest::addColumn<int>("cities");
    QTest::addColumn<bool>("explain");
    QTest::newRow("six cities") << 6 << false;
    QTest::newRow("ten cities") << 10 << false;
    QTest::newRow("ten cities, detailed") << 10 << true;
}

// A log of more than five cities: the pane keeps its width and scrolls
// sideways, and the pane's lines and the printed pages hold every row of
// every table whole, the pages' face small enough that no line reaches
// under the tree. A log of five cities then puts the pane back as it was.
void TestResults::wideTablesStayWhole()
{
    QFETCH(int, cities);
    QFETCH(bool, explain);
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(cities),
                                          std::vector<double>(static_cast<std::size_t>(cities)));
    for (int i = 0; i < cities; ++i)
        for (int j = 0; j < cities; ++j)
            rows[std::size_t(i)][std::size_t(j)] = (i * 7 + j * 13) % 19 + 1;
    const ProblemState task = vetrama::test::makeTask(rows);
    LogText log;
    {
        ProblemState problem = task;
        SolverState solver;
        TextSolveLog text(log, problem, solver, {}, explain);
        NullReporters others;
        ClearSolverState(solver);
        (void) SolveTask(problem, solver, "1", others.reporters(text));
        NumberLabels labels;
        (void) ContinueSearch(task, log, {}, labels, MaxSearchBranches, nullptr, explain);
    }
    // The rows of the tables, the lines of column numbers among them:
    // numbers, "..." and marks, at least one a city.
    static const QRegularExpression cells(QStringLiteral("^[ 0-9.*^]+$"));
    QStringList tableRows;
    int widest = 0;
    for (const std::string &line : log.lines) {
        const QString text = QString::fromStdString(line);
        if (cells.match(text).hasMatch()
            && text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= cities) {
            tableRows << text;
            widest = std::max(widest, int(text.size()));
        }
    }
    QVERIFY(tableRows.size() > cities);
    QCOMPARE(log.tableWidth, widest);

    TMainForm &main = m_windows->mainForm();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTextEdit &pane = vetrama::test::resultsOf(main);
    ShowLog(pane, log);
    QCOMPARE(pane.width(), LogPaneWidth);
    QCOMPARE(pane.lineWrapMode(), QTextEdit::FixedPixelWidth);
    QCOMPARE(pane.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(pane.horizontalScrollBar()->maximum() > 0,
             pane.lineWrapColumnOrWidth() > LogPaneViewportWidth(&pane));
    if (cities == 10)
        QVERIFY(pane.horizontalScrollBar()->maximum() > 0);

    const QStringList lines = PaneLines(log, pane.font(), LogPaneViewportWidth(&pane));
    // The pane lays a long document out in pieces as it is shown (at least
    // the task's table at the top): every line it has laid out is the line
    // printed in its place.
    const QStringList shown = shownLines(pane);
    QVERIFY(shown.size() > cities + 3);
    QCOMPARE(lines.mid(0, shown.size()), shown);
    QCOMPARE(PaneLines(log, LogPaneFont(), LogPaneViewportWidth()), lines);
    for (const QString &row : tableRows)
        QVERIFY2(lines.contains(row), qPrintable(row));

    // A4 at 300 dots an inch, with the default print settings.
    QImage paper(2480, 3508, QImage::Format_RGB32);
    paper.setDotsPerMeterX(11811);
    paper.setDotsPerMeterY(11811);
    QPainter painter(&paper);
    const Settings settings;
    const std::vector<PrintedPage> pages
        = LayOutResultsPages(lines, settings, {}, painter, {QStringLiteral("Задание № 1"), nullptr, true});
    const std::vector<PrintedPage> classic
        = LayOutResultsPages(lines, settings, {}, painter, {QStringLiteral("Задание № 1"), nullptr, false});
    QVERIFY(std::abs(pages.front().fontHeight) < std::abs(classic.front().fontHeight));
    CanvasState canvas;
    canvas.font = ToQFont(settings.PrintFont);
    PainterSurface surface(painter, canvas);
    surface.setFontHeight(pages.front().fontHeight);
    const QFontMetrics metrics(canvas.font, &paper);
    // On the first page no line reaches the tree, in the page's right half;
    // on the others none reaches past the page.
    QStringList printed;
    for (const PrintedPage &page : pages)
        for (const PrintedLine &line : page.lines) {
            const QString text = QString::fromStdString(line.text);
            printed << text;
            const int end = &page == &pages.front() ? page.paper.offset : page.pageWidth;
            QVERIFY2(line.x + metrics.horizontalAdvance(text) <= end, line.text.c_str());
        }
    for (const QString &row : tableRows)
        QVERIFY2(printed.contains(row), qPrintable(row));
    painter.end();

    ShowLog(pane, vetrama::test::solvedLog(vetrama::test::workedExample()));
    QCOMPARE(pane.lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(pane.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void TestResults::printWritesOnePdfPage_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<int>("records");
    QTest::newRow("4 cities") << WorkedExample << 5;
    QTest::newRow("3 cities") << QList<QStringList>{{"...", "1", "2"}, {"3", "...", "4"}, {"5", "6", "..."}}
                              << 3;
}

void TestResults::printWritesOnePdfPage()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(int, records);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");

    solve(rows);
    const QString path = m_dir->filePath(QStringLiteral("page.pdf"));
    QString title;
    m_dialogs->modalScripts.push_back([&](QDialog &dialog) {
        auto *print = qobject_cast<QPrintDialog *>(&dialog);
        if (!print)
            return;
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
        dialog.setResult(QDialog::Accepted);
    });
    m_windows->mainForm().mmPrintClick();
    QVERIFY2(m_dialogs->messages.empty(), qPrintable(m_dialogs->messageTexts()));

    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                              path, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    QCOMPARE(text.count(QChar(0x0C)), 1); // one page

    // Every log line, in order; the tree's labels sit beside some of them.
    const QString flat = collapsed(text);
    qsizetype from = 0;
    for (const std::string &line : m_state->log.lines) {
        const QString wanted = collapsed(QString::fromStdString(line));
        if (wanted.isEmpty())
            continue;
        const qsizetype at = flat.indexOf(wanted, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + wanted));
        from = at + wanted.size();
    }
    for (int k = 0; k < records; ++k) {
        const TTreeNodeRec &node = m_state->solver.TreeNodes[static_cast<std::size_t>(k)];
        const QString label = QStringLiteral("%1,%2").arg(node.Row).arg(node.Col);
        QVERIFY2(text.contains(label), qPrintable(label));
    }
    // The root's bound is printed too.
    QVERIFY(text.contains(QString::number(m_state->solver.TreeNodes[0].Bound)));
}

void TestResults::printContinuesALongLogOnTheNextPage()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");

    // Five cities: the first page ends with the last step's table, and
    // the verdict with its explanation goes whole to the second.
    solve({{"...", "58", "5", "63", "34"},
           {"78", "...", "13", "55", "57"},
           {"82", "77", "...", "74", "97"},
           {"85", "69", "11", "...", "73"},
           {"63", "33", "13", "59", "..."}});
    const QString path = m_dir->filePath(QStringLiteral("pages.pdf"));
    printToPdf(path);

    const QList<QStringList> pages = pdfPages(path);
    QCOMPARE(pages.size(), 2);
    const QStringList &first = pages.front();
    const qsizetype step = first.indexOf(QStringLiteral("Шаг № 6"));
    QVERIFY(step > 0);
    const QString empty = QStringLiteral("... ... ... ... ...");
    QCOMPARE(first.mid(step + 1, 5),
             (QStringList{empty, empty, empty, empty, QStringLiteral("... *0 ... ... ...")}));
    // The second page: its heading, then the verdict.
    const QStringList &second = pages.back();
    QCOMPARE(second.value(0), QStringLiteral("Задание № 1 (продолжение) стр. 2"));
    const QString rest = collapsed(second.mid(1).join(QLatin1Char(' ')));
    const QString verdict
        = collapsed(QStringLiteral("Оптимальный путь: 1-5-2-4-3-1 Стоимость - 215 единиц "
                                   "Стоимость подсчитана по маршруту из стоимостей задания"));
    QVERIFY2(rest.startsWith(verdict), qPrintable(rest));
    QVERIFY2(rest.endsWith(QStringLiteral("который был исключён при спуске.")), qPrintable(rest));
}

// Printed after "Продолжить итерации", the results end with the whole
// search tree on a page of its own: every decision of the search, as often
// as the tree takes it, and the number of every branch taken up. Before
// continuing, the same task prints without it.
void TestResults::printAfterContinuingShowsTheWholeSearch()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");

    solve(NotProvedByTheFirstDescent);
    const QString before = m_dir->filePath(QStringLiteral("before.pdf"));
    printToPdf(before);
    for (const QStringList &page : pdfPages(before))
        QVERIFY(!page.contains(QStringLiteral("Дерево поиска")));

    m_windows->mainForm().mmContinueClick();
    const QString after = m_dir->filePath(QStringLiteral("after.pdf"));
    printToPdf(after);
    const QList<QStringList> pages = pdfPages(after);
    QVERIFY(pages.size() > 1);
    for (const QStringList &page : pages.mid(0, pages.size() - 1))
        QVERIFY(!page.contains(QStringLiteral("Дерево поиска")));
    const QStringList &tree = pages.back();
    QCOMPARE(tree.value(0), QStringLiteral("Задание № 1 (продолжение) стр. %1").arg(pages.size()));
    QCOMPARE(tree.value(1), QStringLiteral("Дерево поиска"));

    // The same search, made here without the window.
    const SearchOutcome search = SearchTask(m_state->problem, NumberLabels{});
    QVERIFY(search.branches > 1);
    QMap<QString, int> decisions;
    for (const SearchNode &node : search.tree)
        if (node.parent)
            ++decisions[QStringLiteral("(%1;%2)").arg(node.row).arg(node.col)];
    const QString text = tree.join(QLatin1Char('\n'));
    for (auto it = decisions.cbegin(); it != decisions.cend(); ++it)
        QVERIFY2(text.count(it.key()) == it.value(), qPrintable(it.key()));
    for (int branch = 1; branch <= search.branches; ++branch)
        QVERIFY2(text.contains(QStringLiteral("№%1").arg(branch)), qPrintable(QString::number(branch)));
}

// A landscape page holds fewer lines of the log, drawn larger: the first
// page keeps its one column beside the tree, the later ones set the log in
// two columns across their width.
void TestResults::landscapeUsesTheWidthOfLaterPages()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");

    solve(NotProvedByTheFirstDescent);
    m_windows->mainForm().mmContinueClick();
    const QString path = m_dir->filePath(QStringLiteral("landscape.pdf"));
    printToPdf(path, QPageLayout::Landscape);

    const QList<QStringList> pages = pdfPages(path);
    const QList<int> onTheRight = wordsOnTheRight(path);
    QCOMPARE(onTheRight.size(), pages.size());
    QVERIFY(pages.size() > 3);
    // Every later page of the log but the last is full: two columns.
    for (qsizetype p = 1; p + 2 < pages.size(); ++p) {
        QCOMPARE(pages[p].value(0), QStringLiteral("Задание № 1 (продолжение) стр. %1").arg(p + 1));
        QVERIFY2(onTheRight[p] > 10, qPrintable(QString::number(p + 1)));
    }
    QCOMPARE(pages.back().value(1), QStringLiteral("Дерево поиска"));
}

// A print to a file that cannot be made says which file and why.
void TestResults::printToAFileThatCannotBeWrittenNamesIt()
{
    solve(WorkedExample);
    const QString path = m_dir->filePath(QStringLiteral("missing/pages.pdf"));
    m_dialogs->modalScripts = {[&](QDialog &dialog) {
        auto *job = qobject_cast<QPrintDialog *>(&dialog);
        QVERIFY(job);
        job->printer()->setOutputFormat(QPrinter::PdfFormat);
        job->printer()->setOutputFileName(path);
        dialog.setResult(QDialog::Accepted);
    }};
    m_windows->mainForm().mmPrintClick();
    QCOMPARE(m_dialogs->messages.size(), std::size_t{1});
    QCOMPARE(m_dialogs->messages.front().caption, QStringLiteral("Vetrama"));
    QCOMPARE(m_dialogs->messages.front().text,
             QStringLiteral("Не удалось напечатать результаты в файл %1: файл или папка не найдены.")
                 .arg(QDir::toNativeSeparators(path)));
    QVERIFY(!QFile::exists(path));
}

// A print to a file that fails part-way (here past a file size limit, as a
// full disk would) leaves the file that was there as it was.
void TestResults::failedPrintToAFileKeepsTheOldOne()
{
    solve(WorkedExample);
    const QString path = m_dir->filePath(QStringLiteral("kept.pdf"));
    const QByteArray old(4096, 'x');
    writeFile(path, old);
    m_dialogs->modalScripts = {[&](QDialog &dialog) {
        auto *job = qobject_cast<QPrintDialog *>(&dialog);
        QVERIFY(job);
        job->printer()->setOutputFormat(QPrinter::PdfFormat);
        job->printer()->setOutputFileName(path);
        dialog.setResult(QDialog::Accepted);
    }};
    {
        const FileSizeLimit limit(8192);
        QVERIFY(limit.active());
        m_windows->mainForm().mmPrintClick();
    }
    QCOMPARE(m_dialogs->messages.size(), std::size_t{1});
    QCOMPARE(m_dialogs->messages.front().text,
             QStringLiteral("Не удалось напечатать результаты в файл %1: на диске нет места.")
                 .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(readAll(path), old);

    // Without the limit the same print replaces it with the pages.
    m_dialogs->messages.clear();
    m_dialogs->modalScripts = {[&](QDialog &dialog) {
        auto *job = qobject_cast<QPrintDialog *>(&dialog);
        QVERIFY(job);
        job->printer()->setOutputFormat(QPrinter::PdfFormat);
        job->printer()->setOutputFileName(path);
        dialog.setResult(QDialog::Accepted);
    }};
    m_windows->mainForm().mmPrintClick();
    QVERIFY2(m_dialogs->messages.empty(), qPrintable(m_dialogs->messageTexts()));
    QVERIFY(readAll(path).startsWith("%PDF-"));
}

void TestResults::cancelledPrintPrintsNothing()
{
    solve(WorkedExample);
    const QString path = m_dir->filePath(QStringLiteral("never.pdf"));
    int shown = 0;
    const auto cancel = [&](QDialog &dialog) {
        auto *print = qobject_cast<QPrintDialog *>(&dialog);
        if (print) {
            ++shown;
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(path);
        }
    };
    m_dialogs->modalScripts = {cancel};
    m_dialogs->pageLayouts = {std::nullopt};
    m_windows->mainForm().mmPrintClick();
    m_windows->mainForm().mmPrintSetupClick();
    QCOMPARE(shown, 1);
    QCOMPARE(m_dialogs->pageSetups.size(), std::size_t{1});
    QVERIFY(!QFile::exists(path));
    QVERIFY(m_dialogs->messages.empty());
}

void TestResults::pageSetUpServesTheNextPrint_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("landscape chosen") << true;
    QTest::newRow("set-up cancelled") << false;
}

// The print set-up chooses the page without printing; the next print,
// through the same printer, prints on the page chosen there.
void TestResults::pageSetUpServesTheNextPrint()
{
    QFETCH(bool, confirmed);
    solve(WorkedExample);
    const QString path = m_dir->filePath(QStringLiteral("page.pdf"));
    std::vector<QPrinter *> printed;
    std::vector<QPageLayout> layouts;
    const auto print = [&](QDialog &dialog) {
        auto *job = qobject_cast<QPrintDialog *>(&dialog);
        if (!job)
            return;
        job->printer()->setOutputFormat(QPrinter::PdfFormat);
        job->printer()->setOutputFileName(path);
        printed.push_back(job->printer());
        layouts.push_back(job->printer()->pageLayout());
        dialog.setResult(QDialog::Accepted);
    };
    m_dialogs->modalScripts = {print};
    m_windows->mainForm().mmPrintClick();
    QVERIFY(QFile::remove(path));
    QCOMPARE(layouts.size(), std::size_t{1});
    const QPageLayout before = layouts.front();
    QCOMPARE(before.orientation(), QPageLayout::Portrait);

    const QPageLayout landscape(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(20, 15, 20, 15),
                                QPageLayout::Millimeter);
    m_dialogs->pageLayouts = {confirmed ? std::optional<QPageLayout>(landscape) : std::nullopt};
    m_windows->mainForm().mmPrintSetupClick();
    // The set-up asked for the page set-up of the printer the program
    // prints to, and printed nothing.
    QCOMPARE(m_dialogs->pageSetups.size(), std::size_t{1});
    QCOMPARE(m_dialogs->pageSetups.front(), printed.front());
    QCOMPARE(m_dialogs->modals.size(), std::size_t{2}); // the editor and the first print
    QVERIFY(!QFile::exists(path));

    m_dialogs->modalScripts = {print};
    m_windows->mainForm().mmPrintClick();
    QCOMPARE(m_dialogs->unscripted, 0);
    QVERIFY2(m_dialogs->messages.empty(), qPrintable(m_dialogs->messageTexts()));
    const QPageLayout expected = confirmed ? landscape : before;
    QVERIFY(layouts.back().isEquivalentTo(expected));
    // The page that came out is the page chosen.
    const QSizeF page = pdfPageSize(readAll(path));
    const QSizeF wanted = expected.fullRect(QPageLayout::Point).size();
    QVERIFY2(qAbs(page.width() - wanted.width()) < 1 && qAbs(page.height() - wanted.height()) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
}

QTEST_MAIN(TestResults)
#include "tst_results.moc"
