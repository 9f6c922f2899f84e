// The class set's folder: what is written, what it says, and that a refusal
// or a cancel leaves the disk as it was.
#include <QtTest>

#include "render/ClassSetFiles.h"

#include "core/Problem.h"
#include "core/Search.h"
#include "io/TaskFile.h"
#include "support/FileSizeLimit.h"
#include "support/Oracle.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <numeric>

using namespace vetrama;

namespace {

ClassSet drawnSet(std::uint64_t seed, int count = 6, int cities = 5, double share = 0.0)
{
    ClassSetParameters p;
    p.count = count;
    p.cities = cities;
    p.seed = seed;
    p.firstVariant = 9;
    p.costMax = 30;
    p.forbiddenShare = share;
    auto result = DrawClassSet(p);
    if (const auto *error = std::get_if<ClassSetError>(&result))
        qFatal("the draw failed: %s", error->message.c_str());
    return std::get<ClassSet>(std::move(result));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of a folder with its bytes.
QMap<QString, QByteArray> contents(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        files[name] = readAll(dir.filePath(name));
    return files;
}

double tourCost(const ProblemState &task, const QString &tour)
{
    const QStringList cities = tour.split(QLatin1Char('-'));
    double cost = 0;
    for (qsizetype i = 0; i + 1 < cities.size(); ++i)
        cost += task.CostMatrix(cities[i].toInt(), cities[i + 1].toInt());
    return cost;
}

QString pdfText(const QString &path)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {};
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                              path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each page of a PDF as the columns of its text: the lines in the order
// they were drawn, each in the left or the right column by where it starts,
// so a table broken between two columns of a page shows as broken.
QList<QList<QStringList>> pdfColumns(const QString &path)
{
    static const QRegularExpression pageWidth(QStringLiteral(R"re(width="([0-9.]+)")re"));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re"));
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                  {QStringLiteral("-raw"), QStringLiteral("-bbox"), QStringLiteral("-enc"),
                   QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
    QList<QList<QStringList>> pages;
    for (const QString &page : boxes.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1)) {
        const double middle = pageWidth.match(page).captured(1).toDouble() / 2;
        QList<QStringList> columns(2);
        double lineY = -1;
        qsizetype column = 0;
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const auto match = it.next();
            const double y = match.captured(2).toDouble();
            if (std::abs(y - lineY) > 0.5) {
                column = match.captured(1).toDouble() < middle ? 0 : 1;
                columns[column] << match.captured(3);
            } else {
                columns[column].last() += QLatin1Char(' ') + match.captured(3);
            }
            lineY = y;
        }
        pages << columns;
    }
    return pages;
}

int matches(const QString &text, const QRegularExpression &pattern)
{
    int n = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

} // namespace

class TestClassSetFiles : public QObject
{
    Q_OBJECT

private slots:
    void answersAreTheOptimaOfTheFiles_data();
    void answersAreTheOptimaOfTheFiles();
    void sameSetSameBytes();
    void pdfsCarryEveryVariant();
    void answersPrintTablesWholeAndTheSearch_data();
    void answersPrintTablesWholeAndTheSearch();
    void sheetsAreReadyToHandOut();
    void answersNameTheirRules();
    void refusedFolderIsLeftAlone_data();
    void refusedFolderIsLeftAlone();
    void overwriteKeepsOtherFiles();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void failedWriteKeepsTheOldSet_data();
    void failedWriteKeepsTheOldSet();
    void linkInTheFolderIsReplaced_data();
    void linkInTheFolderIsReplaced();
    void unreadableFolderIsRefused_data();
    void unreadableFolderIsRefused();
};

void TestClassSetFiles::answersAreTheOptimaOfTheFiles_data()
{
    QTest::addColumn<int>("cities");
    QTest::addColumn<double>("share");

    QTest::newRow("3 cities") << 3 << 0.0;
    QTest::newRow("4 cities, forbidden moves") << 4 << 0.25;
    QTest::newRow("5 cities") << 5 << 0.0;
    QTest::newRow("5 cities, half forbidden") << 5 << 0.5;
}

// The JSON read back names each task file, and each file loaded through
// the task file reader has the JSON's tour and cost as its optimum.
void TestClassSetFiles::answersAreTheOptimaOfTheFiles()
{
    QFETCH(int, cities);
    QFETCH(double, share);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("класс/7а"));
    const ClassSet set = drawnSet(3, 12, cities, share);
    const ClassSetWriteResult result = WriteClassSet(set, folder, {});
    QCOMPARE(result.status, ClassSetWriteStatus::Written);

