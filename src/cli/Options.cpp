/*
 * Turns the command line into checked settings for one of two kinds of run: a single task solved
 * and written out, or a class set written to a folder. readCommandLine declares every option once
 * through DeclaredOptions, parses the arguments, answers --help and --version itself, and copies
 * the raw strings and flags into an Options. checkRunSettings, checkTaskRun, checkClassSetAlone
 * and checkClassSetRun then turn those strings into RunSettings, TaskRun or ClassSetRun. Each
 * check that refuses writes its one line through fail() and returns an empty value, so a caller
 * only tests for a value. Task options and class-set options are listed apart so that each kind of
 * run can refuse the other's.
 */
#include "cli/Options.h"

#include "cli/Console.h"
#include "core/ProgramInfo.h"
#include "core/RuleNames.h"
#include "io/Settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>

namespace vetrama::cli {

namespace {

// clang-format off
const char *const HelpText = QT_TRANSLATE_NOOP(
    "Cli",
    "Решает задачу коммивояжера с 3–10 городами методом ветвей и границ и\n"
    "печатает журнал решения в точности так, как его показывает программа:\n"
    "первый спуск по дереву поиска, а с --continue и продолженные итерации до\n"
    "доказанного оптимума. Пишет также файлы программы (RTF, BMP, PDF, дерево\n"
    "поиска в SVG или PNG, файл задания) и составляет наборы для класса.\n"
    "\n"
    "ЗАДАНИЕ — файл задания, сохранённый программой (его первые байты — \"VQ\"),\n"
    "или текстовый файл, или - для стандартного ввода. В текстовой форме одна\n"
    "строка на строку матрицы, числа разделены пробелами. Число строк (от 3 до\n"
    "10) — число городов, и в каждой строке столько же чисел. Числа на диагонали\n"
    "не читаются (пишите там ...); ... вне диагонали — запрещённый переход.\n"
    "Десятичный разделитель — точка, можно с порядком (1.5e3); стоимости больше\n"
    "1E20 по модулю не принимаются. Пустые строки и строки, начинающиеся с #,\n"
    "пропускаются. Когда стоимости так велики, что маршрут может стоить 1E15 или\n"
    "больше (столько дают наибольшие стоимости строк в сумме), числа журнала,\n"
    "записанные 15 значащими цифрами, не различают любые два маршрута, и вывод\n"
    "говорит, что маршруты сравниваются с точностью до 15 значащих цифр.\n"
    "\n"
    "Задача решается как вариант --variant; без него — как вариант, который\n"
    "хранит файл задания (его пишут редактор программы, наборы для класса и\n"
    "--save-task после записи задачи), иначе как вариант 1. С --save-task OUT\n"
    "задание пишется также в OUT файлом задания, который программа загружает, с\n"
    "вариантом, под которым оно решено (файл заменяется целиком или никак).\n"
    "\n"
    "С --rtf, --bmp и --pdf результаты пишутся также так, как программа их\n"
    "сохраняет и печатает: журнал документом RTF, дерево поиска картинкой BMP\n"
    "300x470 (на 100 выше на каждый город сверх пяти) и печатные страницы\n"
    "(журнал рядом с деревом при настройках печати\n"
    "по умолчанию; остаток длинного журнала на следующих страницах с заданием и\n"
    "номером страницы в заголовке; после --continue, когда поиск пошёл дальше\n"
    "первого спуска, последняя страница со всем деревом поиска) файлом PDF A4.\n"
    "Каждый файл заменяется целиком или никак, и ни один не пишется, если при\n"
    "решении случилось переполнение. Каждому файловому параметру нужно своё\n"
    "имя, не пустое и не имя ЗАДАНИЯ: два параметра на один файл (даже\n"
    "записанный по-разному, как out и ./out, или через символическую ссылку)\n"
    "отвергаются, прежде чем что-либо записано.\n"
    "\n"
    "Вывод: журнал, строка за строкой, в UTF-8. С --json — один объект:\n"
    "\"variant\", \"cities\", \"log\" (строки), \"bold\" (пары [строка, столбец] с\n"
    "отсчётом от 0, каждый отрезок 5 символов), \"tour\" (например \"1-3-2-4-1\",\n"
    "или null, если допустимый маршрут не найден), \"cost\" (или null),\n"
    "\"optimal\", \"steps\" (номер последнего шага, \"Шаг № k\") и \"nodes\" (записи\n"
    "узлов дерева по порядку: bound, row, col, level, isRight, included). Когда\n"
    "маршрут заведомо оптимален, \"optimalTours\" перечисляет маршруты его\n"
    "стоимости, как журнал, не больше 24: сначала ответ, затем остальные в\n"
    "порядке их городов.\n"
    "\n"
    "С --continue итерации продолжаются до доказанного оптимума (или до\n"
    "доказательства, что допустимого маршрута нет) и дописываются в журнал под\n"
    "первым выводом; ничего не дописывается, если первый спуск доказал свой\n"
    "маршрут. Тогда \"tour\", \"cost\" и \"optimal\" в JSON дают окончательный ответ,\n"
    "\"steps\" — номер последнего шага, как его считает --step (на один больше\n"
    "номера последней таблицы, если продолжение не написало таблицы),\n"
    "\"firstDescent\" хранит {\"tour\", \"cost\", \"optimal\"} первого спуска,\n"
    "\"branches\" — число рассмотренных ветвей, а \"tree\" — каждый узел всего\n"
    "поиска (id, parent или null, row, col, included, bound, status: followed,\n"
    "record, cut, dead или open). Когда другие маршруты стоят столько же,\n"
    "сколько оптимальный, журнал называет их все после окончательного вывода\n"
    "(после первого спуска, доказавшего свой маршрут, дописывается только это).\n"
    "--tree-svg и --tree-png пишут всё дерево поиска так, как его сохраняет окно\n"
    "программы \"Дерево поиска\" (до продолжения — дерево первого спуска с\n"
    "открытыми отвергнутыми ветвями).\n"
    "\n"
    "С --explain журнал подробный, как программа пишет его при включённом\n"
    "\"Подробный журнал\": строки и столбцы таблиц пронумерованы, а после каждой\n"
    "таблицы шага идут константы строк и столбцов, которые её привели, их сумма\n"
    "и граница H, оценка каждого нуля как минимум строки + минимум столбца,\n"
    "выбранная клетка, границы её исключения и включения и то, какая из двух\n"
    "ветвей выбрана и почему. RTF и печатные страницы несут его тоже. JSON\n"
    "тогда содержит \"arithmetic\": по объекту на таблицу шага до показанного\n"
    "шага, в порядке журнала, {\"step\", \"rowConstants\", \"columnConstants\" (по\n"
    "одной на строку или столбец, null для вычеркнутых), \"bound\", \"penalties\"\n"
    "([{\"row\", \"col\", \"value\"}] для каждого нуля; value — число или \"inf\"),\n"
    "\"cell\" ({\"row\", \"col\"}), \"excludeBound\", \"includeBound\", \"decision\"\n"
    "(\"include\" или \"exclude\")}, строки и столбцы считаются с 1; у таблицы без\n"
    "нуля клетка, границы и решение — null.\n"
    "\n"
    "Три соглашения в книгах различаются; по умолчанию действуют правила\n"
    "программы. С --forced-zero infinite нуль, единственная допустимая клетка\n"
    "своей строки или столбца, получает бесконечную оценку, как в методе Литла\n"
    "(его исключение не оставляет маршрута), и ветвление идёт по нему сразу; по\n"
    "умолчанию такая строка или столбец дают 0. С --tie exclude при равных\n"
    "границах двух ветвей выбирается исключение; по умолчанию включение.\n"
    "Продолжение следует тем же соглашениям. Бесконечная оценка или граница\n"
    "пишется \"∞\" в журнале и на картинках и \"inf\" в JSON. По умолчанию (--order\n"
    "descent) продолжение заканчивает каждый начатый спуск, прежде чем взять\n"
    "открытую ветвь с наименьшей границей; с --order best-first оно оставляет\n"
    "спуск, как только у открытой ветви граница меньше, чем у ветви, по которой\n"
    "он пошёл бы (не тупиковой и не отсечённой): обе ветви этого шага остаются\n"
    "открытыми, строка журнала говорит об этом, и берётся открытая ветвь с\n"
    "наименьшей границей. Первый спуск одинаков при любом порядке.\n"
    "\n"
    "С --step K журнал, \"log\", \"bold\" и \"nodes\" в JSON и файлы RTF, BMP и PDF\n"
    "показывают решение таким, каким оно было после шага K: 0 — заголовок с\n"
    "таблицей шага 0 и корнем, шаг k заканчивается таблицей \"Шаг № k\" и тем,\n"
    "что спуск нарисовал после неё, а последний шаг — всё решение с выводом.\n"
    "С --continue K продолжает счёт по таблицам продолжения; каждая начинается\n"
    "строкой своей ветви, если она в ветви первая, а продолжение без таблиц —\n"
    "один шаг. JSON тогда содержит также \"step\" (K) и \"lastStep\" (последнее K,\n"
    "равное \"steps\").\n"
    "\n"
    "С --class ЧИСЛО --out ПАПКА задание не читается: набор из ЧИСЛА вариантов\n"
    "(от 1 до 200) составляется и пишется в ПАПКУ, которая создаётся, если её\n"
    "нет; папка, в которой уже есть файлы, отвергается без --overwrite (с ним\n"
    "файлы набора заменяются, а прочие остаются). Варианты нумеруются с --first,\n"
    "в них --cities городов, стоимости от --min до --max и доля --forbidden\n"
    "запрещённых переходов; задачи без допустимого маршрута составляются заново.\n"
    "--only-proved оставляет только задачи, первый спуск которых доказывает\n"
    "оптимальность своего маршрута, --only-continued — только те, которым нужны\n"
    "продолженные итерации. Одинаковые --seed и параметры дают одинаковый набор,\n"
    "байт в байт, на любой машине; без --seed начальное число берётся случайно.\n"
    "В папку пишутся Задание_NNN.vtq для каждого варианта (файлы заданий,\n"
    "которые программа загружает), Условия.pdf (условия задач, по два на\n"
    "страницу), Ответы.pdf (таблица ответов, затем весь журнал каждого варианта,\n"
    "продолженный до доказанного оптимума, рядом с его деревом, и всё дерево\n"
    "поиска каждого варианта, которому понадобились продолженные итерации) и\n"
    "Ответы.json ({\"seed\", \"parameters\", \"rules\", \"variants\": [{\"variant\",\n"
    "\"file\", \"tour\", \"cost\", \"provedByDescent\", \"steps\"}]}). Ответы следуют\n"
    "--forced-zero, --tie и --order, названным под заголовком ответов и в\n"
    "\"rules\" JSON: {\"forcedZero\", \"tie\", \"order\"}, словами параметров. Каждый\n"
    "файл пишется целиком или никак, и ничего не пишется, если набор не удаётся\n"
    "составить. Вывод: по строке на вариант: его номер, файл задания,\n"
    "оптимальный маршрут, его стоимость и \"proved\" или \"continued\"; на\n"
    "терминале стандартный вывод ошибок показывает ход работы.\n"
    "\n"
    "С --lang ru или en программа говорит по-русски или по-английски; без него —\n"
    "на языке рабочего стола (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).\n"
    "\n"
    "Код возврата: 0, если задача решена (также когда допустимого маршрута нет)\n"
    "или набор записан, 1, если случилось переполнение или стандартный вывод не\n"
    "удалось записать, 2 при неверных данных, неверных параметрах или файле,\n"
    "который не удалось прочитать или записать. Ошибка печатает одну строку в\n"
    "стандартный вывод ошибок и ничего в стандартный вывод (когда отказывает сам\n"
    "стандартный вывод, часть вывода может в него попасть).");
// clang-format on

// The options of a single task, refused with a class set.
struct TaskOptions
{
    // No default value, so readOptions can tell an absent --variant from any number given.
    QCommandLineOption variant{
        QStringLiteral("variant"),
        Cli::tr("Номер задания в заголовках, от 1 до 999 (по умолчанию — из файла задания или 1)."),
        QStringLiteral("N")};
    QCommandLineOption json{QStringLiteral("json"), Cli::tr("Напечатать один объект JSON.")};
    // Each file option takes a value, so the parser demands text after it. An explicitly empty
    // value such as --save-task= still passes the parser and is refused in checkFiles.
    QCommandLineOption saveTask{QStringLiteral("save-task"),
                                Cli::tr("Записать также задание в OUT файлом задания."),
                                QStringLiteral("OUT")};
    QCommandLineOption rtf{QStringLiteral("rtf"), Cli::tr("Записать также журнал в FILE в формате RTF."),
                           QStringLiteral("FILE")};
    QCommandLineOption bmp{QStringLiteral("bmp"),
                           Cli::tr("Записать также дерево поиска в FILE картинкой BMP."),
                           QStringLiteral("FILE")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           Cli::tr("Записать также печатные страницы в FILE файлом PDF A4."),
                           QStringLiteral("FILE")};
    QCommandLineOption continueSearch{
        QStringLiteral("continue"),
        Cli::tr("Продолжить итерации до доказанного оптимума и дописать их в журнал.")};
    QCommandLineOption treeSvg{QStringLiteral("tree-svg"),
                               Cli::tr("Записать также всё дерево поиска в FILE в формате SVG."),
                               QStringLiteral("FILE")};
    QCommandLineOption treePng{QStringLiteral("tree-png"),
                               Cli::tr("Записать также всё дерево поиска в FILE в формате PNG."),
                               QStringLiteral("FILE")};
    // Any 32-bit integer is accepted by stepOption, negatives included; no range is applied in
    // this file.
    QCommandLineOption step{
        QStringLiteral("step"),
        Cli::tr(
            "Показать решение таким, каким оно было после шага K (0 — заголовок; последний — всё решение)."),
        QStringLiteral("K")};
    QCommandLineOption explain{
        QStringLiteral("explain"),
        Cli::tr("Написать подробный журнал: пронумерованные таблицы и вычисления каждого шага.")};

