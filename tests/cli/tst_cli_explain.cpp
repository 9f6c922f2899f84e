#include "SolverRuns.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace vetrama::test;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// A matrix of up to five cities, 1-based; Inf is a forbidden move.
struct Table
{
    int n = 0;
    std::array<std::array<double, 6>, 6> cell{};

    double &operator()(int i, int j) { return cell[std::size_t(i)][std::size_t(j)]; }
    double operator()(int i, int j) const { return cell[std::size_t(i)][std::size_t(j)]; }
};

using Cell = std::pair<int, int>;

// What a branch of the search fixes and forbids.
struct Decisions
{
    std::set<Cell> fixed;
    std::set<Cell> excluded;
};

// A row of a numbered table: " i  cell cell ...", the cells marked "*" or
// "^" or not, "..." for a forbidden move.
std::optional<std::vector<double>> tableRow(const QString &line, int row, int n)
{
    const QStringList tokens = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (tokens.size() != n + 1 || tokens.front() != QString::number(row))
        return std::nullopt;
    std::vector<double> cells;
    for (QString token : tokens.mid(1)) {
        if (token.startsWith(QLatin1Char('*')) || token.startsWith(QLatin1Char('^')))
            token.remove(0, 1);
        bool ok = true;
        cells.push_back(token == QLatin1String("...") ? Inf : token.toDouble(&ok));
        if (!ok)
            return std::nullopt;
    }
    return cells;
}

std::set<Cell> cellsAfter(const QString &line, const QString &label)
{
    std::set<Cell> cells;
    const qsizetype at = line.indexOf(label);
    if (at < 0)
        return cells;
    const QString rest = line.mid(at + label.size()).section(QLatin1Char('.'), 0, 0);
    QRegularExpressionMatchIterator it
        = QRegularExpression(QStringLiteral("\\((\\d);(\\d)\\)")).globalMatch(rest);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        cells.insert({m.captured(1).toInt(), m.captured(2).toInt()});
    }
    return cells;
}

// The cells that would close a chain of fixed edges into a cycle through
// fewer than all cities: from the end of each chain back to its start.
std::set<Cell> closingCells(const std::set<Cell> &fixed, int n)
{
    std::set<Cell> closing;
    std::array<int, 6> next{};
    std::array<bool, 6> entered{};
    for (const auto &[i, j] : fixed) {
        next[std::size_t(i)] = j;
        entered[std::size_t(j)] = true;
    }
    for (int start = 1; start <= n; ++start) {
        if (entered[std::size_t(start)] || next[std::size_t(start)] == 0)
            continue;
        int end = start;
        int edges = 0;
        while (next[std::size_t(end)] != 0) {
            end = next[std::size_t(end)];
            ++edges;
        }
        if (edges < n - 1)
            closing.insert({end, start});
    }
    return closing;
}

// Strikes the rows and columns of fixed edges and forbids cells.
void forbid(Table &t, const std::set<Cell> &fixed, const std::set<Cell> &cells)
{
    for (const auto &[r, c] : fixed)
        for (int k = 1; k <= t.n; ++k)
            t(r, k) = t(k, c) = Inf;
    for (const auto &[r, c] : cells)
        t(r, c) = Inf;
}

double minimum(const Table &t, int row, int col, bool ofRow, Cell skip = {0, 0})
{
    double m = Inf;
    for (int k = 1; k <= t.n; ++k) {
        const Cell at = ofRow ? Cell{row, k} : Cell{k, col};
        if (at != skip)
            m = std::min(m, t(at.first, at.second));
    }
    return m == Inf ? 0 : m;
}

// Whether the row (or the column) of cell holds an admissible cell besides it.
bool hasOther(const Table &t, Cell cell, bool ofRow)
{
    for (int k = 1; k <= t.n; ++k) {
        const Cell at = ofRow ? Cell{cell.first, k} : Cell{k, cell.second};
        if (at != cell && t(at.first, at.second) != Inf)
            return true;
    }
    return false;
}