    const QByteArray jsonBytes = readAll(folder + QStringLiteral("/Ответы.json"));
    const QJsonObject json = QJsonDocument::fromJson(jsonBytes).object();
    // Names are written as UTF-8, not as \u escapes.
    QVERIFY(jsonBytes.contains(QStringLiteral("\"file\": \"Задание_009.vtq\"").toUtf8()));
    QVERIFY(!jsonBytes.contains("\\u"));
    QCOMPARE(json[QStringLiteral("seed")].toInteger(), 3);
    QCOMPARE(json[QStringLiteral("parameters")].toObject()[QStringLiteral("cities")].toInt(), cities);
    const QJsonArray variants = json[QStringLiteral("variants")].toArray();
    QCOMPARE(variants.size(), 12);
    QStringList expectedFiles{QStringLiteral("Ответы.json"), QStringLiteral("Ответы.pdf"),
                              QStringLiteral("Условия.pdf")};
    for (qsizetype i = 0; i < variants.size(); ++i) {
        const QJsonObject v = variants[i].toObject();
        QCOMPARE(v[QStringLiteral("variant")].toInt(), 9 + i);
        const QString file = v[QStringLiteral("file")].toString();
        QCOMPARE(file, QStringLiteral("Задание_%1.vtq").arg(9 + i, 3, 10, QLatin1Char('0')));
        expectedFiles << file;
        const QByteArray bytes = readAll(folder + '/' + file);
        const auto record = ReadTaskFile(
            std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())));
        QVERIFY(std::holds_alternative<TaskRecord>(record));
        // The file keeps its variant, so it opens as the one the key names.
        QCOMPARE(int(std::get<TaskRecord>(record).variant.value_or(0)), 9 + i);
        ProblemState task;
        ApplyTaskRecord(task, std::get<TaskRecord>(record));
        QCOMPARE(int(task.CityCount), cities);

        const std::optional<test::Tour> best = test::cheapestTour(test::allTours(task.CostMatrix, cities));
        QVERIFY(best);
        const double bestCost = best->cost;
        const QString tour = v[QStringLiteral("tour")].toString();
        QCOMPARE(v[QStringLiteral("cost")].toDouble(), bestCost);
        // Ties may choose another tour of the same cost, never a dearer one.
        QCOMPARE(tourCost(task, tour), bestCost);
        QCOMPARE(v[QStringLiteral("provedByDescent")].toBool(), set.variants[std::size_t(i)].provedByDescent);
        QVERIFY(v[QStringLiteral("steps")].toInt() >= 1);
    }
    QStringList written = QDir(folder).entryList(QDir::Files);
    expectedFiles.sort();
    written.sort();
    QCOMPARE(written, expectedFiles);
}

void TestClassSetFiles::sameSetSameBytes()
{
    QTemporaryDir dir;
    const auto write = [&dir](std::uint64_t seed, const QString &name) {
        const QString folder = dir.filePath(name);
        const ClassSetWriteResult result = WriteClassSet(drawnSet(seed), folder, {});
        if (result.status != ClassSetWriteStatus::Written)
            qFatal("not written: %s", qPrintable(result.message));
        return contents(folder);
    };
    const auto one = write(77, QStringLiteral("one"));
    const auto two = write(77, QStringLiteral("two"));
    const auto other = write(78, QStringLiteral("other"));
    QCOMPARE(one.size(), 6 + 3);
    QCOMPARE(one.keys(), two.keys());
    for (const QString &name : one.keys())
        QVERIFY2(one[name] == two[name], qPrintable(name));
    // Qt dates every PDF it writes; the set's PDFs carry no date at all.
    for (const QString &pdf : {QStringLiteral("Условия.pdf"), QStringLiteral("Ответы.pdf")}) {
        QVERIFY(one[pdf].startsWith("%PDF"));
        QVERIFY(!one[pdf].contains("CreationDate"));
    }
    QVERIFY(other[QStringLiteral("Ответы.json")] != one[QStringLiteral("Ответы.json")]);
    QVERIFY(other[QStringLiteral("Задание_009.vtq")] != one[QStringLiteral("Задание_009.vtq")]);
}

