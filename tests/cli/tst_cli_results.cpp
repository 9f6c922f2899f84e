#include "support/FileSizeLimit.h"

#include <QtTest>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "SolverRuns.h"

#include <csignal>
#include <optional>

#include <sys/stat.h>

using vetrama::test::FileSizeLimit;
using vetrama::test::Run;
constexpr auto example = vetrama::test::Example;
constexpr auto readAll = vetrama::test::ReadAll;

namespace {

Run solve(const QStringList &arguments)
{
    return vetrama::test::Solve(arguments);
}

QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page of a PDF in the order it was drawn: a column's
// lines one after another, the heading of a later page first.
QStringList pdfPages(const QString &pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    return runTool(pdftotext, {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                               QStringLiteral("-")})
        .split(QChar(0x0C), Qt::SkipEmptyParts);
}

QString writeTask(const QTemporaryDir &dir, const QByteArray &task)
{
    const QString path = dir.filePath(QStringLiteral("task.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(task) != task.size())
        return {};
    return path;
}

// A five-city task whose first tour is not proved; three more branches
// prove another.
const QByteArray NotProvedByTheFirstDescent
    = "... 4 8 7 6\n2 ... 6 1 2\n3 1 ... 3 8\n9 2 3 ... 6\n2 9 1 4 ...\n";

} // namespace

class TestCliResults : public QObject
{
    Q_OBJECT

private slots:
    void writesRtfBmpAndPdf();
    void sixToTenCities_data();
    void sixToTenCities();
    void stepFiles();
    void longLogGoesOnFurtherPages_data();
    void longLogGoesOnFurtherPages();
    void continuedPdfShowsTheWholeSearch_data();
    void continuedPdfShowsTheWholeSearch();
    void pdfTwiceGivesTheSameBytes();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void emptyFileNameIsRefused_data();
    void emptyFileNameIsRefused();
    void oneFileForTwoNames_data();
    void oneFileForTwoNames();
};

void TestCliResults::writesRtfBmpAndPdf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString rtf = dir.filePath(QStringLiteral("key.rtf"));
    const QString bmp = dir.filePath(QStringLiteral("key.bmp"));
    const QString pdf = dir.filePath(QStringLiteral("key.pdf"));
    const Run run
        = solve({QStringLiteral("--decimal-separator"), QStringLiteral("."), QStringLiteral("--rtf"), rtf,
                 QStringLiteral("--bmp"), bmp, QStringLiteral("--pdf"), pdf, example("four-cities.txt")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QVERIFY(run.out.startsWith(" Задание № 1\n"));

    // The same bytes the program saves for the worked example.
    QCOMPARE(readAll(rtf), readAll(QStringLiteral(VETRAMA_GOLDEN_RTF)));

    const QImage picture(bmp, "BMP");
    QCOMPARE(picture.size(), QSize(300, 470));
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(picture.pixelColor(298, 468), QColor(Qt::black));
    QCOMPARE(picture.pixelColor(175, 50), QColor(Qt::black));  // the root circle's top
    QCOMPARE(picture.pixelColor(175, 56), QColor(Qt::white));  // inside it
    QCOMPARE(picture.pixelColor(175, 150), QColor(Qt::black)); // the followed node at level 1

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed");
    const QString info = runTool(pdfinfo, {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Задача коммивояжера"))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

    const QString text = runTool(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                             QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
                             .simplified();
    qsizetype from = 0;
    for (const QString &line : QString::fromUtf8(run.out).split(QLatin1Char('\n'))) {
        const QString wanted = line.simplified();
        if (wanted.isEmpty())
            continue;
        const qsizetype at = text.indexOf(wanted, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + wanted));
        from = at + wanted.size();
    }
    // The five node labels of the four-city tree, and the root's bound.
    for (const char *label : {"0,0", "3,2", "1,3"})
        QVERIFY2(text.contains(QLatin1String(label)), label);
    QVERIFY(text.contains(QStringLiteral(" 10 ")));
}

// The worked example's step 1 followed an exclusion; step 2 drew its level-1
// pair over step 1's, and step 3 drew level 2. The files of a step show the
// picture and the log as they stood.
void TestCliResults::sixToTenCities_data()
{
    QTest::addColumn<int>("cities");
    for (int n = 6; n <= 10; ++n)
        QTest::addRow("%d cities", n) << n;
}

// A text task of six to ten cities is solved and continued, and every file
// is written: the task file in the sized record, which gives the same log
// back; the BMP grows by 100 for each city past five; the JSON keeps its
// shape; the PDF ends with the whole search tree's page where the search
// went past the first descent.
void TestCliResults::sixToTenCities()
{
    QFETCH(int, cities);
    QTemporaryDir dir;
    QByteArray text;
    for (int r = 1; r <= cities; ++r) {
        for (int c = 1; c <= cities; ++c)
            text += (c > 1 ? " " : "")
                    + (r == c ? QByteArray("...") : QByteArray::number(1 + (r * 7 + c * 3) % 10));
        text += '\n';
    }
    const QString task = writeTask(dir, text);
    const QString saved = dir.filePath(QStringLiteral("task.vtq"));
    const QString bmp = dir.filePath(QStringLiteral("tree.bmp"));
    const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
    const Run run
        = solve({QStringLiteral("--continue"), QStringLiteral("--json"), QStringLiteral("--save-task"), saved,
                 QStringLiteral("--bmp"), bmp, QStringLiteral("--pdf"), pdf, task});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(json[QStringLiteral("cities")].toInt(), cities);
    const QJsonArray log = json[QStringLiteral("log")].toArray();
    QCOMPARE(log[3].toString().size(), 1 + 5 * cities);
    QVERIFY(json[QStringLiteral("optimalTours")].toArray().size() >= 1);

    const QByteArray file = readAll(saved);
    QCOMPARE(file.size(), 5 + 8 * cities * cities + 15);
    QCOMPARE(int(file[2]), 2);
    const Run again = solve({QStringLiteral("--continue"), QStringLiteral("--json"), saved});
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(again.out).object()[QStringLiteral("log")].toArray(), log);

    const QImage picture(bmp);
    QCOMPARE(picture.size(), QSize(300, 470 + 100 * (cities - 5)));
    // The deepest level's nodes are drawn, inside the frame.
    const int deepest = 100 * (cities - 2) + 50;
    int drawn = 0;
    for (int y = deepest; y <= deepest + 50; ++y)
        for (int x = 10; x < 290; ++x)
            drawn += picture.pixelColor(x, y) != Qt::white ? 1 : 0;
    QVERIFY(drawn > 100);
    // The log's pages, then the whole search tree's where the search went
    // past the first descent.
    const QStringList pages = pdfPages(pdf);
    QVERIFY(!pages.isEmpty());
    QCOMPARE(pages.back().contains(QStringLiteral("Дерево поиска")),
             json[QStringLiteral("branches")].toInt() > 1);
}

void TestCliResults::stepFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto files = [&](const QString &step) {
        const QString bmp = dir.filePath(QStringLiteral("step%1.bmp").arg(step));
        const QString rtf = dir.filePath(QStringLiteral("step%1.rtf").arg(step));
        QStringList args{QStringLiteral("--decimal-separator"),
                         QStringLiteral("."),
                         QStringLiteral("--bmp"),
                         bmp,
                         QStringLiteral("--rtf"),
                         rtf,
                         example("four-cities.txt")};
        if (!step.isEmpty())
            args = QStringList{QStringLiteral("--step"), step} + args;
        const Run run = solve(args);
        return std::pair{run.exitCode == 0 ? readAll(bmp) : QByteArray(), readAll(rtf)};
    };
    const auto whole = files(QString());
    const auto one = files(QStringLiteral("1"));
    const auto two = files(QStringLiteral("2"));
    QVERIFY(!whole.first.isEmpty() && !one.first.isEmpty() && !two.first.isEmpty());
    QCOMPARE(files(QStringLiteral("4")), whole);
    QCOMPARE(files(QStringLiteral("3")).first, whole.first); // the last step draws nothing
    QCOMPARE(whole.second, readAll(QStringLiteral(VETRAMA_GOLDEN_RTF)));
    QVERIFY(one.second.size() < two.second.size() && two.second.size() < whole.second.size());
    QVERIFY(one.first != whole.first);

    // Steps 1 and 2 differ only where the level-1 pair was drawn again, and
    // there they do differ: the bounds 13 and 14 became 13 and 18.
    const QImage first = QImage::fromData(one.first, "BMP");
    const QImage second = QImage::fromData(two.first, "BMP");
    QCOMPARE(first.size(), QSize(300, 470));
    int differing = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (first.pixel(x, y) != second.pixel(x, y)) {
                ++differing;
                QVERIFY2(y >= 100 && y < 205, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    QVERIFY(differing > 0);
    // Level 2 appears only with step 3.
    QCOMPARE(second.pixelColor(100, 250), QColor(Qt::white));
    QCOMPARE(QImage::fromData(whole.first, "BMP").pixelColor(175, 250), QColor(Qt::black));
}

void TestCliResults::longLogGoesOnFurtherPages_data()
{
    QTest::addColumn<QByteArray>("task"); // empty: the five-city example
    QTest::addColumn<bool>("continued");
    QTest::addColumn<int>("logPages");
    QTest::addColumn<QString>("tour");
    QTest::addColumn<QString>("cost");

    QTest::newRow("5 cities") << QByteArray() << false << 2 << QStringLiteral("1-5-2-4-3-1")
                              << QStringLiteral("Стоимость - 215 единиц");
    // The log's pages, then the whole search's.
    QTest::newRow("5 cities, continued")
        << NotProvedByTheFirstDescent << true << 2 << QStringLiteral("1-5-3-4-2-1")
        << QStringLiteral("Стоимость - 14 единиц");
}

void TestCliResults::longLogGoesOnFurtherPages()
{
    QFETCH(QByteArray, task);
    QFETCH(bool, continued);
    QFETCH(int, logPages);
    QFETCH(QString, tour);
    QFETCH(QString, cost);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString taskFile = task.isEmpty() ? example("five-cities.txt") : writeTask(dir, task);
    const QString pdf = dir.filePath(QStringLiteral("key.pdf"));
    QStringList arguments{QStringLiteral("--pdf"), pdf, taskFile};
    if (continued)
        arguments.prepend(QStringLiteral("--continue"));
    const Run run = solve(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());

    const int pages = logPages + (continued ? 1 : 0);
    const QString info = runTool(pdfinfo, {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
             qPrintable(info));

    // Every page after the first is headed with the task and its number.
    const QStringList pageTexts = pdfPages(pdf);
    QCOMPARE(pageTexts.size(), pages);
    for (int p = 1; p < pages; ++p)
        QCOMPARE(pageTexts[p].section(QLatin1Char('\n'), 0, 0).simplified(),
                 QStringLiteral("Задание № 1 (продолжение) стр. %1").arg(p + 1));

    // Every line of the log, in order, across the log's pages.
    const QString flat = pageTexts.mid(0, logPages).join(QLatin1Char(' ')).simplified();
    qsizetype from = 0;
    for (const QString &line : QString::fromUtf8(run.out).split(QLatin1Char('\n'))) {
        const QString wanted = line.simplified();
        if (wanted.isEmpty())
            continue;
        const qsizetype at = flat.indexOf(wanted, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + wanted));
        from = at + wanted.size();
    }
    // The answer ends the last of them, whole.
    QStringList lastPage;
    for (const QString &line : pageTexts[logPages - 1].split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lastPage << line.simplified();
    const qsizetype verdict = lastPage.indexOf(QStringLiteral("Оптимальный путь:"));
    QVERIFY(verdict >= 0);
    QCOMPARE(lastPage.mid(verdict, 3), (QStringList{QStringLiteral("Оптимальный путь:"), tour, cost}));

    // Every page starts at the first page's top line, in the same font and
    // from the same left margin: the log on the first, the heading on the
    // others.
    const QString boxes = runTool(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const QStringList pageBoxes = boxes.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1);
    QCOMPARE(pageBoxes.size(), pages);
    struct Top
    {
        double x = 1e9;
        double y = 1e9;
        double height = 0;
        QString text;
    };
    QList<Top> tops;
    QList<QSet<double>> stepColumns; // the x of every "Шаг" on a page
    for (const QString &page : pageBoxes) {
        Top top;
        QSet<double> steps;
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const auto match = it.next();
            const double x = match.captured(1).toDouble();
            const double y = match.captured(2).toDouble();
            if (y < top.y || (y == top.y && x < top.x))
                top = {x, y, match.captured(3).toDouble() - y, match.captured(4)};
            if (match.captured(4) == QStringLiteral("Шаг"))
                steps.insert(x);
        }
        tops << top;
        stepColumns << steps;
    }
    for (const Top &top : tops) {
        QCOMPARE(top.text, QStringLiteral("Задание"));
        QCOMPARE(top.x, tops.front().x);
        QCOMPARE(top.y, tops.front().y);
        QCOMPARE(top.height, tops.front().height);
    }
    // The first page keeps its one column beside the tree; the continued
    // log fills the second page in two.
    QCOMPARE(stepColumns.front().size(), 1);
    if (continued)
        QCOMPARE(stepColumns[1].size(), 2);
}

void TestCliResults::continuedPdfShowsTheWholeSearch_data()
{
    QTest::addColumn<QByteArray>("task"); // empty: the worked example, proved by its first descent
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("wholeSearch");
    // What a log without the whole search gains by continuing: the other
    // tours of the optimal cost.
    QTest::addColumn<QString>("appended");

    QTest::newRow("continued") << NotProvedByTheFirstDescent << QStringList{"--continue"} << true
                               << QString();
    QTest::newRow("not continued") << NotProvedByTheFirstDescent << QStringList{} << false << QString();
    QTest::newRow("a step of the first descent")
        << NotProvedByTheFirstDescent << QStringList{"--continue", "--step", "3"} << false << QString();
    QTest::newRow("proved by the first descent")
        << QByteArray("... 5 3\n2 ... 7\n4 6 ...\n") << QStringList{"--continue"} << false << QString();
    QTest::newRow("proved, with other optimal tours")
        << QByteArray() << QStringList{"--continue"} << false
        << QStringLiteral("Оптимальных маршрутов: 3.\n1-3-2-4-1\n1-4-2-3-1\n1-4-3-2-1");
}

// Once the iterations are continued past the first descent, the printed
// pages end with the whole search tree as the search-tree window draws it:
// every node's decision and every branch's number. Otherwise they are what
// they were without continuing.
void TestCliResults::continuedPdfShowsTheWholeSearch()
{
    QFETCH(QByteArray, task);
    QFETCH(QStringList, options);
    QFETCH(bool, wholeSearch);
    QFETCH(QString, appended);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString taskFile = task.isEmpty() ? example("four-cities.txt") : writeTask(dir, task);
    const QString pdf = dir.filePath(QStringLiteral("key.pdf"));
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    QCOMPARE(solve(options + QStringList{QStringLiteral("--pdf"), pdf, taskFile}).exitCode, 0);
    QCOMPARE(solve({QStringLiteral("--pdf"), plain, taskFile}).exitCode, 0);
    const QStringList pages = pdfPages(pdf);
    QVERIFY(!pages.isEmpty());

    if (!wholeSearch) {
        QVERIFY(!pages.join(QString()).contains(QStringLiteral("Дерево поиска")));
        if (options.contains(QStringLiteral("--step")))
            return;
        const QStringList plainPages = pdfPages(plain);
        if (appended.isEmpty()) {
            QCOMPARE(pages, plainPages);
            return;
        }
        QCOMPARE(pages.size(), plainPages.size());
        QCOMPARE(pages.mid(0, pages.size() - 1), plainPages.mid(0, plainPages.size() - 1));
        QVERIFY2(pages.back().contains(appended), qPrintable(pages.back()));
        QVERIFY(!plainPages.back().contains(appended));
        return;
    }
    // On a page of its own after the log's.
    for (const QString &logPage : pages.mid(0, pages.size() - 1))
        QVERIFY(!logPage.contains(QStringLiteral("Дерево поиска")));
    const QStringList lines = pages.back().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 2);
    QCOMPARE(lines[1].simplified(), QStringLiteral("Дерево поиска"));

    // The tree as the JSON gives it: each decision as often as it occurs,
    // each branch's number once.
    const Run json = solve({QStringLiteral("--json"), QStringLiteral("--continue"), taskFile});
    QCOMPARE(json.exitCode, 0);
    const QJsonArray tree
        = QJsonDocument::fromJson(json.out).object().value(QStringLiteral("tree")).toArray();
    QVERIFY(tree.size() > 7); // more than the first descent's picture holds
    QMap<QString, int> decisions;
    for (const QJsonValue &node : tree)
        if (!node[QStringLiteral("parent")].isNull())
            ++decisions[QStringLiteral("(%1;%2)")
                            .arg(node[QStringLiteral("row")].toInt())
                            .arg(node[QStringLiteral("col")].toInt())];
    const QString page = pages.back();
    for (auto it = decisions.cbegin(); it != decisions.cend(); ++it)
        QVERIFY2(page.count(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(page.count(QRegularExpression(QStringLiteral("№\\d"))),
             4); // the first descent and three branches
}

// The printed pages of one solve are the same bytes on every run, as a
// class set's are: no creation date, and the fonts (the log's and the
// search tree's) in one order whatever the process's hash seed. Each run is
// a process of its own, so a seed drawn per process would show within a few.
void TestCliResults::pdfTwiceGivesTheSameBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString taskFile = writeTask(dir, NotProvedByTheFirstDescent);
    QByteArray first;
    for (int run = 0; run < 4; ++run) {
        const QString pdf = dir.filePath(QStringLiteral("key%1.pdf").arg(run));
        QCOMPARE(solve({QStringLiteral("--continue"), QStringLiteral("--pdf"), pdf, taskFile}).exitCode, 0);
        const QByteArray bytes = readAll(pdf);
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(!bytes.contains("/CreationDate"));
        if (run == 0)
            first = bytes;
        else
            QVERIFY2(bytes == first, qPrintable(QStringLiteral("run %1 differs from the first").arg(run)));
    }
}

void TestCliResults::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("target"); // "full" disk, "fifo" or "readonly" file
    QTest::addColumn<QString>("reason");
    for (const char *option : {"--rtf", "--bmp", "--pdf", "--save-task"}) {
        QTest::addRow("%s, disk full", option) << option << "full"
                                               << "Disk full";
        QTest::addRow("%s, FIFO", option) << option << "fifo"
                                          << "Not a regular file";
        QTest::addRow("%s, read-only file", option) << option << "readonly"
                                                    << "File access denied";
    }
}

void TestCliResults::failedWriteKeepsTheOldFile()
{
    QFETCH(QString, option);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kept"));
    if (target == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old contents");
        file.close();
        if (target == QLatin1String("readonly"))
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }
    Run run;
    {
        std::optional<FileSizeLimit> limit;
        if (target == QLatin1String("full"))
            limit.emplace(100);
        run = solve({QStringLiteral("--lang=en"), option, path, example("four-cities.txt")});
    }
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromLocal8Bit(run.err), QStringLiteral("vetrama-solve: %1: %2\n").arg(path, reason));
    struct stat kept
    {
    };
    QVERIFY(::lstat(QFile::encodeName(path).constData(), &kept) == 0);
    if (target == QLatin1String("fifo"))
        QVERIFY(S_ISFIFO(kept.st_mode));
    else
        QCOMPARE(readAll(path), QByteArray("old contents"));
    // No temporary file is left behind.
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("kept")});
}

void TestCliResults::emptyFileNameIsRefused_data()
{
    QTest::addColumn<QString>("option");
    for (const char *option : {"save-task", "rtf", "bmp", "pdf", "tree-svg", "tree-png"})
        QTest::newRow(option) << QString::fromLatin1(option);
}

void TestCliResults::emptyFileNameIsRefused()
{
    QFETCH(QString, option);
    const Run run = solve(
        {QStringLiteral("--lang=en"), QStringLiteral("--%1=").arg(option), example("four-cities.txt")});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err),
             QStringLiteral("vetrama-solve: --%1: the file name is empty\n").arg(option));
}