// Rows, then columns; the constants subtracted.
std::pair<std::vector<double>, std::vector<double>> reduce(Table &t)
{
    std::vector<double> rows(std::size_t(t.n + 1)), cols(std::size_t(t.n + 1));
    for (int i = 1; i <= t.n; ++i) {
        rows[std::size_t(i)] = minimum(t, i, 0, true);
        for (int j = 1; j <= t.n; ++j)
            t(i, j) -= rows[std::size_t(i)];
    }
    for (int j = 1; j <= t.n; ++j) {
        cols[std::size_t(j)] = minimum(t, 0, j, false);
        for (int i = 1; i <= t.n; ++i)
            t(i, j) -= cols[std::size_t(j)];
    }
    return {rows, cols};
}

double sum(const std::vector<double> &values)
{
    double s = 0;
    for (const double v : values)
        s += v;
    return s;
}

// The cheapest tour of the task inside a branch (Inf when none), by trying
// every tour.
double cheapestTour(const Table &task, const Decisions &d)
{
    std::vector<int> order;
    for (int k = 2; k <= task.n; ++k)
        order.push_back(k);
    double best = Inf;
    do {
        std::set<Cell> edges;
        int from = 1;
        double cost = 0;
        for (const int to : order) {
            edges.insert({from, to});
            cost += task(from, to);
            from = to;
        }
        edges.insert({from, 1});
        cost += task(from, 1);
        bool inside = cost < Inf;
        for (const Cell &f : d.fixed)
            inside = inside && edges.count(f) == 1;
        for (const Cell &e : d.excluded)
            inside = inside && edges.count(e) == 0;
        if (inside)
            best = std::min(best, cost);
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

QString taskText(std::mt19937_64 &random, int n)
{
    QString text;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const bool forbidden = i == j || random() % 5 == 0;
            text += forbidden ? QStringLiteral(" ...") : QStringLiteral(" %1").arg(random() % 10);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

class TestCliExplain : public QObject
{
    Q_OBJECT

private slots:
    void arithmeticAgreesWithTheTables_data();
    void arithmeticAgreesWithTheTables();
    void arithmeticFollowsTheStepShown();
    void infiniteBoundsAreWrittenAsInf();
    void badConventions_data();
    void badConventions();
    void notWithClassSets();
};

void TestCliExplain::arithmeticAgreesWithTheTables_data()
{
    QTest::addColumn<bool>("forcedInfinite");
    QTest::addColumn<bool>("tieExcludes");
    QTest::addColumn<bool>("bestFirst");

    for (const bool bestFirst : {false, true}) {
        const char *order = bestFirst ? ", best first" : "";
        QTest::addRow("the program's rules%s", order) << false << false << bestFirst;
        QTest::addRow("forced zero infinite%s", order) << true << false << bestFirst;
        QTest::addRow("ties exclude%s", order) << false << true << bestFirst;
        QTest::addRow("the book's rules%s", order) << true << true << bestFirst;
    }
}

// The oracle: for seeded random tasks, every table of the detailed log
// equals the one before it, after the step's decision (or the task, with
// the branch's decisions, for a branch's first table), less the constants
// the JSON lists; the bound is the previous one (or the branch's fixed
// costs) plus their sum; the penalties are every zero's row minimum plus
// column minimum; the cell is the first of the largest; the decision follows
// the bounds (a tie as the convention says; the last free edge is always
// included); an infinite penalty (a zero alone in its row or column, under
// the forced-zero convention) stands for a branch without tours; and every
// bound is a true lower bound of the tours it stands for, found by trying
// them all. Under every convention the search ends at the cheapest tour.
void TestCliExplain::arithmeticAgreesWithTheTables()
{
    QFETCH(bool, forcedInfinite);
    QFETCH(bool, tieExcludes);
    QFETCH(bool, bestFirst);
    std::mt19937_64 random(2022);
    int continuedTables = 0;
    int infinitePenalties = 0;
    int descentsLeft = 0;
    // After the random tasks, two whose continuation best first leaves, by
    // the program's rules and by the book's (the random ones seldom do).
    const QStringList leaving{
        QStringLiteral(" ... 6 2 1\n ... ... 7 7\n 2 5 ... ...\n 3 6 2 ...\n"),
        QStringLiteral(" ... 2 7 3 ...\n 2 ... ... 6 3\n 5 ... ... 5 2\n ... 2 ... ... 3\n"
                       " 5 3 4 6 ...\n")};
    const int rounds = 150;
    for (int round = 0; round < rounds + leaving.size(); ++round) {
        const QString text = round < rounds ? taskText(random, 3 + round % 3) : leaving[round - rounds];
        const int n = int(text.count(QLatin1Char('\n')));
        const Run run
            = Solve({"--explain", "--continue", "--json", "--decimal-separator", ".", "--forced-zero",
                     forcedInfinite ? "infinite" : "zero", "--tie", tieExcludes ? "exclude" : "include",
                     "--order", bestFirst ? "best-first" : "descent", "-"},
                    text.toUtf8());
        QVERIFY2(run.exitCode == 0, qPrintable(text + QString::fromUtf8(run.err)));
        const QJsonObject root = QJsonDocument::fromJson(run.out).object();
        const QJsonArray arithmetic = root.value("arithmetic").toArray();
        QStringList lines;
        for (const QJsonValue &line : root.value("log").toArray())
            lines << line.toString();

        Table task{n, {}};
        Table previous{n, {}};
        double previousBound = 0;
        Decisions decisions;
        std::optional<Decisions> branch;
        bool continued = false;
        int tables = 0;
        for (qsizetype at = 0; at < lines.size(); ++at) {
            const QString &line = lines[at];
            if (line == QStringLiteral(" Продолжение итераций"))
                continued = true;
            descentsLeft += line.startsWith(QStringLiteral(" Спуск прерван:")) ? 1 : 0;
            if (line.startsWith(QStringLiteral(" Ветвь № ")) && line.contains(QStringLiteral(", граница ")))
                branch = Decisions{cellsAfter(line, "Включены: "), cellsAfter(line, "Исключены: ")};
            if (!line.startsWith(QStringLiteral(" Шаг № ")))
                continue;
            const int stepNo = line.mid(7).toInt();
            Table shown{n, {}};
            for (int i = 1; i <= n; ++i) {
                const auto row = tableRow(lines.value(at + 1 + i), i, n);
                QVERIFY2(row, qPrintable(lines.value(at + 1 + i)));
                for (int j = 1; j <= n; ++j)
                    shown(i, j) = (*row)[std::size_t(j - 1)];
            }
            if (stepNo == 0) {
                task = shown;
                previous = shown;
                continue;
            }
            QVERIFY(tables < arithmetic.size());
            const QJsonObject step = arithmetic[tables++].toObject();
            QCOMPARE(step.value("step").toInt(), stepNo);

            // The matrix the table was reduced from, and the bound before.
            Table before = previous;
            double base = previousBound;
            if (stepNo == 1) {
                before = task;
                base = 0;
            } else if (branch) {
                decisions = *branch;
                branch.reset();
                before = task;
                std::set<Cell> cells = decisions.excluded;
                cells.merge(closingCells(decisions.fixed, n));
                forbid(before, decisions.fixed, cells);
                base = 0;
                for (const auto &[r, c] : decisions.fixed)
                    base += task(r, c);
                ++continuedTables;
            }
            Table expected = before;
            const auto [rows, cols] = reduce(expected);
            double constants = 0;
            for (int k = 1; k <= n; ++k) {
                const bool rowStruck = std::any_of(decisions.fixed.begin(), decisions.fixed.end(),
                                                   [&](const Cell &f) { return f.first == k; });
                const bool colStruck = std::any_of(decisions.fixed.begin(), decisions.fixed.end(),
                                                   [&](const Cell &f) { return f.second == k; });
                const QJsonValue r = step.value("rowConstants").toArray()[k - 1];
                const QJsonValue c = step.value("columnConstants").toArray()[k - 1];
                QCOMPARE(r.isNull(), rowStruck);
                QCOMPARE(c.isNull(), colStruck);
                QCOMPARE(r.toDouble(), rowStruck ? 0.0 : rows[std::size_t(k)]);
                QCOMPARE(c.toDouble(), colStruck ? 0.0 : cols[std::size_t(k)]);
                constants += r.toDouble() + c.toDouble();
            }
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j)
                    QCOMPARE(shown(i, j), expected(i, j));
            const double bound = step.value("bound").toDouble();
            QCOMPARE(bound, base + constants);
            QVERIFY(bound <= cheapestTour(task, decisions));

            // Penalties, cell, children.
            const QJsonArray penalties = step.value("penalties").toArray();
            qsizetype z = 0;
            Cell cell{0, 0};
            double largest = -1;
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) {
                    if (shown(i, j) != 0)
                        continue;
                    // The smallest other cell of the row or column; none
                    // left counts 0, or infinity under the forced-zero rule.
                    const auto other = [&](bool ofRow) {
                        const double m = minimum(shown, i, j, ofRow, {i, j});
                        return m == 0 && !hasOther(shown, {i, j}, ofRow) && forcedInfinite ? Inf : m;
                    };
                    const double penalty = other(true) + other(false);
                    QVERIFY(z < penalties.size());
                    const QJsonObject p = penalties[z++].toObject();
                    QCOMPARE((Cell{p.value("row").toInt(), p.value("col").toInt()}), (Cell{i, j}));
                    if (penalty == Inf)
                        QCOMPARE(p.value("value").toString(), QStringLiteral("inf"));
                    else
                        QCOMPARE(p.value("value").toDouble(), penalty);
                    infinitePenalties += penalty == Inf ? 1 : 0;
                    if (penalty > largest) {
                        largest = penalty;
                        cell = {i, j};
                    }
                }
            QCOMPARE(z, penalties.size());
            if (cell.first == 0) {
                QVERIFY(step.value("cell").isNull());
                QVERIFY(step.value("decision").isNull());
                continue;
            }
            const QJsonObject chosen = step.value("cell").toObject();
            QCOMPARE((Cell{chosen.value("row").toInt(), chosen.value("col").toInt()}), cell);

            Decisions included = decisions;
            included.fixed.insert(cell);
            Table child = shown;
            forbid(child, included.fixed, closingCells(included.fixed, n));
            const auto [childRows, childCols] = reduce(child);
            const double includeReduction = sum(childRows) + sum(childCols);
            const bool last = int(included.fixed.size()) == n - 1;
            const bool include
                = last || (tieExcludes ? includeReduction < largest : !(includeReduction > largest));
            QCOMPARE(step.value("decision").toString(), QString::fromLatin1(include ? "include" : "exclude"));

            Decisions excluded = decisions;
            excluded.excluded.insert(cell);
            const QJsonValue excludeValue = step.value("excludeBound");
            const double excludeBound
                = excludeValue.toString() == QLatin1String("inf") ? Inf : excludeValue.toDouble();
            const double includeBound = step.value("includeBound").toDouble();
            // An infinite bound only where the penalty is.
            QCOMPARE(excludeBound == Inf, largest == Inf);
            QVERIFY(excludeBound >= bound + largest);
            QVERIFY(includeBound >= bound + includeReduction);
            if (!continued) {
                QCOMPARE(excludeBound, bound + largest);
                QCOMPARE(includeBound, bound + includeReduction);
            }
            QVERIFY(excludeBound <= cheapestTour(task, excluded));
            QVERIFY(includeBound <= cheapestTour(task, included));

            // What the next table of this descent is reduced from: its
            // constants add to this bound.
            previous = shown;
            previousBound = bound;
            if (include) {
                forbid(previous, included.fixed, closingCells(included.fixed, n));
                decisions = included;
            } else {
                previous(cell.first, cell.second) = Inf;
                decisions = excluded;
            }
        }
        QCOMPARE(tables, arithmetic.size());
        const double optimum = cheapestTour(task, {});
        if (optimum == Inf)
            QVERIFY(root.value("tour").isNull());
        else
            QCOMPARE(root.value("cost").toDouble(), optimum);
    }
    // The oracle saw continued branches, not only first descents, and the
    // forced-zero convention's infinite penalties.
    QVERIFY(continuedTables >= 5);
    if (forcedInfinite)
        QVERIFY(infinitePenalties > 0);
    // Best first left descents, and only best first does.
    qInfo("%d descents left", descentsLeft);
    QCOMPARE(descentsLeft > 0, bestFirst);
}

void TestCliExplain::arithmeticFollowsTheStepShown()
{
    // One object per table up to the step shown; none without --explain.
    const QString task = Example("not-proved.txt");
    const Run whole = Solve({"--explain", "--continue", "--json", task});
    const Run third = Solve({"--explain", "--continue", "--json", "--step", "3", task});
    const Run plain = Solve({"--continue", "--json", task});
    QCOMPARE(whole.exitCode, 0);
    QCOMPARE(third.exitCode, 0);
    QCOMPARE(plain.exitCode, 0);
    const QJsonArray all = QJsonDocument::fromJson(whole.out).object().value("arithmetic").toArray();
    QCOMPARE(all.size(), 6);
    QJsonArray firstThree;
    for (qsizetype k = 0; k < 3; ++k)
        firstThree.append(all[k]);
    QCOMPARE(QJsonDocument::fromJson(third.out).object().value("arithmetic").toArray(), firstThree);
    QVERIFY(!QJsonDocument::fromJson(plain.out).object().contains("arithmetic"));
    // The first table of examples/not-proved.txt, worked by hand.
    QCOMPARE(all[0].toObject(), QJsonDocument::fromJson(R"({"step": 1, "rowConstants": [1, 1, 6, 1],
                 "columnConstants": [2, 0, 0, 0], "bound": 11,
                 "penalties": [{"row": 1, "col": 3, "value": 5}, {"row": 2, "col": 1, "value": 0},
                               {"row": 2, "col": 3, "value": 0}, {"row": 3, "col": 1, "value": 0},
                               {"row": 3, "col": 2, "value": 5}, {"row": 3, "col": 4, "value": 5},
                               {"row": 4, "col": 3, "value": 2}],
                 "cell": {"row": 1, "col": 3}, "excludeBound": 16, "includeBound": 13,
                 "decision": "include"})")
                                    .object());
}

