// The class set's draw: its parameters, its reproducibility, its filters.
#include <QtTest>

#include "core/ClassSet.h"
#include "core/RuleNames.h"
#include "core/Search.h"
#include "support/Rules.h"

#include <algorithm>
#include <set>

using namespace vetrama;

// Registering these three types lets the data functions put them in QTest columns and lets QFETCH
// read them back; without it, addColumn<ClassSetParameters> and the others would not compile.
Q_DECLARE_METATYPE(vetrama::ClassSetParameters)
Q_DECLARE_METATYPE(vetrama::ClassSetFilter)
Q_DECLARE_METATYPE(vetrama::BranchRules)

namespace {

// Starts from default-constructed parameters and overrides only count, cities, seed, filter and
// forbidden share. Cost range, first variant number and rules keep their defaults unless a test
// changes them afterwards, as tasksKeepTheirParameters and filterThatCannotBeMet do.
ClassSetParameters parameters(int count, int cities, std::uint64_t seed,
                              ClassSetFilter filter = ClassSetFilter::All, double forbiddenShare = 0.0)
{
    ClassSetParameters p;
    p.count = count;
    p.cities = cities;
    p.seed = seed;
    p.filter = filter;
    p.forbiddenShare = forbiddenShare;
    return p;
}

// Unwraps the variant that DrawClassSet returns. A ClassSetError stops the whole run through
// qFatal with its message, so tests that expect a set need no branch. Tests that expect a refusal
// or a cancellation call DrawClassSet directly instead.
ClassSet drawn(const ClassSetParameters &p)
{
    auto result = DrawClassSet(p);
    if (const auto *error = std::get_if<ClassSetError>(&result))
        qFatal("the draw failed: %s", error->message.c_str());
    return std::get<ClassSet>(std::move(result));
}

// The task's off-diagonal cells row by row, forbidden moves as -1.
std::vector<double> cells(const ProblemState &task)
{
    // Gives n·(n−1) values, diagonal left out, so a 4-city task yields 12, as
    // drawBelowIsTheSameEverywhere expects. The marker -1 cannot clash with a cost, because
    // accepted costs run from 0 to 9999.
    std::vector<double> result;
    for (int r = 1; r <= task.CityCount; ++r)
        for (int c = 1; c <= task.CityCount; ++c)
            if (r != c)
                result.push_back(IsInfinite(task.CostMatrix(r, c)) ? -1.0 : task.CostMatrix(r, c));
    return result;
}

} // namespace

// Each private slot is one test; a slot with a _data twin runs once per row that its data function
// adds.
class TestClassSet : public QObject
{
    Q_OBJECT

private slots:
    void refusedParameters_data();
    void refusedParameters();
    void drawBelowIsTheSameEverywhere();
    void seedFixesTheSet();
    void tasksKeepTheirParameters_data();
    void tasksKeepTheirParameters();
    void filters_data();
    void filters();
    void filterThatCannotBeMet();
    void cancelled();
    void sheetAndFileName();
    void seedAsWritten_data();
    void seedAsWritten();
    void answersFollowTheRules_data();
    void answersFollowTheRules();
    void rulesNamed();
};