void TestClassSetFiles::pdfsCarryEveryVariant()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    // Enough variants for the answers' table to go on to a second page.
    const ClassSet set = drawnSet(5, 80, 4);
    QCOMPARE(WriteClassSet(set, dir.path(), {}).status, ClassSetWriteStatus::Written);
    const QString sheets = pdfText(dir.filePath(QStringLiteral("Условия.pdf")));
    const QString answers = pdfText(dir.filePath(QStringLiteral("Ответы.pdf")));
    for (const ClassVariant &v : set.variants) {
        const QRegularExpression heading(
            QStringLiteral("Задание № %1(?!\\d)(?! \\(продолжение\\))").arg(v.variant));
        QVERIFY2(matches(sheets, heading) == 1, qPrintable(heading.pattern()));
        // The heading on the variant's own page; the tour and the cost in
        // its row of the table and in its verdict.
        QVERIFY2(matches(answers, heading) == 1, qPrintable(heading.pattern()));
        const QString row = QStringLiteral(R"(\n\s*%1\s+%2\s+%3\s+(да|нет)\s+%4\n)")
                                .arg(v.variant)
                                .arg(QString::fromStdString(v.tour))
                                .arg(v.cost)
                                .arg(v.steps);
        QVERIFY2(answers.contains(QRegularExpression(row)), qPrintable(row));
        const QString verdict
            = QStringLiteral(R"(Оптимальный путь:[^\n]*\n\s*%1(?!\d)[^\n]*\n\s*Стоимость - %2 единиц)")
                  .arg(QString::fromStdString(v.tour))
                  .arg(v.cost);
        QVERIFY2(answers.contains(QRegularExpression(verdict)), qPrintable(verdict));
    }
}

// Each sheet has the name line, the task in words, the matrix with the
// cities' numbers and the legend; two sheets share a page, and as a page
// nothing of them reaches the right edge, the fold or the bottom.
// A set solved by other conventions than the program's own names them in
// the JSON and under the answers' heading; one by the program's own rules
// names none, as sets always did.
void TestClassSetFiles::answersNameTheirRules()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    ClassSetParameters p;
    p.count = 3;
    p.cities = 4;
    p.seed = 8;
    p.rules = {ForcedZero::Infinite, TieRule::Exclude, SearchOrder::BestFirst};
    const auto made = MakeClassSet(p, dir.filePath(QStringLiteral("book")), {});
    QCOMPARE(made.status, ClassSetWriteStatus::Written);
    const QJsonObject json
        = QJsonDocument::fromJson(readAll(dir.filePath(QStringLiteral("book/Ответы.json")))).object();
    const QJsonObject rules = json[QStringLiteral("rules")].toObject();
    QCOMPARE(rules[QStringLiteral("forcedZero")].toString(), QStringLiteral("infinite"));
    QCOMPARE(rules[QStringLiteral("tie")].toString(), QStringLiteral("exclude"));
    QCOMPARE(rules[QStringLiteral("order")].toString(), QStringLiteral("best-first"));
    const QString answers = pdfText(dir.filePath(QStringLiteral("book/Ответы.pdf")));
    const QString named = QStringLiteral(
        R"(Ответы \(вариантов: 3\)\s*\n\s*\n\s*Правила: оценка единственного нуля ∞;\s*\n)"
        R"(\s*при равных границах исключать ребро;\s*\n\s*порядок ветвей: сначала меньшая граница\s*\n)"
        R"(\s*\n\s*Вариант)");
    QVERIFY2(answers.contains(QRegularExpression(named)), qPrintable(answers.left(600)));

    p.rules = {};
    QCOMPARE(MakeClassSet(p, dir.filePath(QStringLiteral("own")), {}).status, ClassSetWriteStatus::Written);
    QVERIFY(readAll(dir.filePath(QStringLiteral("own/Ответы.json")))
                .contains(R"("rules": {"forcedZero": "zero", "tie": "include", "order": "descent"})"));
    const QString own = pdfText(dir.filePath(QStringLiteral("own/Ответы.pdf")));
    QVERIFY2(own.contains(QRegularExpression(QStringLiteral(
                 R"(Правила: оценка единственного нуля 0;\s*\n\s*при равных границах включать ребро;\s*\n)"
                 R"(\s*порядок ветвей: закончить спуск)"))),
             qPrintable(own.left(600)));
}

