#include "ArithmeticLog.h"

#include <cmath>
#include <vector>

namespace vetrama {

namespace {

// Pieces of text into lines of at most PaneLineWidth characters, a blank
// between two pieces: the first line begins with first, the others with
// two blanks. A piece is never split; one longer than a line stands alone.
void wrap(LogText &log, const std::string &first, const std::vector<std::string> &words)
{
    const std::string indent = "  ";
    std::string line = first;
    bool empty = true;
    for (const std::string &word : words) {
        if (!empty && Utf8Length(line) + 1 + Utf8Length(word) > PaneLineWidth) {
            log.lines.push_back(std::move(line));
            line = indent;
            empty = true;
        }
        if (!empty)
            line += ' ';
        line += word;
        empty = false;
    }
    log.lines.push_back(std::move(line));
}

std::vector<std::string> words(const std::string &text)
{
    std::vector<std::string> result;
    std::string word;
    for (const char c : text) {
        if (c == ' ') {
            if (!word.empty())
                result.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        result.push_back(std::move(word));
    return result;
}

void sentence(LogText &log, const std::string &text)
{
    wrap(log, " ", words(text));
}

// "1: 2, 3: 0" for the rows or columns that have a constant.
void constantsLine(LogText &log, const std::string &heading,
                   const std::array<std::optional<double>, MaxCities + 1> &constants, int n,
                   const NumberFormat &format)
{
    log.lines.push_back(heading);
    std::vector<std::string> items;
    for (int k = 1; k <= n; ++k)
        if (const auto &c = constants[static_cast<std::size_t>(k)])
            items.push_back(std::to_string(k) + ": " + ArithmeticNumber(*c, format));
    if (items.empty()) {
        log.lines.emplace_back("  нет");
        return;
    }
    for (std::size_t k = 0; k + 1 < items.size(); ++k)
        items[k] += ',';
    // Each "row: constant" stays whole on its line.
    wrap(log, "  ", items);
}

void logReduction(LogText &log, const NumberFormat &format, const BranchStep &step)
{
    const ReducedMatrix &reached = step.reached;
    const int n = reached.matrix.CityCount;
    constantsLine(log, " Константы приведения строк:", reached.constants.rows, n, format);
    constantsLine(log, " Константы приведения столбцов:", reached.constants.cols, n, format);
    log.lines.push_back(" Сумма констант: " + ArithmeticNumber(reached.constants.sum, format));
    if (reached.rebuilt)
        sentence(log, "Стоимость включённых рёбер: " + ArithmeticNumber(reached.base, format));
    sentence(log, "Граница H = " + ArithmeticNumber(reached.base, format) + " + "
                      + ArithmeticNumber(reached.constants.sum, format) + " = "
                      + ArithmeticNumber(step.bound, format));
}

void logPenalties(LogText &log, const NumberFormat &format, const BranchStep &step)
{
    log.lines.emplace_back(" Оценки нулей (строка + столбец):");
    for (const ZeroEstimate &zero : step.zeros)
        log.lines.push_back("  " + CellName(zero.row, zero.col) + ": " + ArithmeticNumber(zero.rowMin, format)
                            + " + " + ArithmeticNumber(zero.colMin, format) + " = "
                            + ArithmeticNumber(zero.penalty, format));
    int largest = 0;
    for (const ZeroEstimate &zero : step.zeros)
        largest += zero.penalty == step.cell.MaxPenalty ? 1 : 0;
    const std::string cell = CellName(step.cell.Row, step.cell.Col);
    sentence(log, "Выбрана клетка " + cell + ", оценка " + ArithmeticNumber(step.cell.MaxPenalty, format)
                      + (largest > 1 ? ", первая из равных по строкам." : "."));
}

void logChildren(LogText &log, const NumberFormat &format, const BranchStep &step)
{
    const std::string cell = CellName(step.cell.Row, step.cell.Col);
    const std::string h = ArithmeticNumber(step.bound, format);
    sentence(log, "Исключение " + cell + ": " + h + " + " + ArithmeticNumber(step.cell.MaxPenalty, format)
                      + " = " + ArithmeticNumber(step.excludeSum, format));
    sentence(log, "Включение " + cell + ": " + h + " + " + ArithmeticNumber(step.includeConstants.sum, format)
                      + " = " + ArithmeticNumber(step.includeSum, format));
    // The numbers stay with their words.
    std::vector<std::string> struck{"(вычеркнуты", "строка " + std::to_string(step.cell.Row), "и",
                                    "столбец " + std::to_string(step.cell.Col)};
    // The first descent forbids the move that closes its last chain even
    // when the chain runs through every city: that move closes the tour.
    int freeRows = 0;
    for (int k = 1; k <= step.included.CityCount; ++k)
        freeRows += step.includeConstants.rows[static_cast<std::size_t>(k)] ? 1 : 0;
    if (!step.closing.empty()) {
        struck.back() += freeRows == 1 ? ";" : ",";
        if (freeRows == 1) {
            struck.emplace_back("маршрут");
            struck.emplace_back("замыкает");
        } else {
            struck.emplace_back(step.closing.size() == 1 ? "запрещён" : "запрещены");
        }
        for (std::size_t k = 0; k < step.closing.size(); ++k)
            struck.push_back(CellName(step.closing[k].first, step.closing[k].second)
                             + (k + 1 < step.closing.size() ? "," : ""));
    }
    struck.back() += ')';
    wrap(log, "  ", struck);
    // A continued branch keeps its children's bounds at least at its own.
    if (step.floor && (step.excludeBound > step.excludeSum || step.includeBound > step.includeSum))
        sentence(log,
                 "Границы ветвей не ниже границы этой ветви: " + ArithmeticNumber(*step.floor, format) + ".");

    const double included = step.includeConstants.sum;
    const double excluded = step.cell.MaxPenalty;
    if (step.closesTour) {
        sentence(log, "Ребро " + cell + " последнее: включаем.");
    } else if (!(included < excluded) && !(included > excluded)) {
        sentence(log, std::string("Границы равны: при равенстве следуем ")
                          + (step.include ? "включению." : "исключению."));
    } else if (step.include) {
        sentence(log, "Следуем включению: " + ArithmeticNumber(step.includeSum, format) + " < "
                          + ArithmeticNumber(step.excludeSum, format) + ".");
    } else {
        sentence(log, "Следуем исключению: " + ArithmeticNumber(step.excludeSum, format) + " < "
                          + ArithmeticNumber(step.includeSum, format) + ".");
    }
}

} // namespace

std::string ArithmeticNumber(double value, const NumberFormat &format)
{
    if (IsInfinite(value) || std::isinf(value))
        return value < 0 ? "-∞" : "∞";
    return FormatNumber(value, format);
}

void LogArithmetic(LogText &log, const NumberFormat &format, const BranchStep &step)
{
    logReduction(log, format, step);
    if (step.cell.Row == 0) {
        log.lines.emplace_back(" Нулевых клеток нет.");
    } else {
        logPenalties(log, format, step);
        logChildren(log, format, step);
    }
    log.lines.emplace_back();
}

} // namespace vetrama
