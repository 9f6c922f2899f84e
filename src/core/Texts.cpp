/*
 * Holds every text the core writes for a reader. Sources is a compile-time array of the Russian
 * source strings, indexed by TextId, so its entries must follow the enum's order exactly. A
 * mutable table is copied from Sources the first time it is used. SetText replaces entries in that
 * table, Text reads them, and the Text overload with arguments hands the current entry to
 * FillText, which substitutes the numbered placeholders. The source strings themselves never
 * change, and compile-time checks tie some of them to constants declared in other headers.
 */
#include "Texts.h"

#include "PrintLayout.h"
#include "Search.h"
#include "SolutionLog.h"
#include "Solver.h"

#include <array>
#include <vector>

namespace vetrama {

namespace {

// The Russian texts in TextId's order. Core knows no Qt: the marker is the
// one Qt's lupdate reads the translatable texts by, and stands for the text.
#define QT_TRANSLATE_NOOP(context, text) text
// clang-format off
constexpr std::array<const char *, TextCount> Sources{
    QT_TRANSLATE_NOOP("CoreText", " Задание № %1"),
    QT_TRANSLATE_NOOP("CoreText", " Условие: "),
    QT_TRANSLATE_NOOP("CoreText", " Решение задания № %1"),
    QT_TRANSLATE_NOOP("CoreText", " Шаг № "),
    QT_TRANSLATE_NOOP("CoreText", "Альтернативные пути решения:"),
    QT_TRANSLATE_NOOP("CoreText", " Оптимальный путь: "),
    QT_TRANSLATE_NOOP("CoreText", " Найденный путь: "),
    QT_TRANSLATE_NOOP("CoreText", " Стоимость - %1 единиц"),
    QT_TRANSLATE_NOOP("CoreText", " Стоимость подсчитана по маршруту из стоимостей задания и меньше границы ветви (%1): маршрут замкнут переходом %2, который был исключён при спуске."),
    QT_TRANSLATE_NOOP("CoreText", " Стоимости задания так велики, что сравнение маршрутов верно лишь с точностью до 15 значащих цифр."),
    QT_TRANSLATE_NOOP("CoreText", " ВНИМАНИЕ!!!"),
    QT_TRANSLATE_NOOP("CoreText", " Найденное решение является рекордом, но может оказаться не оптимальным."),
    QT_TRANSLATE_NOOP("CoreText", " Для получения оптимального решения или проверки на оптимальность данного требуется продолжить итерации."),
    QT_TRANSLATE_NOOP("CoreText", " Допустимый маршрут не найден."),
    QT_TRANSLATE_NOOP("CoreText", " В матрице не осталось разрешённых переходов."),
    QT_TRANSLATE_NOOP("CoreText", " Путь %1 проходит через запрещённый переход %2."),
    QT_TRANSLATE_NOOP("CoreText", " Допустимый маршрут может найтись в ветвях, оставленных при спуске."),
    QT_TRANSLATE_NOOP("CoreText", " Чтобы найти оптимальный маршрут или убедиться, что его нет, требуется продолжить итерации (Решение > Продолжить итерации, F9)."),
    QT_TRANSLATE_NOOP("CoreText", "  нет"),
    QT_TRANSLATE_NOOP("CoreText", " Константы приведения строк:"),
    QT_TRANSLATE_NOOP("CoreText", " Константы приведения столбцов:"),
    QT_TRANSLATE_NOOP("CoreText", " Сумма констант: %1"),
    QT_TRANSLATE_NOOP("CoreText", "Стоимость включённых рёбер: %1"),
    QT_TRANSLATE_NOOP("CoreText", "Граница H = %1 + %2 = %3"),
    QT_TRANSLATE_NOOP("CoreText", " Оценки нулей (строка + столбец):"),
    QT_TRANSLATE_NOOP("CoreText", "Выбрана клетка %1, оценка %2."),
    QT_TRANSLATE_NOOP("CoreText", "Выбрана клетка %1, оценка %2, первая из равных по строкам."),
    QT_TRANSLATE_NOOP("CoreText", "Исключение %1: %2 + %3 = %4"),
    QT_TRANSLATE_NOOP("CoreText", "Включение %1: %2 + %3 = %4"),
    QT_TRANSLATE_NOOP("CoreText", "(вычеркнуты %1 и %2"),
    QT_TRANSLATE_NOOP("CoreText", "строка %1"),
    QT_TRANSLATE_NOOP("CoreText", "столбец %1"),
    QT_TRANSLATE_NOOP("CoreText", "маршрут замыкает"),
    QT_TRANSLATE_NOOP("CoreText", "запрещён"),
    QT_TRANSLATE_NOOP("CoreText", "запрещены"),
    QT_TRANSLATE_NOOP("CoreText", "Границы ветвей не ниже границы этой ветви: %1."),
    QT_TRANSLATE_NOOP("CoreText", "Ребро %1 последнее: включаем."),
    QT_TRANSLATE_NOOP("CoreText", "Границы равны: при равенстве следуем включению."),
    QT_TRANSLATE_NOOP("CoreText", "Границы равны: при равенстве следуем исключению."),
    QT_TRANSLATE_NOOP("CoreText", "Следуем включению: %1 < %2."),
    QT_TRANSLATE_NOOP("CoreText", "Следуем исключению: %1 < %2."),
    QT_TRANSLATE_NOOP("CoreText", " Нулевых клеток нет."),
    QT_TRANSLATE_NOOP("CoreText", " Продолжение итераций"),
    QT_TRANSLATE_NOOP("CoreText", " Ветвь № 1 (первый спуск): рекорд %1, стоимость %2 единиц."),
    QT_TRANSLATE_NOOP("CoreText", " Ветвь № 1 (первый спуск): допустимый маршрут не найден."),
    QT_TRANSLATE_NOOP("CoreText", " Открытых ветвей: %1."),
    QT_TRANSLATE_NOOP("CoreText", " Ветвь № %1, граница %2."),
    QT_TRANSLATE_NOOP("CoreText", " Включены: %1."),
    QT_TRANSLATE_NOOP("CoreText", " Исключены: %1."),
    QT_TRANSLATE_NOOP("CoreText", " Граница после приведения матрицы ветви: %1."),
    QT_TRANSLATE_NOOP("CoreText", " Тупик: в строке %1 не осталось допустимых переходов."),
    QT_TRANSLATE_NOOP("CoreText", " Тупик: в столбце %1 не осталось допустимых переходов."),
    QT_TRANSLATE_NOOP("CoreText", " Ветвь отсечена: граница %1 не меньше стоимости рекорда %2."),
    QT_TRANSLATE_NOOP("CoreText", " Новый рекорд: %1, стоимость %2 единиц."),
    QT_TRANSLATE_NOOP("CoreText", " Маршрут %1 стоимостью %2 единиц не дешевле рекорда."),
    QT_TRANSLATE_NOOP("CoreText", " Спуск прерван: есть открытая ветвь с меньшей границей H = %1; ветвь с H = %2 остаётся открытой."),
    QT_TRANSLATE_NOOP("CoreText", " Открытых ветвей не осталось."),
    QT_TRANSLATE_NOOP("CoreText", " Остальные открытые ветви (%1) отсечены: их границы не меньше %2."),
    QT_TRANSLATE_NOOP("CoreText", " Допустимого маршрута нет. Рассмотрено ветвей: %1."),
    QT_TRANSLATE_NOOP("CoreText", " Рассмотрено ветвей: %1."),
    QT_TRANSLATE_NOOP("CoreText", " Оптимальных маршрутов: %1."),
    QT_TRANSLATE_NOOP("CoreText", "и ещё таких же маршрутов: %1."),
    QT_TRANSLATE_NOOP("CoreText", "Решение прервано: число шагов превысило предел"),
    QT_TRANSLATE_NOOP("CoreText", "Поиск остановлен: рассмотрено слишком много ветвей"),
    QT_TRANSLATE_NOOP("CoreText", "Переполнение при вычислениях с плавающей точкой"),
    QT_TRANSLATE_NOOP("CoreText", "'%1' не является числом"),
    QT_TRANSLATE_NOOP("CoreText", "'%1' не является целым числом"),
    QT_TRANSLATE_NOOP("CoreText", "'%1' по модулю больше предельной стоимости %2; запрещённый переход записывается как 1%37E38 или больше"),
    QT_TRANSLATE_NOOP("CoreText", "в задании больше %1 строк; в задании от 3 до %1 строк, по одной на город"),
    QT_TRANSLATE_NOOP("CoreText", "в задании строк: %1; в задании от 3 до %2 строк, по одной на город"),
    QT_TRANSLATE_NOOP("CoreText", "в строке %1 чисел: %2; в каждой строке их должно быть %3"),
    QT_TRANSLATE_NOOP("CoreText", "Правила: оценка единственного нуля %1; при равных границах %2; порядок ветвей: %3"),
    QT_TRANSLATE_NOOP("CoreText", "исключать ребро"),
    QT_TRANSLATE_NOOP("CoreText", "включать ребро"),
    QT_TRANSLATE_NOOP("CoreText", "сначала меньшая граница"),
    QT_TRANSLATE_NOOP("CoreText", "закончить спуск"),
    QT_TRANSLATE_NOOP("CoreText", " Фамилия, имя: ______________________________  Класс: ______"),
    QT_TRANSLATE_NOOP("CoreText", "Методом ветвей и границ найдите маршрут коммивояжера наименьшей стоимости: он начинается и заканчивается в городе 1 и проходит через каждый из остальных городов ровно один раз."),
    QT_TRANSLATE_NOOP("CoreText", "из \\ в"),
    QT_TRANSLATE_NOOP("CoreText", " ... — переход запрещён"),
    QT_TRANSLATE_NOOP("CoreText", "Число вариантов должно быть от 1 до %1."),
    QT_TRANSLATE_NOOP("CoreText", "Номер первого варианта должен быть не меньше 1."),
    QT_TRANSLATE_NOOP("CoreText", "Номер последнего варианта не может быть больше %1."),
    QT_TRANSLATE_NOOP("CoreText", "Число городов должно быть от 3 до %1."),
    QT_TRANSLATE_NOOP("CoreText", "Стоимости должны быть целыми числами от 0 до %1."),
    QT_TRANSLATE_NOOP("CoreText", "Наименьшая стоимость больше наибольшей."),
    QT_TRANSLATE_NOOP("CoreText", "Доля запрещённых переходов должна быть от 0 до 0,5."),
    QT_TRANSLATE_NOOP("CoreText", "Не удалось составить %1 вариантов с такими условиями: из %2 случайных задач подошли только %3. Измените условия отбора, долю запрещённых переходов или диапазон стоимостей."),
    QT_TRANSLATE_NOOP("CoreText", "Задание_%1.vtq"),
    QT_TRANSLATE_NOOP("CoreText", " %1 (продолжение)"),
    QT_TRANSLATE_NOOP("CoreText", "стр. %1"),
    QT_TRANSLATE_NOOP("CoreText", " Дерево поиска"),
    QT_TRANSLATE_NOOP("CoreText", "Неверный формат файла!"),
    QT_TRANSLATE_NOOP("CoreText", "файл кончается раньше условия задачи"),
    QT_TRANSLATE_NOOP("CoreText", "Версия файла является более поздней!\rПожалуйста, обновите программу."),
    QT_TRANSLATE_NOOP("CoreText", "Стоимость в ячейке %1 по модулю больше предельной %2. Файл не загружен."),
    QT_TRANSLATE_NOOP("CoreText", "файл или папка не найдены"),
    QT_TRANSLATE_NOOP("CoreText", "недопустимое имя файла"),
    QT_TRANSLATE_NOOP("CoreText", "открыто слишком много файлов"),
    QT_TRANSLATE_NOOP("CoreText", "доступ к файлу запрещён"),
    QT_TRANSLATE_NOOP("CoreText", "на диске нет места"),
    QT_TRANSLATE_NOOP("CoreText", "это не обычный файл"),
    QT_TRANSLATE_NOOP("CoreText", "файл слишком велик"),
    QT_TRANSLATE_NOOP("CoreText", "ошибка ввода-вывода %1"),
};
// clang-format on
#undef QT_TRANSLATE_NOOP

// Being constexpr, this can be used inside static_assert. It turns the stored pointer into a
// string_view so that == compares characters, not addresses.
constexpr std::string_view source(TextId id)
{
    return Sources[static_cast<std::size_t>(id)];
}

// The Russian texts that others compare with keep their names.
static_assert(source(TextId::StepHeading) == StepHeadingPrefix);
// These compare Sources, not the table, so a translation installed with SetText never breaks them.
// Editing one of these texts without its named constant, or the reverse, fails the build instead
// of silently breaking whoever compares against that constant.
static_assert(source(TextId::LogDigits) == LogDigitsLine);
static_assert(source(TextId::SearchTreeHeading) == SearchTreeCaption);
static_assert(source(TextId::StepLimit) == StepLimitMessage);
static_assert(source(TextId::TooManyBranches) == TooManyBranchesMessage);

// The table is a function-local static, so it is filled from Sources on the first call to Text or
// SetText, whichever comes first. It never changes size, so a reference returned by Text stays
// valid. A later SetText of the same id does change what that reference reads.
std::vector<std::string> &table()
{
    static std::vector<std::string> texts(Sources.begin(), Sources.end());
    return texts;
}

} // namespace

// Returns the Russian source text whatever SetText has stored, so the source text stays available
// as the key a translation is found by.
const char *SourceText(TextId id)
{
    return Sources[static_cast<std::size_t>(id)];
}

// The result refers into the shared table instead of being a copy, so it shows any later SetText
// of the same id.
const std::string &Text(TextId id)
{
    return table()[static_cast<std::size_t>(id)];
}

// The pattern is the table's current text, so a translation that reorders %1, %2 gets its
// arguments in its own order.
std::string Text(TextId id, std::initializer_list<std::string_view> arguments)
{
    return FillText(Text(id), arguments);
}

// Only a '%' followed by a digit 1 to 9 that names a given argument is replaced. "%4" with three
// arguments, a '%' at the very end, and "%%" are all copied as they stand. A marker is one digit
// only, so "%10" becomes the first argument followed by "0". With the arguments {"5", "7", "12"},
// the pattern "%1 + %2 = %3" becomes "5 + 7 = 12".
std::string FillText(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // At the end of the pattern next is '\0', which fails the digit test, so a trailing '%' is
        // copied unchanged.
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // When next is below '1', this subtraction wraps around to a huge value, but it is only
        // used after the range test on next has passed.
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            // The loop walks only the pattern, so an argument's own "%1" is copied into text and
            // never replaced.
            text += arguments.begin()[index];
            // Skips the digit that has just been consumed together with the '%'.
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

// Meant to be called at start-up, before anything reads the table. Nothing here stops a call from
// another thread while Text is reading.
void SetText(TextId id, std::string text)
{
    table()[static_cast<std::size_t>(id)] = std::move(text);
}

} // namespace vetrama