void TestClassSetFiles::sheetsAreReadyToHandOut()
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftoppm and pdftotext (poppler-utils) are not installed");
    QTemporaryDir dir;
    const ClassSet set = drawnSet(4, 3, 5, 0.25);
    QCOMPARE(WriteClassSet(set, dir.path(), {}).status, ClassSetWriteStatus::Written);
    const QString sheets = dir.filePath(QStringLiteral("Условия.pdf"));

    const QString text = pdfText(sheets);
    const auto count = [&text](const QString &pattern) { return matches(text, QRegularExpression(pattern)); };
    QCOMPARE(count(QStringLiteral("Фамилия, имя: _{30}\\s+Класс: _{6}\n")), 3);
    QCOMPARE(
        count(QStringLiteral("Методом ветвей и границ найдите маршрут коммивояжера\\s+наименьшей стоимости: "
                             "он начинается и заканчивается в\\s+городе 1 и проходит через каждый из "
                             "остальных городов\\s+ровно один раз\\.")),
        3);
    QCOMPARE(count(QStringLiteral("из \\\\ в\\s+1\\s+2\\s+3\\s+4\\s+5\\n")), 3);
    QCOMPARE(count(QStringLiteral("\\.\\.\\. — переход запрещён")), 3);
    for (const ClassVariant &v : set.variants) {
        for (int r = 1; r <= 5; ++r) {
            QString row = QStringLiteral("\\n\\s*%1").arg(r);
            for (int c = 1; c <= 5; ++c) {
                const double cost = v.task.CostMatrix(r, c);
                row += QStringLiteral("\\s+")
                       + (IsInfinite(cost) ? QStringLiteral("\\.\\.\\.") : QString::number(cost));
            }
            QVERIFY2(count(row + QStringLiteral("\\n")) >= 1, qPrintable(row));
        }
    }

    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), sheets,
                             dir.filePath(QStringLiteral("page"))});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QStringList pages
        = QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    QCOMPARE(pages.size(), 2);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QImage page(dir.filePath(pages[p]));
        QVERIFY(!page.isNull());
        const int fold = page.height() / 2;
        // The lowest row of text in each half; the fold's grey dashes are
        // lighter than text.
        int lowest[2] = {-1, -1};
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (qGray(page.pixel(x, y)) >= 100)
                    continue;
                QVERIFY2(
                    x < page.width() * 19 / 20,
                    qPrintable(
                        QStringLiteral("%1: text at the right edge, %2,%3").arg(pages[p]).arg(x).arg(y)));
                lowest[y < fold ? 0 : 1] = y;
            }
        }
        // Two sheets on the first page, the third alone on the second; each
        // ends well above the fold or the bottom, leaving room to work.
        QVERIFY(lowest[0] > 0 && lowest[0] < fold * 3 / 4);
        if (p == 0)
            QVERIFY(lowest[1] > fold && lowest[1] < fold + fold * 3 / 4);
        else
            QCOMPARE(lowest[1], -1);
    }
}

void TestClassSetFiles::answersPrintTablesWholeAndTheSearch_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("fontHeight");

    QTest::newRow("all continued") << int(ClassSetFilter::NeedsContinuation) << 30 << -12;
    // Fewer lines to a column: more of its breaks fall near tables.
    QTest::newRow("all continued, larger print") << int(ClassSetFilter::NeedsContinuation) << 12 << -17;
    QTest::newRow("all proved by the first descent") << int(ClassSetFilter::ProvedByDescent) << 6 << -12;
}