// Every row starts from the default parameters and changes them through `with`, so each refused
// row breaks exactly one rule and pins that rule's message.
void TestClassSet::refusedParameters_data()
{
    QTest::addColumn<ClassSetParameters>("parameters");
    QTest::addColumn<QString>("message"); // empty: accepted

    const ClassSetParameters good;
    // Copies the defaults before applying the change, so no row's edit leaks into the next row.
    const auto with = [&good](auto change) {
        ClassSetParameters p = good;
        change(p);
        return p;
    };
    QTest::newRow("defaults") << good << QString();
    // Every field sits at an accepted edge at once: 200 variants starting at 99800 end exactly at
    // 99999 (99800 + 200 − 1), together with 3 cities, costs 0 to 9999 and share 0.5.
    QTest::newRow("widest") << with([](auto &p) {
        p.count = 200;
        p.firstVariant = 99800;
        p.cities = 3;
        p.costMin = 0;
        p.costMax = 9999;
        p.forbiddenShare = 0.5;
    }) << QString();
    QTest::newRow("no variants") << with([](auto &p) { p.count = 0; })
                                 << QStringLiteral("Число вариантов должно быть от 1 до 200.");
    QTest::newRow("201 variants") << with([](auto &p) { p.count = 201; })
                                  << QStringLiteral("Число вариантов должно быть от 1 до 200.");
    QTest::newRow("variant 0") << with([](auto &p) { p.firstVariant = 0; })
                               << QStringLiteral("Номер первого варианта должен быть не меньше 1.");
    // The last number is the first plus the count less one. With a count of 30, a first number of
    // 99971 makes the last 100000, one past the limit, while 99970 would still fit.
    QTest::newRow("past the last number")
        << with([](auto &p) { p.firstVariant = 99999 - 30 + 2; })
        << QStringLiteral("Номер последнего варианта не может быть больше 99999.");
    // Both ends of the city range are probed, one step outside on each side; 3 itself is accepted
    // in the "widest" row.
    QTest::newRow("2 cities") << with([](auto &p) { p.cities = 2; })
                              << QStringLiteral("Число городов должно быть от 3 до 10.");
    QTest::newRow("11 cities") << with([](auto &p) { p.cities = 11; })
                               << QStringLiteral("Число городов должно быть от 3 до 10.");
    QTest::newRow("negative cost") << with([](auto &p) { p.costMin = -1; })
                                   << QStringLiteral("Стоимости должны быть целыми числами от 0 до 9999.");
    QTest::newRow("cost of five digits")
        << with([](auto &p) { p.costMax = 10000; })
        << QStringLiteral("Стоимости должны быть целыми числами от 0 до 9999.");
    // Only a strictly reversed range is refused; equal ends are a valid single cost, as the "one
    // cost" row of tasksKeepTheirParameters uses 7 to 7.
    QTest::newRow("range upside down") << with([](auto &p) {
        p.costMin = 7;
        p.costMax = 6;
    }) << QStringLiteral("Наименьшая стоимость больше наибольшей.");
    const QString share = QStringLiteral("Доля запрещённых переходов должна быть от 0 до 0,5.");
    QTest::newRow("share above half") << with([](auto &p) { p.forbiddenShare = 0.51; }) << share;
    QTest::newRow("negative share") << with([](auto &p) { p.forbiddenShare = -0.01; }) << share;
    // NaN compares false with both 0 and 0.5, so this row pins that a share not shown to lie
    // inside the range is refused, not let through.
    QTest::newRow("share NaN") << with([](auto &p) { p.forbiddenShare = std::nan(""); }) << share;
}

// The check and the draw must refuse with the same text, so DrawClassSet rejects bad parameters
// before it draws anything. An empty message means CheckClassSetParameters reported no failure.
void TestClassSet::refusedParameters()
{
    QFETCH(ClassSetParameters, parameters);
    QFETCH(QString, message);

    const auto checked = CheckClassSetParameters(parameters);
    QCOMPARE(checked.failure() ? QString::fromStdString(*checked.failure()) : QString(), message);
    if (!message.isEmpty()) {
        const auto result = DrawClassSet(parameters);
        QVERIFY(std::holds_alternative<ClassSetError>(result));
        QCOMPARE(QString::fromStdString(std::get<ClassSetError>(result).message), message);
    }
}

// The engine's sequence is the standard's; the mapping to a range is ours.
// These values pin both, so a set drawn from a seed is the same set on
// every machine and with every standard library.
void TestClassSet::drawBelowIsTheSameEverywhere()
{
    // A fixed engine state and fixed bounds give a fixed list, which pins how DrawBelow maps
    // 64-bit outputs into [0, bound). A bound of 1 can only give 0.
    std::mt19937_64 engine(1);
    std::vector<std::uint64_t> values;
    for (const std::uint64_t bound : {10u, 10u, 10u, 7u, 1000u, 2u, 1u})
        values.push_back(DrawBelow(engine, bound));
    QCOMPARE(values, (std::vector<std::uint64_t>{8, 2, 0, 5, 384, 1, 0}));

    // Every residue comes up, and never one out of range.
    std::set<std::uint64_t> seen;
    // A thousand draws below 6 must stay under 6 and reach all six residues, so the mapping
    // neither overflows its range nor skips a value.
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t x = DrawBelow(engine, 6);
        QVERIFY(x < 6);
        seen.insert(x);
    }
    QCOMPARE(seen.size(), std::size_t{6});

    // The first variant's task of a fixed seed.
    const ClassSet set = drawn(parameters(2, 4, 20261217));
    // Twelve off-diagonal cells of the 4-city task, row by row. None is -1 because the helper
    // leaves the forbidden share at 0.
    QCOMPARE(cells(set.variants[0].task), (std::vector<double>{9, 9, 1, 6, 8, 6, 10, 3, 6, 6, 3, 3}));
}