    // In the order the help lists them and a class set refuses them.
    [[nodiscard]] std::array<const QCommandLineOption *, 11> all() const
    {
        // Returns pointers, not copies, so addTo can recognise &variant by its address and skip
        // it. The order here is also the order in which a class-set run names the first task
        // option it refuses.
        return {&variant,        &json,    &saveTask, &rtf,  &bmp,    &pdf,
                &continueSearch, &treeSvg, &treePng,  &step, &explain};
    }
};

// The options of a class set (--class), refused in a single task's run and
// the other way round.
struct ClassSetOptions
{
    // The user-facing name is "class" although the field is count. namesGiven reports
    // names().front(), so refusals say --class.
    QCommandLineOption count{QStringLiteral("class"),
                             Cli::tr("Записать набор для класса из COUNT вариантов (от 1 до 200) в --out."),
                             QStringLiteral("COUNT")};
    QCommandLineOption out{QStringLiteral("out"), Cli::tr("Папка набора (создаётся, если её нет)."),
                           QStringLiteral("FOLDER")};
    // first, cities, min, max and forbidden carry default texts, so parser.value gives that
    // default when they are absent, and readOptions reads them without valueIfSet.
    QCommandLineOption first{QStringLiteral("first"),
                             Cli::tr("Номер первого варианта набора (по умолчанию 1)."), QStringLiteral("N"),
                             QStringLiteral("1")};
    QCommandLineOption cities{QStringLiteral("cities"),
                              Cli::tr("Число городов в задачах набора, от 3 до 10 (по умолчанию 5)."),
                              QStringLiteral("N"), QStringLiteral("5")};
    // The help text and the default value both come from a default-made Settings, so the two
    // always show the same number.
    QCommandLineOption min{QStringLiteral("min"),
                           Cli::tr("Наименьшая стоимость в задачах набора, от 0 до 9999 (по умолчанию %1).")
                               .arg(Settings{}.RandMin),
                           QStringLiteral("A"), QString::number(Settings{}.RandMin)};
    QCommandLineOption max{QStringLiteral("max"),
                           Cli::tr("Наибольшая стоимость в задачах набора, от 0 до 9999 (по умолчанию %1).")
                               .arg(Settings{}.RandMax),
                           QStringLiteral("B"), QString::number(Settings{}.RandMax)};
    QCommandLineOption forbidden{
        QStringLiteral("forbidden"),
        Cli::tr("Доля запрещённых переходов в каждой задаче, от 0 до 0.5 (по умолчанию 0)."),
        QStringLiteral("SHARE"), QStringLiteral("0")};
    // No default value: seedOption must see an absent --seed in order to draw a random one.
    QCommandLineOption seed{
        QStringLiteral("seed"),
        Cli::tr("Начальное число составления набора, от 0 до 18446744073709551615 (по умолчанию случайное)."),
        QStringLiteral("S")};
    QCommandLineOption onlyProved{
        QStringLiteral("only-proved"),
        Cli::tr("Только задачи, первый спуск которых доказывает оптимальность своего маршрута.")};
    QCommandLineOption onlyContinued{
        QStringLiteral("only-continued"),
        Cli::tr("Только задачи, оптимум которых требует продолженных итераций.")};
    QCommandLineOption overwrite{QStringLiteral("overwrite"),
                                 Cli::tr("Записать набор в папку, в которой уже есть файлы.")};