// Each variant of the answers: its first page as the program prints it;
// every further page headed with the variant and the page's number; no step
// table and no verdict broken across pages or columns; and, where the
// search went past the first descent, a last page with the whole search
// tree: every decision of it, as often as the tree takes it.
void TestClassSetFiles::answersPrintTablesWholeAndTheSearch()
{
    QFETCH(int, filter);
    QFETCH(int, count);
    QFETCH(int, fontHeight);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");

    ClassSetParameters p;
    p.count = count;
    p.cities = 5;
    p.seed = 2024;
    p.filter = static_cast<ClassSetFilter>(filter);
    auto drawn = DrawClassSet(p);
    QVERIFY(std::holds_alternative<ClassSet>(drawn));
    const ClassSet &set = std::get<ClassSet>(drawn);
    QTemporaryDir dir;
    ClassSetWriteOptions options;
    options.settings.PrintFont.height = fontHeight;
    QCOMPARE(WriteClassSet(set, dir.path(), options).status, ClassSetWriteStatus::Written);
    const QList<QList<QStringList>> pages = pdfColumns(dir.filePath(QStringLiteral("Ответы.pdf")));

    // Each variant's pages, from the one its log starts on.
    QMap<int, QList<QList<QStringList>>> variantPages;
    int current = 0;
    static const QRegularExpression first(QStringLiteral(R"(^Задание № (\d+)$)"));
    for (const QList<QStringList> &page : pages) {
        if (const auto match = first.match(page[0].value(0)); match.hasMatch())
            current = match.captured(1).toInt();
        if (current)
            variantPages[current] << page;
    }
    QCOMPARE(variantPages.size(), count);

    static const QRegularExpression row(QStringLiteral(R"(^((\.\.\.|[*^]?\d+) ){4}(\.\.\.|[*^]?\d+)$)"));
    int tablesSeen = 0;
    for (const ClassVariant &v : set.variants) {
        const QList<QList<QStringList>> &own = variantPages[v.variant];
        QVERIFY(!own.isEmpty());
        const bool wholeSearch = !v.provedByDescent;
        // The variant's search, made here again from its task; a continued
        // variant took up branches after its first descent.
        const SearchOutcome search = SearchTask(v.task, NumberLabels{});
        QCOMPARE(search.branches > 1, wholeSearch);
        const qsizetype logPages = own.size() - (wholeSearch ? 1 : 0);
        for (qsizetype k = 0; k < own.size(); ++k) {
            const QString where = QStringLiteral("variant %1, page %2").arg(v.variant).arg(k + 1);
            const QString heading = own[k][0].value(0);
            if (k > 0)
                QVERIFY2(
                    heading == QStringLiteral("Задание № %1 (продолжение) стр. %2").arg(v.variant).arg(k + 1),
                    qPrintable(where + QStringLiteral(": ") + heading));
            const bool treePage = k >= logPages;
            QCOMPARE(own[k][0].contains(QStringLiteral("Дерево поиска")), treePage);
            if (treePage) {
                QMap<QString, int> decisions;
                for (const SearchNode &node : search.tree)
                    if (node.parent)
                        ++decisions[QStringLiteral("(%1;%2)").arg(node.row).arg(node.col)];
                const QString text = (own[k][0] + own[k][1]).join(QLatin1Char('\n'));
                for (auto it = decisions.cbegin(); it != decisions.cend(); ++it)
                    QVERIFY2(text.count(it.key()) == it.value(), qPrintable(where + ' ' + it.key()));
                continue;
            }
            for (const QStringList &lines : own[k]) {
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    if (lines[i].startsWith(QStringLiteral("Шаг № "))) {
                        ++tablesSeen;
                        for (qsizetype r = 1; r <= 5; ++r)
                            QVERIFY2(row.match(lines.value(i + r)).hasMatch(),
                                     qPrintable(where + QStringLiteral(": ") + lines[i]));
                    }
                    if (lines[i] == QStringLiteral("Оптимальный путь:")) {
                        QCOMPARE(lines.value(i + 1), QString::fromStdString(v.tour));
                        QVERIFY2(lines.value(i + 2).startsWith(QStringLiteral("Стоимость - ")),
                                 qPrintable(where));
                    }
                }
            }
        }
    }
    // Five cities: the steps 0 to 4 at least, each found and checked.
    QVERIFY(tablesSeen >= 5 * count);
}

void TestClassSetFiles::refusedFolderIsLeftAlone_data()
{
    QTest::addColumn<QString>("existing"); // a file in the folder, or the target itself when "."

    QTest::newRow("another file") << QStringLiteral("notes.txt");
    QTest::newRow("a task file of an earlier set") << QStringLiteral("Задание_009.vtq");
    QTest::newRow("a hidden file") << QStringLiteral(".keep");
    QTest::newRow("not a folder") << QStringLiteral(".");
}