void TestClassSet::seedFixesTheSet()
{
    // Two draws from the same parameters must agree in JSON, matrices and logs, so nothing but the
    // parameters (no clock, no shared engine) feeds the draw.
    const ClassSetParameters p = parameters(12, 5, 42);
    const ClassSet one = drawn(p);
    const ClassSet two = drawn(p);
    QCOMPARE(one.variants.size(), std::size_t{12});
    QCOMPARE(ClassSetJson(one), ClassSetJson(two));
    for (std::size_t i = 0; i < one.variants.size(); ++i) {
        QCOMPARE(one.variants[i].task.CostMatrix, two.variants[i].task.CostMatrix);
        QCOMPARE(one.variants[i].log.lines, two.variants[i].log.lines);
    }

    // Only the seed changes here, yet both the JSON and the first matrix must differ.
    ClassSetParameters other = p;
    other.seed = 43;
    const ClassSet three = drawn(other);
    QVERIFY(ClassSetJson(three) != ClassSetJson(one));
    QVERIFY(three.variants[0].task.CostMatrix != one.variants[0].task.CostMatrix);
}

// The expected forbidden count is the share of the n·(n−1) off-diagonal moves. For example, 4
// cities have 12 moves and a quarter is 3; 5 cities have 20, so half is 10 and 0.1 gives 2.
void TestClassSet::tasksKeepTheirParameters_data()
{
    QTest::addColumn<int>("cities");
    QTest::addColumn<int>("costMin");
    QTest::addColumn<int>("costMax");
    QTest::addColumn<double>("share");
    QTest::addColumn<int>("forbidden");

    QTest::newRow("3 cities, none forbidden") << 3 << 1 << 10 << 0.0 << 0;
    QTest::newRow("4 cities, a quarter forbidden") << 4 << 0 << 99 << 0.25 << 3;
    QTest::newRow("5 cities, half forbidden") << 5 << 50 << 60 << 0.5 << 10;
    QTest::newRow("5 cities, one cost") << 5 << 7 << 7 << 0.1 << 2;
}

// Each variant is checked against every parameter: number, size, unreduced matrix, log heading,
// exact forbidden count, integral costs in range, forbidden diagonal and a solved tour.
void TestClassSet::tasksKeepTheirParameters()
{
    QFETCH(int, cities);
    QFETCH(int, costMin);
    QFETCH(int, costMax);
    QFETCH(double, share);
    QFETCH(int, forbidden);

    ClassSetParameters p = parameters(20, cities, 5, ClassSetFilter::All, share);
    p.costMin = costMin;
    p.costMax = costMax;
    // With 20 variants starting at 995, the numbers run 995 to 1014, one per index.
    p.firstVariant = 995;
    QCOMPARE(ForbiddenMoveCount(p), forbidden);
    const ClassSet set = drawn(p);
    QCOMPARE(set.variants.size(), std::size_t{20});
    for (std::size_t i = 0; i < set.variants.size(); ++i) {
        const ClassVariant &v = set.variants[i];
        QCOMPARE(v.variant, 995 + int(i));
        QCOMPARE(int(v.task.CityCount), cities);
        // The saved matrix equals the working one, so the task is handed out as drawn, not
        // reduced.
        QCOMPARE(v.task.SavedCostMatrix, v.task.CostMatrix);
        QCOMPARE(QString::fromStdString(v.log.lines.front()), QStringLiteral(" Задание № %1").arg(v.variant));
        const std::vector<double> costs = cells(v.task);
        // The count is exact in every task, not only on average over the set.
        QCOMPARE(int(std::count(costs.begin(), costs.end(), -1.0)), forbidden);
        for (const double cost : costs)
            QVERIFY(cost == -1.0 || (cost >= costMin && cost <= costMax && cost == std::floor(cost)));
        for (int c = 1; c <= cities; ++c)
            QVERIFY(IsInfinite(v.task.CostMatrix(c, c)));
        // The tour text grows by two characters per city: 7 for 3 cities, 11 for 5.
        QCOMPARE(int(v.tour.size()), 2 * cities + 1);
        QVERIFY(v.steps >= 1);
        QVERIFY(!v.records.empty());
    }
}