    [[nodiscard]] QList<QCommandLineOption> all() const
    {
        // Returns copies because parser.addOptions takes a list of options. readOptions turns such
        // a list back into pointers for namesGiven.
        return {count, out, first, cities, min, max, forbidden, seed, onlyProved, onlyContinued, overwrite};
    }
};

// The conventions a teacher chooses, for one task and a class set alike.
struct RuleOptions
{
    // None of the three has a default value. conventions falls back to a default-made BranchRules
    // for any that is not given.
    QCommandLineOption forcedZero{QStringLiteral("forced-zero"),
                                  Cli::tr("Оценка нуля, единственной допустимой клетки своей строки или "
                                          "столбца: zero (по умолчанию) или infinite."),
                                  QStringLiteral("RULE")};
    QCommandLineOption tie{
        QStringLiteral("tie"),
        Cli::tr("Ветвь, выбираемая при равных границах: include (по умолчанию) или exclude."),
        QStringLiteral("RULE")};
    QCommandLineOption order{QStringLiteral("order"),
                             Cli::tr("Порядок, в котором продолженный поиск берёт ветви: descent (по "
                                     "умолчанию; каждый спуск заканчивается) или best-first."),
                             QStringLiteral("ORDER")};

    // These are in neither the task list nor the class-set list, so both kinds of run accept them.
    // The same holds for --decimal-separator and --lang.
    [[nodiscard]] QList<QCommandLineOption> all() const { return {forcedZero, tie, order}; }
};

// Every option, declared once for the parser and the reading of it.
struct DeclaredOptions
{
    // No default value: checkRunSettings uses the system locale's decimal point when this is
    // absent.
    QCommandLineOption separator{
        QStringLiteral("decimal-separator"),
        Cli::tr("Десятичный разделитель чисел журнала, . или , (по умолчанию — по языку пользователя)."),
        QStringLiteral("C")};
    QCommandLineOption lang{QStringLiteral("lang"),
                            Cli::tr("Язык вывода: ru или en (по умолчанию — язык рабочего стола)."),
                            QStringLiteral("LANG")};
    TaskOptions task;
    RuleOptions rules;
    ClassSetOptions classSet;