void TestClassSetFiles::refusedFolderIsLeftAlone()
{
    QFETCH(QString, existing);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("set"));
    const QString file = existing == QLatin1String(".") ? folder : folder + '/' + existing;
    QVERIFY(existing == QLatin1String(".") || QDir().mkpath(folder));
    QFile mine(file);
    QVERIFY(mine.open(QIODevice::WriteOnly) && mine.write("mine") == 4);
    mine.close();
    const auto before = contents(dir.path());

    const ClassSetWriteResult result = WriteClassSet(drawnSet(1, 2), folder, {});
    QCOMPARE(result.status, ClassSetWriteStatus::Refused);
    QVERIFY(result.message.contains(folder));
    QCOMPARE(contents(dir.path()), before);
    QCOMPARE(readAll(file), QByteArray("mine"));
    if (existing != QLatin1String("."))
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{existing});
}

void TestClassSetFiles::overwriteKeepsOtherFiles()
{
    QTemporaryDir dir;
    QFile notes(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("mine") == 4);
    notes.close();
    ClassSetWriteOptions options;
    options.overwrite = true;
    QCOMPARE(WriteClassSet(drawnSet(1, 2), dir.path(), options).status, ClassSetWriteStatus::Written);
    QCOMPARE(WriteClassSet(drawnSet(2, 2), dir.path(), options).status, ClassSetWriteStatus::Written);
    const auto files = contents(dir.path());
    QCOMPARE(files.size(), 1 + 2 + 3);
    QCOMPARE(files[QStringLiteral("notes.txt")], QByteArray("mine"));
    QVERIFY(files[QStringLiteral("Ответы.json")].contains("\"seed\": 2,"));
}

void TestClassSetFiles::cancelChangesNothing_data()
{
    QTest::addColumn<int>("cancelAt");
    QTest::addColumn<bool>("folderExists");

    // 4 variants: 1 to 4 the sheets, 5 to 8 the answers' pages, 9 written.
    QTest::newRow("first sheet, no folder") << 1 << false;
    QTest::newRow("last sheet, empty folder") << 4 << true;
    QTest::newRow("first answer, no folder") << 5 << false;
    QTest::newRow("last answer, empty folder") << 8 << true;
}

void TestClassSetFiles::cancelChangesNothing()
{
    QFETCH(int, cancelAt);
    QFETCH(bool, folderExists);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("set"));
    QVERIFY(!folderExists || QDir().mkpath(folder));
    std::vector<int> heard;
    const ClassSetWriteResult result = WriteClassSet(drawnSet(1, 4), folder, {}, [&](int done, int total) {
        heard.push_back(done);
        return total == 9 && done != cancelAt;
    });
    QCOMPARE(result.status, ClassSetWriteStatus::Cancelled);
    QCOMPARE(int(heard.size()), cancelAt);
    QCOMPARE(heard.back(), cancelAt);
    QCOMPARE(QFileInfo::exists(folder), folderExists);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
             folderExists ? 1 : 0);
    if (folderExists)
        QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestClassSetFiles::failedWriteKeepsTheOldSet_data()
{
    QTest::addColumn<bool>("earlierSet");

    QTest::newRow("over an earlier set") << true;
    QTest::newRow("into an empty folder") << false;
}

// A write that fails part of the way (here at the first PDF: the task files
// fit under the limit) leaves the folder as it was: no new task file beside
// the old answers, and no temporary file.
void TestClassSetFiles::failedWriteKeepsTheOldSet()
{
    QFETCH(bool, earlierSet);

    QTemporaryDir dir;
    ClassSetWriteOptions options;
    options.overwrite = true;
    if (earlierSet)
        QCOMPARE(WriteClassSet(drawnSet(1, 4), dir.path(), options).status, ClassSetWriteStatus::Written);
    const auto before = contents(dir.path());

    ClassSetWriteResult result;
    {
        const vetrama::test::FileSizeLimit limit(4096);
        QVERIFY(limit.active());
        result = WriteClassSet(drawnSet(2, 4), dir.path(), options);
    }
    QCOMPARE(result.status, ClassSetWriteStatus::Failed);
    // The command line's form, its reason in the language spoken (the
    // sources' Russian here: no translation is installed).
    QCOMPARE(result.message, dir.filePath(QStringLiteral("Условия.pdf: на диске нет места")));
    QCOMPARE(contents(dir.path()), before);
}