void TestCliExplain::infiniteBoundsAreWrittenAsInf()
{
    // Little's rule: (1;2) is the only admissible cell of its column, its
    // exclusion holds no tour and gets an infinite bound, which the tree
    // records and the search tree write as "inf", the log and the picture as
    // "∞", never as a number near 1.7E38.
    const QByteArray task(" ... 4 9\n 10 ... 18\n 5 ... ...\n");
    const Run book = Solve({"--forced-zero", "infinite", "--continue", "--json", "--explain", "-"}, task);
    QCOMPARE(book.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(book.out).object();
    QCOMPARE(root.value("nodes").toArray()[1].toObject().value("bound").toString(), QStringLiteral("inf"));
    QCOMPARE(root.value("tree").toArray()[1].toObject().value("bound").toString(), QStringLiteral("inf"));
    QCOMPARE(root.value("arithmetic").toArray()[0].toObject().value("excludeBound").toString(),
             QStringLiteral("inf"));
    QVERIFY(root.value("optimal").toBool());
    QCOMPARE(root.value("firstDescent").toObject().value("optimal").toBool(), true);
    QVERIFY(!book.out.contains("1.7E38"));
    QVERIFY(book.out.contains("24 + ∞ = ∞"));

    // By the program's rule nothing is infinite.
    const Run own = Solve({"--continue", "--json", "--explain", "-"}, task);
    QCOMPARE(own.exitCode, 0);
    QVERIFY(!own.out.contains("inf"));
    QVERIFY(!own.out.contains("∞"));
}

void TestCliExplain::badConventions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("forced zero") << QStringList{"--forced-zero", "Infinite"}
                                 << QByteArray("--forced-zero: 'Infinite' is not zero or infinite");
    QTest::newRow("tie") << QStringList{"--tie", "both"}
                         << QByteArray("--tie: 'both' is not include or exclude");
    QTest::newRow("order") << QStringList{"--order", "breadth-first"}
                           << QByteArray("--order: 'breadth-first' is not descent or best-first");
    QTest::newRow("order, as a word") << QStringList{"--order", "best first"}
                                      << QByteArray("--order: 'best first' is not descent or best-first");
}

void TestCliExplain::badConventions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const Run run = Solve(QStringList{"--lang=en"} + arguments << Example("not-proved.txt"));
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, "vetrama-solve: " + message + "\n");
    QVERIFY(run.out.isEmpty());
}

void TestCliExplain::notWithClassSets()
{
    const Run run = Solve({"--lang=en", "--class", "2", "--out", QDir::tempPath(), "--explain"});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("--explain: not with --class"), run.err.constData());
    QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestCliExplain)
#include "tst_cli_explain.moc"