    void addTo(QCommandLineParser &parser) const
    {
        const auto add = [&parser](const QCommandLineOption &option) { parser.addOption(option); };
        // The help lists options in the order they are added. --variant goes first, ahead of the
        // two general options, and the loop below skips it by address so that it is added only
        // once.
        add(task.variant);
        add(separator);
        add(lang);
        for (const QCommandLineOption *option : task.all())
            if (option != &task.variant)
                add(*option);
        // Rule options come before the class-set ones, after every task option.
        parser.addOptions(rules.all());
        parser.addOptions(classSet.all());
    }
};

// An empty optional stands for an option not given. An option given with an empty value therefore
// stays distinguishable and can be refused.
std::optional<QString> valueIfSet(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    return parser.isSet(option) ? std::optional<QString>(parser.value(option)) : std::nullopt;
}

// Returns the first name of each option the user actually typed, in list order; the checks report
// only the first of these. The auto parameter lets it take both TaskOptions' array and the vector
// of pointers built in readOptions.
QStringList namesGiven(const QCommandLineParser &parser, const auto &options)
{
    QStringList names;
    for (const QCommandLineOption *option : options)
        if (parser.isSet(*option))
            names << option->names().front();
    return names;
}

// Only copies strings and flags, checking nothing. A bad number or a clash between options
// surfaces later, in the check functions.
Options readOptions(const QCommandLineParser &parser, const DeclaredOptions &declared)
{
    const TaskOptions &task = declared.task;
    const ClassSetOptions &set = declared.classSet;
    Options options;
    options.decimalSeparator = valueIfSet(parser, declared.separator);
    options.language = valueIfSet(parser, declared.lang);
    options.forcedZero = valueIfSet(parser, declared.rules.forcedZero);
    options.tie = valueIfSet(parser, declared.rules.tie);
    options.order = valueIfSet(parser, declared.rules.order);
    options.positional = parser.positionalArguments();
    options.variant = valueIfSet(parser, task.variant);
    options.step = valueIfSet(parser, task.step);
    options.json = parser.isSet(task.json);
    options.continueSearch = parser.isSet(task.continueSearch);
    options.explain = parser.isSet(task.explain);
    // Brace initialization fills OutputFiles' members in their declared order, so this list must
    // keep that order.
    options.files = {valueIfSet(parser, task.saveTask), valueIfSet(parser, task.treeSvg),
                     valueIfSet(parser, task.treePng),  valueIfSet(parser, task.rtf),
                     valueIfSet(parser, task.bmp),      valueIfSet(parser, task.pdf)};
    options.classCount = valueIfSet(parser, set.count);
    options.out = valueIfSet(parser, set.out);
    // parser.value returns the declared default when the option is absent, so these hold text even
    // when the user gave none.
    options.first = parser.value(set.first);
    options.cities = parser.value(set.cities);
    options.min = parser.value(set.min);
    options.max = parser.value(set.max);
    options.forbidden = parser.value(set.forbidden);
    options.seed = valueIfSet(parser, set.seed);
    options.onlyProved = parser.isSet(set.onlyProved);
    options.onlyContinued = parser.isSet(set.onlyContinued);
    options.overwrite = parser.isSet(set.overwrite);
    options.taskOptionsGiven = namesGiven(parser, task.all());
    // The list is kept in a named local because setPointers points into it. Pointers into a
    // temporary list would dangle once the statement ended.
    const QList<QCommandLineOption> setOptions = set.all();
    std::vector<const QCommandLineOption *> setPointers;
    for (const QCommandLineOption &option : setOptions)
        setPointers.push_back(&option);
    // isSet reports only options typed on the command line, not ones filled from a default. The
    // defaults of --first, --cities and the rest therefore never make a task run refuse.
    options.classSetOptionsGiven = namesGiven(parser, setPointers);
    return options;
}

// The rule an option names, its default when it is not given; none, with
// the message written, for a word that names no rule.
template<typename Rule>
std::optional<Rule> ruleOption(const std::optional<QString> &value, const char *name, Rule fallback,
                               std::optional<Rule> (*parse)(std::string_view), const char *words)
{
    // An absent option takes the convention's default, not an error.
    if (!value)
        return fallback;
    const std::optional<Rule> rule = parse(value->toStdString());
    // The refusal names the option, the word given and the accepted words translated in the "Cli"
    // context. For example, --tie maybe yields a line naming --tie, 'maybe', include and exclude.
    if (!rule)
        fail(Cli::tr("--%1: '%2' — не %3").arg(QLatin1String(name), *value, Cli::tr(words)));
    return rule;
}

std::optional<BranchRules> conventions(const Options &options)
{
    // The defaults are those of a default-made BranchRules. The three words are checked in order,
    // forced-zero then tie then order, and the first bad one stops the check, so at most one line
    // is written.
    const BranchRules defaults;
    const auto forcedZero = ruleOption(options.forcedZero, "forced-zero", defaults.forcedZero,
                                       ParseForcedZero, QT_TRANSLATE_NOOP("Cli", "zero или infinite"));
    if (!forcedZero)
        return std::nullopt;
    const auto tie = ruleOption(options.tie, "tie", defaults.tie, ParseTieRule,
                                QT_TRANSLATE_NOOP("Cli", "include или exclude"));
    if (!tie)
        return std::nullopt;
    const auto order = ruleOption(options.order, "order", defaults.order, ParseSearchOrder,
                                  QT_TRANSLATE_NOOP("Cli", "descent или best-first"));
    if (!order)
        return std::nullopt;
    return BranchRules{*forcedZero, *tie, *order};
}

std::optional<int> integerOption(const QString &text, const char *name)
{
    // Only the int32 alternative of ParseInteger's result is accepted; no range is checked here,
    // so --cities 99 passes this step as 99.
    const auto value = ParseInteger(text.toStdString());
    if (!std::holds_alternative<std::int32_t>(value)) {
        fail(Cli::tr("--%1: '%2' — не целое число").arg(QLatin1String(name), text));
        return std::nullopt;
    }
    return std::get<std::int32_t>(value);
}

// The file a name reaches: from the current folder, with "." and "..", and
// the symbolic links of the part that exists, resolved (the writer writes
// through a link). Hard links are left apart: a file written atomically
// replaces its own name only.
std::filesystem::path reachedFile(const QString &name)
{
    // QFile::encodeName gives the bytes the file system would see, so two names are compared as
    // they will actually be opened.
    const std::filesystem::path path(QFile::encodeName(name).toStdString());
    std::error_code failed;
    // If the current folder cannot be read, the relative path is only normalised, and two
    // spellings of one file may then go unnoticed.
    const std::filesystem::path whole = std::filesystem::absolute(path, failed);
    if (failed)
        return path.lexically_normal();
    // weakly_canonical resolves dots and links in the existing part of the path and normalises the
    // rest. Thus "out" and "./out" in the current folder reach one path, and a link to the task
    // file reaches the task file.
    if (std::filesystem::path reached = std::filesystem::weakly_canonical(whole, failed); !failed)
        return reached;
    return whole.lexically_normal();
}

// Two outputs on one file would leave only the last one written, and an
// output on the task file would replace the task: either is refused before
// anything is written.
std::optional<QString> sameFileTwice(const std::vector<NamedFile> &files)
{
    std::vector<std::filesystem::path> reached;
    for (const NamedFile &file : files) {
        const std::filesystem::path here = reachedFile(file.name);
        // files and reached share indices, because each file is pushed right after its check. The
        // message therefore names the earlier option first, then the later one, then the later
        // name as written.
        for (std::size_t k = 0; k < reached.size(); ++k)
            if (reached[k] == here)
                return Cli::tr("%1 и %2 называют один и тот же файл '%3'")
                    .arg(files[k].by, file.by, file.name);
        reached.push_back(here);
    }
    return std::nullopt;
}

// The files of a task's run: each named, none twice, none the task itself.
bool checkFiles(const TaskRun &run)
{
    // The first empty name is reported, in the order given() returns them: --save-task,
    // --tree-svg, --tree-png, --rtf, --bmp, --pdf.
    const std::vector<NamedFile> outputs = run.files.given();
    for (const NamedFile &file : outputs) {
        if (file.name.isEmpty()) {
            fail(Cli::tr("%1: пустое имя файла").arg(file.by));
            return false;
        }
    }
    return true;
}

bool checkSameFiles(const TaskRun &run)
{
    std::vector<NamedFile> files;
    // Standard input names no file, so "-" is left out. The task goes first, so any clash with it
    // is reported with the task's label named first.
    if (run.task != QLatin1String("-"))
        files.push_back({Cli::tr("ЗАДАНИЕ"), run.task});
    for (const NamedFile &file : run.files.given())
        files.push_back(file);
    if (const auto error = sameFileTwice(files)) {
        fail(*error);
        return false;
    }
    return true;
}

std::optional<std::uint32_t> variantOption(const QString &text)
{
    const auto variant = ParseInteger(text.toStdString());
    // Range 1 to 999 inclusive: 0, 1000 and any non-integer are refused with the same message.
    if (!std::holds_alternative<std::int32_t>(variant) || std::get<std::int32_t>(variant) < 1
        || std::get<std::int32_t>(variant) > 999) {
        fail(Cli::tr("--variant: '%1' — не номер задания от 1 до 999").arg(text));
        return std::nullopt;
    }
    // The value lies within 1 to 999 here, so the cast to unsigned keeps it unchanged.
    return static_cast<std::uint32_t>(std::get<std::int32_t>(variant));
}

std::optional<int> stepOption(const QString &text)
{
    const auto step = ParseInteger(text.toStdString());
    if (!std::holds_alternative<std::int32_t>(step)) {
        fail(Cli::tr("--step: '%1' — не номер шага").arg(text));
        return std::nullopt;
    }
    return std::get<std::int32_t>(step);
}

std::optional<std::uint64_t> seedOption(const std::optional<QString> &text)
{
    if (!text) {
        // The seed drawn is kept in the answers' JSON, so the set can be made again.
        std::random_device device;
        // Two 32-bit draws make the 64 bits: the first fills the high half and the second the low
        // half. Widening to std::uint64_t before the shift keeps the high draw from being shifted
        // out.
        return (std::uint64_t{device()} << 32) | device();
    }
    // A given seed is parsed from its decimal text, and anything ParseClassSetSeed refuses is
    // reported with the full range.
    const std::optional<std::uint64_t> seed = ParseClassSetSeed(text->toStdString());
    if (!seed)
        fail(Cli::tr("--seed: '%1' — не число от 0 до 18446744073709551615").arg(*text));
    return seed;
}

// The set's numbers as given, each a whole number, and its share a number.
std::optional<ClassSetParameters> classSetNumbers(const Options &options)
{
    ClassSetParameters parameters;
    // Dereferences options.classCount, so this must be called only when --class was given. Each
    // entry pairs an option's text and name, used for the message, with the field it fills.
    const std::array<std::tuple<const QString *, const char *, int *>, 5> numbers{
        {{&*options.classCount, "class", &parameters.count},
         {&options.first, "first", &parameters.firstVariant},
         {&options.cities, "cities", &parameters.cities},
         {&options.min, "min", &parameters.costMin},
         {&options.max, "max", &parameters.costMax}}};
    // Stops at the first text that is not an integer. Fields already filled are discarded along
    // with parameters.
    for (const auto &[text, name, number] : numbers) {
        const auto value = integerOption(*text, name);
        if (!value)
            return std::nullopt;
        *number = *value;
    }
    // The share is always parsed with a point as separator, whatever --decimal-separator or the
    // locale says. Its 0 to 0.5 range is not checked here.
    const auto share = ParseNumber(options.forbidden.toStdString(), NumberFormat{"."});
    if (!std::holds_alternative<double>(share)) {
        fail(Cli::tr("--forbidden: '%1' — не число").arg(options.forbidden));
        return std::nullopt;
    }
    parameters.forbiddenShare = std::get<double>(share);
    return parameters;
}

} // namespace

std::vector<NamedFile> OutputFiles::given() const
{
    // The fixed order of this list sets both the order in which empty names are reported and which
    // option is named first in a clash.
    const std::array<std::pair<const char *, const std::optional<QString> *>, 6> files{
        {{"--save-task", &saveTask},
         {"--tree-svg", &treeSvg},
         {"--tree-png", &treePng},
         {"--rtf", &rtf},
         {"--bmp", &bmp},
         {"--pdf", &pdf}}};
    std::vector<NamedFile> result;
    for (const auto &[by, name] : files)
        if (*name)
            result.push_back({QLatin1String(by), **name});
    return result;
}

// Returns an exit status instead of Options when the run ends here: ExitBadInput for a parse
// error, or finishOutput's status after --help or --version.
Result<Options, int> readCommandLine()
{
    QCommandLineParser parser;
    // HelpText was only marked for translation, so Cli::tr translates it here, at run time, in the
    // "Cli" context.
    parser.setApplicationDescription(Cli::tr(HelpText));
    parser.addHelpOption();
    parser.addVersionOption();
    const DeclaredOptions declared;
    declared.addTo(parser);
    parser.addPositionalArgument(Cli::tr("ЗАДАНИЕ"), Cli::tr("Файл задания или - для стандартного ввода."));
    // parse, unlike process, neither prints nor exits. The error therefore reaches fail() as one
    // line, and the status is ExitBadInput. QCoreApplication::arguments requires the application
    // object to exist already.
    if (!parser.parse(QCoreApplication::arguments())) {
        fail(parser.errorText());
        return ExitBadInput;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // helpText includes the long translated description. It is converted to the local 8-bit
        // encoding and written through writeOut, so a failed write still shows in the exit status.
        const QByteArray help = parser.helpText().toLocal8Bit();
        writeOut(std::string_view(help.constData(), static_cast<std::size_t>(help.size())));
        return finishOutput();
    }
    if (parser.isSet(QStringLiteral("version"))) {
        writeOut(std::string("vetrama-solve ") + ProgramVersion + "\n");
        return finishOutput();
    }
    return readOptions(parser, declared);
}

std::optional<RunSettings> checkRunSettings(const Options &options)
{
    // The default separator is the system locale's decimal point, for example a comma in a Russian
    // locale.
    NumberFormat format{QLocale::system().decimalPoint().toStdString()};
    if (const auto &separator = options.decimalSeparator) {
        // The separators the program's editor reads; any other character
        // would make numbers such as 10e75 out of 10.75.
        if (*separator != QLatin1String(".") && *separator != QLatin1String(",")) {
            fail(Cli::tr("--decimal-separator: '%1' — не . и не ,").arg(*separator));
            return std::nullopt;
        }
        format.decimalSeparator = separator->toStdString();
    }
    // Only ru and en are accepted; an absent --lang passes.
    if (const auto &language = options.language;
        language && *language != QLatin1String("ru") && *language != QLatin1String("en")) {
        fail(Cli::tr("--%1: '%2' — не %3").arg(QStringLiteral("lang"), *language, Cli::tr("ru или en")));
        return std::nullopt;
    }
    // The defaults are the program's own rules.
    const std::optional<BranchRules> rules = conventions(options);
    // The rule conventions are checked last, so a bad separator or language is reported before any
    // rule word.
    if (!rules)
        return std::nullopt;
    return RunSettings{format, *rules};
}

std::optional<TaskRun> checkTaskRun(const Options &options)
{
    // A task run refuses any class-set option the user typed, naming only the first one.
    if (!options.classSetOptionsGiven.isEmpty()) {
        fail(Cli::tr("--%1: только с --class").arg(options.classSetOptionsGiven.front()));
        return std::nullopt;
    }
    TaskRun run;
    run.files = options.files;
    // Empty file names are checked before the argument count, so an empty name is reported even
    // when ЗАДАНИЕ is missing.
    if (!checkFiles(run))
        return std::nullopt;
    // Exactly one positional argument is required; none and two are refused alike.
    if (options.positional.size() != 1) {
        fail(Cli::tr("нужен один аргумент ЗАДАНИЕ; см. --help"));
        return std::nullopt;
    }
    run.task = options.positional.front();
    // Must follow setting run.task, because the task file is one of the names compared.
    if (!checkSameFiles(run))
        return std::nullopt;
    // An absent --variant leaves run.variant empty and an absent --step leaves run.step empty;
    // only a given value is checked.
    if (options.variant) {
        run.variant = variantOption(*options.variant);
        if (!run.variant)
            return std::nullopt;
    }
    if (options.step) {
        run.step = stepOption(*options.step);
        if (!run.step)
            return std::nullopt;
    }
    run.json = options.json;
    run.continueSearch = options.continueSearch;
    run.explain = options.explain;
    return run;
}

bool checkClassSetAlone(const Options &options)
{
    // Mirrors checkTaskRun's first test: a class-set run refuses any typed task option, and also
    // any positional argument.
    if (!options.taskOptionsGiven.isEmpty()) {
        fail(Cli::tr("--%1: не с --class").arg(options.taskOptionsGiven.front()));
        return false;
    }
    if (!options.positional.isEmpty()) {
        fail(Cli::tr("--class не принимает аргумента ЗАДАНИЕ; см. --help"));
        return false;
    }
    return true;
}

std::optional<ClassSetRun> checkClassSetRun(const Options &options, const BranchRules &rules)
{
    // A missing --out and an empty --out are told apart, each with its own message.
    if (!options.out) {
        fail(Cli::tr("--class: нет папки; укажите её в --out"));
        return std::nullopt;
    }
    if (options.out->isEmpty()) {
        fail(Cli::tr("--out: пустое имя папки"));
        return std::nullopt;
    }
    // The two filters exclude each other, so giving both is refused before any number is read.
    if (options.onlyProved && options.onlyContinued) {
        fail(Cli::tr("--only-proved и --only-continued исключают друг друга"));
        return std::nullopt;
    }
    // The numbers are parsed before the seed, so a random seed is drawn only after every number
    // has passed.
    const std::optional<ClassSetParameters> numbers = classSetNumbers(options);
    if (!numbers)
        return std::nullopt;
    ClassSetRun run{*numbers, *options.out, options.overwrite};
    const std::optional<std::uint64_t> seed = seedOption(options.seed);
    if (!seed)
        return std::nullopt;
    run.parameters.seed = *seed;
    // With neither flag every variant is kept; at most one flag can be set here, because of the
    // check above.
    run.parameters.filter = options.onlyProved      ? ClassSetFilter::ProvedByDescent
                            : options.onlyContinued ? ClassSetFilter::NeedsContinuation
                                                    : ClassSetFilter::All;
    // The conventions travel with the parameters, so the set's answers follow the same
    // --forced-zero, --tie and --order.
    run.parameters.rules = rules;
    return run;
}

} // namespace vetrama::cli