// Both filters are tried with and without forbidden moves, so the filters hold when some tasks
// have fewer admissible tours.
void TestClassSet::filters_data()
{
    QTest::addColumn<ClassSetFilter>("filter");
    QTest::addColumn<int>("cities");
    QTest::addColumn<double>("share");

    QTest::newRow("proved, 4 cities") << ClassSetFilter::ProvedByDescent << 4 << 0.0;
    QTest::newRow("continued, 5 cities") << ClassSetFilter::NeedsContinuation << 5 << 0.0;
    QTest::newRow("continued, 5 cities, forbidden moves") << ClassSetFilter::NeedsContinuation << 5 << 0.2;
    QTest::newRow("proved, 5 cities, forbidden moves") << ClassSetFilter::ProvedByDescent << 5 << 0.2;
}

// The first descent proves its tour when the log says so and nothing was
// appended after its verdict; a continued log goes on past the warning.
void TestClassSet::filters()
{
    QFETCH(ClassSetFilter, filter);
    QFETCH(int, cities);
    QFETCH(double, share);

    const ClassSet set = drawn(parameters(15, cities, 11, filter, share));
    QCOMPARE(set.variants.size(), std::size_t{15});
    const bool proved = filter == ClassSetFilter::ProvedByDescent;
    for (const ClassVariant &v : set.variants) {
        QCOMPARE(v.provedByDescent, proved);
        const auto &lines = v.log.lines;
        // A variant counts as warned if its log holds either the warning line or the line saying
        // no admissible tour was found; this must hold exactly for the variants that the first
        // descent did not prove.
        const bool warned
            = std::find(lines.begin(), lines.end(), " ВНИМАНИЕ!!!") != lines.end()
              || std::find(lines.begin(), lines.end(), " Допустимый маршрут не найден.") != lines.end();
        QCOMPARE(warned, !proved);
    }
}

// With every cost the same every tour costs the same, and the first
// descent's bound proves the first tour it finds: no task needs more.
void TestClassSet::filterThatCannotBeMet()
{
    // With every cost equal, no task can need continuation, so the draw must give up with a
    // non-cancelled error once its attempts run out. The message reports how many tasks were tried
    // and how many were kept.
    ClassSetParameters p = parameters(2, 4, 3, ClassSetFilter::NeedsContinuation);
    p.costMin = p.costMax = 5;
    const auto result = DrawClassSet(p);
    QVERIFY(std::holds_alternative<ClassSetError>(result));
    const ClassSetError &error = std::get<ClassSetError>(result);
    QVERIFY(!error.cancelled);
    QCOMPARE(
        QString::fromStdString(error.message),
        QStringLiteral("Не удалось составить 2 вариантов с такими условиями: из 400 случайных задач подошли "
                       "только 0. Измените условия отбора, долю запрещённых переходов или диапазон "
                       "стоимостей."));
}

void TestClassSet::cancelled()
{
    std::vector<int> heard;
    // The callback returns whether to go on. It allows done 1 and 2, then returns false at 3, so
    // the draw stops after three reports, and the error is marked as cancelled. The check on total
    // also pins that the requested count is passed as the total.
    const auto result = DrawClassSet(parameters(10, 5, 1), {}, [&heard](int done, int total) {
        heard.push_back(done);
        return total == 10 && done < 3;
    });
    QVERIFY(std::holds_alternative<ClassSetError>(result));
    QVERIFY(std::get<ClassSetError>(result).cancelled);
    QCOMPARE(heard, (std::vector<int>{1, 2, 3}));

    // A filter that keeps nothing is still heard after every task it
    // refuses, and can be cancelled before its draws run out.
    ClassSetParameters rare = parameters(2, 4, 3, ClassSetFilter::NeedsContinuation);
    // The same unmeetable filter as above, now used to show that progress is reported even while
    // no task is kept.
    rare.costMin = rare.costMax = 5;
    heard.clear();
    // The done count stays 0 because every task is refused. Stopping on the fifth report cancels
    // the draw long before its attempts would run out.
    const auto searching = DrawClassSet(rare, {}, [&heard](int done, int) {
        heard.push_back(done);
        return heard.size() < 5;
    });
    QVERIFY(std::holds_alternative<ClassSetError>(searching));
    QVERIFY(std::get<ClassSetError>(searching).cancelled);
    QCOMPARE(heard, (std::vector<int>{0, 0, 0, 0, 0}));
}