void TestCliResults::oneFileForTwoNames_data()
{
    QTest::addColumn<QStringList>("arguments"); // in a folder that holds task.txt and link, a link to it
    QTest::addColumn<QString>("message");

    const QString task = QStringLiteral("task.txt");
    QTest::newRow("out and ./out") << QStringList{"--rtf", "out", "--pdf", "./out", task}
                                   << "--rtf and --pdf name the same file './out'";
    QTest::newRow("through a folder and back")
        << QStringList{"--save-task", "x.vtq", "--rtf", "sub/../x.vtq", task}
        << "--save-task and --rtf name the same file 'sub/../x.vtq'";
    QTest::newRow("absolute and relative") << QStringList{"--bmp", "DIR/pic", "--tree-svg", "pic", task}
                                           << "--tree-svg and --bmp name the same file 'DIR/pic'";
    QTest::newRow("the task itself") << QStringList{"--json", task, "--rtf", task}
                                     << "TASK and --rtf name the same file 'task.txt'";
    QTest::newRow("a link to the task")
        << QStringList{"--save-task", "link", task} << "TASK and --save-task name the same file 'link'";
}

// One file named for two outputs would keep only the last one written, and
// an output on the task would replace it: refused before anything is
// written, as other bad options are.
void TestCliResults::oneFileForTwoNames()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString task = dir.filePath(QStringLiteral("task.txt"));
    QVERIFY(QFile::copy(example("four-cities.txt"), task));
    QVERIFY(QFile::link(task, dir.filePath(QStringLiteral("link"))));
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
    arguments.prepend(QStringLiteral("--lang=en"));
    message.replace(QStringLiteral("DIR"), dir.path());

    const Run run = vetrama::test::RunProgram(QStringLiteral(VETRAMA_SOLVE), arguments, {}, dir.path());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("vetrama-solve: %1\n").arg(message));
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList{QStringLiteral("link"), QStringLiteral("task.txt")}));
    QCOMPARE(readAll(task), readAll(example("four-cities.txt")));
}

QTEST_GUILESS_MAIN(TestCliResults)
#include "tst_cli_results.moc"