void TestClassSetFiles::linkInTheFolderIsReplaced_data()
{
    QTest::addColumn<QString>("name");    // the set's file that is a link
    QTest::addColumn<QString>("outside"); // what it points to: "file", "read-only file" or "nothing"

    QTest::newRow("a task file, to a file") << QStringLiteral("Задание_009.vtq") << QStringLiteral("file");
    QTest::newRow("the answers, to a read-only file")
        << QStringLiteral("Ответы.json") << QStringLiteral("read-only file");
    QTest::newRow("the sheets, to nothing") << QStringLiteral("Условия.pdf") << QStringLiteral("nothing");
}

// A symbolic link in the set's folder, where a file of the set goes, is
// replaced by the set's file; what it points to, outside the folder, is
// neither written nor made.
void TestClassSetFiles::linkInTheFolderIsReplaced()
{
    QFETCH(QString, name);
    QFETCH(QString, outside);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("set"));
    const QString target = dir.filePath(QStringLiteral("outside"));
    ClassSetWriteOptions options;
    options.overwrite = true;
    QCOMPARE(WriteClassSet(drawnSet(1, 2), folder, options).status, ClassSetWriteStatus::Written);
    QVERIFY(QFile::remove(folder + '/' + name));
    QVERIFY(QFile::link(target, folder + '/' + name));
    if (outside != QLatin1String("nothing")) {
        QFile mine(target);
        QVERIFY(mine.open(QIODevice::WriteOnly) && mine.write("mine") == 4);
        mine.close();
        if (outside == QLatin1String("read-only file"))
            QVERIFY(mine.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }

    const ClassSetWriteResult result = WriteClassSet(drawnSet(2, 2), folder, options);
    QVERIFY2(result.status == ClassSetWriteStatus::Written, qPrintable(result.message));
    QVERIFY(!QFileInfo(folder + '/' + name).isSymLink());
    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    QCOMPARE(WriteClassSet(drawnSet(2, 2), fresh, {}).status, ClassSetWriteStatus::Written);
    QCOMPARE(contents(folder), contents(fresh));
    if (outside == QLatin1String("nothing"))
        QVERIFY(!QFileInfo::exists(target));
    else
        QCOMPARE(readAll(target), QByteArray("mine"));
}

void TestClassSetFiles::unreadableFolderIsRefused_data()
{
    QTest::addColumn<bool>("overwrite");

    QTest::newRow("without overwrite") << false;
    QTest::newRow("with overwrite") << true;
}

// A folder that may be written but not listed could hold anything: it is
// refused, and the file in it is left alone.
void TestClassSetFiles::unreadableFolderIsRefused()
{
    QFETCH(bool, overwrite);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("drop"));
    QVERIFY(QDir().mkpath(folder));
    QFile mine(folder + QStringLiteral("/Ответы.json"));
    QVERIFY(mine.open(QIODevice::WriteOnly) && mine.write("mine") == 4);
    mine.close();
    const auto writeAndEnter = QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::WriteGroup
                               | QFileDevice::ExeGroup | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(folder, writeAndEnter));
    const auto readAndWrite = writeAndEnter | QFileDevice::ReadOwner | QFileDevice::ReadUser;
    const auto restore = qScopeGuard([&] { QFile::setPermissions(folder, readAndWrite); });
    if (!QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot))
        QSKIP("root's permission override lists the folder all the same");

    ClassSetWriteOptions options;
    options.overwrite = overwrite;
    const ClassSetWriteResult result = WriteClassSet(drawnSet(1, 2), folder, options);
    QCOMPARE(result.status, ClassSetWriteStatus::Refused);
    QCOMPARE(result.message, QStringLiteral("Нет доступа к содержимому папки «%1»: нельзя узнать, какие "
                                            "файлы в ней есть. Выберите другую папку.")
                                 .arg(folder));
    QVERIFY(QFile::setPermissions(folder, readAndWrite));
    QCOMPARE(contents(folder).keys(), QStringList{QStringLiteral("Ответы.json")});
    QCOMPARE(readAll(mine.fileName()), QByteArray("mine"));
}

QTEST_MAIN(TestClassSetFiles)
#include "tst_classsetfiles.moc"