void TestClassSet::sheetAndFileName()
{
    // Variant numbers are zero-padded to three digits; longer numbers are written in full.
    QCOMPARE(QString::fromStdString(ClassVariantFileName(7)), QStringLiteral("Задание_007.vtq"));
    QCOMPARE(QString::fromStdString(ClassVariantFileName(123)), QStringLiteral("Задание_123.vtq"));
    QCOMPARE(QString::fromStdString(ClassVariantFileName(12345)), QStringLiteral("Задание_12345.vtq"));

    // Four cities with forbidden moves, costs of one to four digits and a
    // fraction, to show the columns.
    ClassVariant v;
    v.variant = 11;
    v.task.CityCount = 4;
    const double i = InfinityCost;
    const double rows[4][4] = {{i, 9999, i, 7}, {12, i, 0, 480}, {i, 3, i, 25}, {1, 2.5, 6, i}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            v.task.CostMatrix(r, c) = rows[r - 1][c - 1];
    // A cell beyond CityCount is set so the test proves the sheet prints only the 4 by 4 task.
    v.task.CostMatrix(5, 5) = 77; // outside the task: not shown

    // With a comma as the decimal mark, 2.5 prints as "2,5". Forbidden cells print as "...", and
    // all values are right-aligned in columns of equal width, from 0 up to 9999.
    const std::vector<std::string> sheet = TaskSheetLines(v, NumberFormat{","});
    const QStringList expected = {
        " Фамилия, имя: ______________________________  Класс: ______",
        "",
        " Задание № 11",
        "",
        " Методом ветвей и границ найдите маршрут коммивояжера",
        " наименьшей стоимости: он начинается и заканчивается в",
        " городе 1 и проходит через каждый из остальных городов",
        " ровно один раз.",
        "",
        " из \\ в     1     2     3     4",
        "      1   ...  9999   ...     7",
        "      2    12   ...     0   480",
        "      3   ...     3   ...    25",
        "      4     1   2,5     6   ...",
        "",
        " ... — переход запрещён",
    };
    // Converting to a QStringList makes a failing QCOMPARE show the lines that differ instead of a
    // bare mismatch.
    QStringList shown;
    for (const std::string &line : sheet)
        shown << QString::fromStdString(line);
    QCOMPARE(shown, expected);
}

// The window and the command line read a seed by the same rule.
void TestClassSet::seedAsWritten_data()
{
    // A seed is decimal digits only, with blanks allowed around them but not inside. Signs and
    // trailing letters are refused, and any value past 2^64 − 1 is refused rather than wrapped.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<quint64>("seed");

    QTest::newRow("zero") << "0" << true << quint64(0);
    QTest::newRow("blanks around") << "  42 " << true << quint64(42);
    QTest::newRow("largest") << "18446744073709551615" << true << quint64(18446744073709551615ULL);
    QTest::newRow("past 64 bits") << "18446744073709551616" << false << quint64(0);
    QTest::newRow("sign") << "+1" << false << quint64(0);
    QTest::newRow("negative") << "-1" << false << quint64(0);
    QTest::newRow("blank") << "   " << false << quint64(0);
    QTest::newRow("letters after") << "12ab" << false << quint64(0);
    QTest::newRow("blank inside") << "1 2" << false << quint64(0);
}

// The parsed value is compared only when parsing must succeed; otherwise only its absence is
// checked.
void TestClassSet::seedAsWritten()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(quint64, seed);
    const std::optional<std::uint64_t> parsed = ParseClassSetSeed(text.toStdString());
    QCOMPARE(parsed.has_value(), read);
    if (read)
        QCOMPARE(quint64(*parsed), seed);
}

// Each row pairs a set of rules with the single JSON line expected to name them.
void TestClassSet::answersFollowTheRules_data()
{
    QTest::addColumn<BranchRules>("rules");
    QTest::addColumn<QString>("json"); // the line the JSON gives them
    // By the expected JSON, infinite changes only the forced-zero rule, exclude only the tie rule,
    // bestFirst only the order, and all changes all three.
    const auto [infinite, exclude, bestFirst, all] = test::OtherRules{};
    QTest::newRow("defaults")
        << BranchRules{} << R"(  "rules": {"forcedZero": "zero", "tie": "include", "order": "descent"},)";
    QTest::newRow("infinite")
        << infinite << R"(  "rules": {"forcedZero": "infinite", "tie": "include", "order": "descent"},)";
    QTest::newRow("exclude") << exclude
                             << R"(  "rules": {"forcedZero": "zero", "tie": "exclude", "order": "descent"},)";
    QTest::newRow("best first")
        << bestFirst << R"(  "rules": {"forcedZero": "zero", "tie": "include", "order": "best-first"},)";
    QTest::newRow("all three")
        << all << R"(  "rules": {"forcedZero": "infinite", "tie": "exclude", "order": "best-first"},)";
}

