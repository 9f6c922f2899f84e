#include "SearchLog.h"

#include "ArithmeticLog.h"

namespace vetrama {

namespace {

std::string cellList(const std::vector<SearchDecision> &decisions, bool included)
{
    std::string list;
    for (const auto &d : decisions) {
        if (d.included != included)
            continue;
        if (!list.empty())
            list += ',';
        list += CellName(d.row, d.col);
    }
    return list;
}

} // namespace

void LogSearchHeading(LogText &log, const NumberFormat &format, const std::optional<SearchTour> &firstRecord,
                      int openBranches)
{
    log.lines.emplace_back();
    log.lines.push_back(LogRule);
    log.lines.emplace_back(" Продолжение итераций");
    if (firstRecord)
        log.lines.push_back(" Ветвь № 1 (первый спуск): рекорд " + firstRecord->PathText + ", стоимость "
                            + FormatNumber(firstRecord->cost, format) + " единиц.");
    else
        log.lines.emplace_back(" Ветвь № 1 (первый спуск): допустимый маршрут не найден.");
    log.lines.push_back(" Открытых ветвей: " + std::to_string(openBranches) + ".");
    log.lines.emplace_back();
}

void LogBranchTaken(LogText &log, const NumberFormat &format, int branchNo, double bound,
                    const std::vector<SearchDecision> &decisions)
{
    std::string line
        = " Ветвь № " + std::to_string(branchNo) + ", граница " + ArithmeticNumber(bound, format) + ".";
    const std::string in = cellList(decisions, true);
    const std::string out = cellList(decisions, false);
    if (!in.empty())
        line += " Включены: " + in + ".";
    if (!out.empty())
        line += " Исключены: " + out + ".";
    log.lines.push_back(std::move(line));
}

void LogBoundRaised(LogText &log, const NumberFormat &format, double bound)
{
    log.lines.push_back(" Граница после приведения матрицы ветви: " + ArithmeticNumber(bound, format) + ".");
}

void LogDeadEnd(LogText &log, bool isRow, int index)
{
    log.lines.push_back(std::string(isRow ? " Тупик: в строке " : " Тупик: в столбце ")
                        + std::to_string(index) + " не осталось допустимых переходов.");
    log.lines.emplace_back();
}

void LogCutOff(LogText &log, const NumberFormat &format, double bound, double recordCost)
{
    log.lines.push_back(" Ветвь отсечена: граница " + ArithmeticNumber(bound, format)
                        + " не меньше стоимости рекорда " + FormatNumber(recordCost, format) + ".");
    log.lines.emplace_back();
}

void LogNewRecord(LogText &log, const NumberFormat &format, const std::string &pathText, double cost)
{
    log.lines.push_back(" Новый рекорд: " + pathText + ", стоимость " + FormatNumber(cost, format)
                        + " единиц.");
    log.lines.emplace_back();
}

void LogNotCheaper(LogText &log, const NumberFormat &format, const std::string &pathText, double cost)
{
    log.lines.push_back(" Маршрут " + pathText + " стоимостью " + FormatNumber(cost, format)
                        + " единиц не дешевле рекорда.");
    log.lines.emplace_back();
}

void LogPathLeft(LogText &log, const NumberFormat &format, double open, double child)
{
    log.lines.push_back(" Спуск прерван: есть открытая ветвь с меньшей границей H = "
                        + ArithmeticNumber(open, format) + "; ветвь с H = " + ArithmeticNumber(child, format)
                        + " остаётся открытой.");
    log.lines.emplace_back();
}

void LogOpenLeft(LogText &log, const NumberFormat &format, int count, const std::optional<double> &recordCost)
{
    if (count == 0 || !recordCost)
        log.lines.emplace_back(" Открытых ветвей не осталось.");
    else
        log.lines.push_back(" Остальные открытые ветви (" + std::to_string(count)
                            + ") отсечены: их границы не меньше " + FormatNumber(*recordCost, format) + ".");
}

void LogSearchEnd(LogText &log, const LogSources &src, const std::optional<SearchTour> &tour, int branches)
{
    if (!tour) {
        log.lines.push_back(" Допустимого маршрута нет. Рассмотрено ветвей: " + std::to_string(branches)
                            + ".");
        return;
    }
    log.lines.push_back(" Рассмотрено ветвей: " + std::to_string(branches) + ".");
    log.lines.emplace_back();
    // The answer is proved against the bounds of every branch, so there is no
    // followed branch to set its cost against. When it is the first tour,
    // closed outside its branch, the first verdict has said so already.
    LogVerdict(log, src, tour->PathText, tour->cost, true, std::nullopt);
}

void LogOptimalTours(LogText &log, const std::vector<SearchTour> &tours)
{
    if (tours.size() < 2)
        return;
    log.lines.emplace_back();
    log.lines.push_back(" Оптимальных маршрутов: " + std::to_string(tours.size()) + ".");
    for (const SearchTour &tour : tours)
        log.lines.push_back("     " + tour.PathText);
}

} // namespace vetrama