// Every answer is the whole search's by the set's rules: its tour, its
// search tree, and whether the first descent by those rules proved it.
void TestClassSet::answersFollowTheRules()
{
    QFETCH(BranchRules, rules);
    QFETCH(QString, json);
    // Twelve 5-city variants with 30% forbidden moves give enough searches for a rule to change at
    // least one of them.
    ClassSetParameters p = parameters(12, 5, 31, ClassSetFilter::All, 0.3);
    p.rules = rules;
    const ClassSet set = drawn(p);
    QCOMPARE(int(set.variants.size()), 12);
    const NumberLabels labels;
    // Nodes match on position, inclusion, bound and status; any other fields of SearchNode are not
    // compared.
    const auto sameNode = [](const SearchNode &a, const SearchNode &b) {
        return a.row == b.row && a.col == b.col && a.included == b.included && a.bound == b.bound
               && a.status == b.status;
    };
    int differing = 0;
    for (const ClassVariant &v : set.variants) {
        // Searching again with the set's rules must reproduce the stored tour, cost and tree
        // exactly.
        const SearchOutcome search = SearchTask(v.task, labels, MaxSearchBranches, rules);
        QVERIFY(search.tour);
        QCOMPARE(v.tour, search.tour->PathText);
        QCOMPARE(v.cost, search.tour->cost);
        // A variant counts as proved only if the first descent found an optimal tour and that tour
        // is the final one.
        QCOMPARE(v.provedByDescent, search.firstDescent && search.firstDescent->optimal
                                        && search.firstDescent->PathText == search.tour->PathText);
        QVERIFY(std::equal(v.search.tree.begin(), v.search.tree.end(), search.tree.begin(), search.tree.end(),
                           sameNode));
        // A second search with default rules counts the variants whose tree differs, so the test
        // can show that non-default rules really change some searches.
        const SearchOutcome own = SearchTask(v.task, labels);
        differing += !std::equal(own.tree.begin(), own.tree.end(), search.tree.begin(), search.tree.end(),
                                 sameNode);
    }
    // Conventions that change a search change some of these twelve (the
    // order only where the continued search takes it into account).
    if (rules.forcedZero != ForcedZero::Zero || rules.tie != TieRule::Include)
        QVERIFY(differing > 0);

    // The rules line must come directly before the variants array.
    const std::string text = ClassSetJson(set);
    QVERIFY2(text.find(json.toStdString() + "\n  \"variants\": [") != std::string::npos, text.c_str());
    // The rules are part of what the set is: the same seed by other rules
    // is another set's JSON.
    if (rules != BranchRules{})
        QVERIFY(text != ClassSetJson(drawn(parameters(12, 5, 31, ClassSetFilter::All, 0.3))));
}

// Names and parsers are checked as round trips. Parsing is exact: other case, extra blanks,
// abbreviations and other spellings all fail for all three rule kinds.
void TestClassSet::rulesNamed()
{
    // Each word reads back as the rule it names; nothing else names one.
    for (const ForcedZero rule : {ForcedZero::Zero, ForcedZero::Infinite})
        QVERIFY(ParseForcedZero(ForcedZeroName(rule)) == rule);
    for (const TieRule rule : {TieRule::Include, TieRule::Exclude})
        QVERIFY(ParseTieRule(TieRuleName(rule)) == rule);
    for (const SearchOrder order : {SearchOrder::Descent, SearchOrder::BestFirst})
        QVERIFY(ParseSearchOrder(SearchOrderName(order)) == order);
    for (const char *junk : {"", "Zero", "inf", " zero", "include ", "best_first", "bestfirst"})
        QVERIFY2(!ParseForcedZero(junk) && !ParseTieRule(junk) && !ParseSearchOrder(junk), junk);
    // Default rules and the all-changed rules each yield one fixed sentence, so the sentence names
    // every rule, including the default ones.
    QCOMPARE(RulesSentence({}),
             std::string("Правила: оценка единственного нуля 0; при равных границах включать "
                         "ребро; порядок ветвей: закончить спуск"));
    QCOMPARE(RulesSentence({ForcedZero::Infinite, TieRule::Exclude, SearchOrder::BestFirst}),
             std::string("Правила: оценка единственного нуля ∞; при равных границах исключать ребро; порядок "
                         "ветвей: сначала меньшая граница"));
}

// The tests run without an application object; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_APPLESS_MAIN(TestClassSet)
#include "tst_classset.moc"
