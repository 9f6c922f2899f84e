#include "TaskFile.h"

#include "core/Problem.h"
#include "core/TaskInput.h"

#include <bit>
#include <cmath>
#include <utility>

namespace vetrama {

namespace {

constexpr std::size_t HeaderSize = 4;
constexpr std::size_t CountOffset = 4;
constexpr std::size_t MatrixOffset = 5;
constexpr std::size_t CellSize = 8;
constexpr int MinTaskCities = 3;

static_assert(MatrixOffset + MaxCities * MaxCities * CellSize == TaskFileSize);

// Byte by byte, so the file is little-endian whatever the host is.
void putCell(std::uint8_t *out, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < CellSize; ++i)
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

double getCell(const std::uint8_t *in)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < CellSize; ++i)
        bits |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

TaskFileError error(std::string_view text, TaskFileErrorKind kind)
{
    return TaskFileError{std::string(text), kind};
}

} // namespace

std::array<std::uint8_t, TaskFileSize> WriteTaskFile(const ProblemState &problem)
{
    std::array<std::uint8_t, TaskFileSize> bytes{};
    bytes[0] = 'V';
    bytes[1] = 'Q';
    bytes[2] = TaskFileVersion;
    bytes[3] = 0;
    bytes[CountOffset] = problem.CityCount;
    for (std::size_t i = 0; i < problem.CostMatrix.cells.size(); ++i)
        putCell(bytes.data() + MatrixOffset + i * CellSize, problem.CostMatrix.cells[i]);
    return bytes;
}

std::variant<TaskRecord, TaskFileError> ReadTaskFile(std::span<const std::uint8_t> bytes)
{
    // The order of the checks is the order in which the fields are read:
    // a file cut short inside the header never gets a format verdict, and
    // a newer file is recognised from its header alone.
    if (bytes.size() < HeaderSize)
        return error(ReadBeyondEndText, TaskFileErrorKind::ReadBeyondEnd);
    if (bytes[0] != 'V' || bytes[1] != 'Q')
        return error(BadTaskFileText, TaskFileErrorKind::BadFormat);
    if (bytes[2] > TaskFileVersion)
        return error(NewerTaskFileText, TaskFileErrorKind::NewerVersion);
    if (bytes.size() < TaskFileSize)
        return error(ReadBeyondEndText, TaskFileErrorKind::ReadBeyondEnd);

    TaskRecord record;
    record.CityCount = bytes[CountOffset];
    for (std::size_t i = 0; i < record.CostMatrix.cells.size(); ++i)
        record.CostMatrix.cells[i] = getCell(bytes.data() + MatrixOffset + i * CellSize);

    // The rest of the program works with 3 to 5 cities and needs a number
    // in every cell off the diagonal of the task block; the diagonal and
    // the cells outside the block carry no meaning.
    const int count = record.CityCount;
    if (count < MinTaskCities || count > MaxCities)
        return error(BadTaskFileText, TaskFileErrorKind::BadFormat);
    for (int r = 1; r <= count; ++r) {
        for (int c = 1; c <= count; ++c) {
            if (r != c && !std::isfinite(record.CostMatrix(r, c)))
                return error(BadTaskFileText, TaskFileErrorKind::BadFormat);
        }
    }
    for (int r = 1; r <= count; ++r) {
        for (int c = 1; c <= count; ++c) {
            if (r != c && !IsAcceptedCost(record.CostMatrix(r, c))) {
                return TaskFileError{"Стоимость в ячейке (" + std::to_string(r) + ";" + std::to_string(c)
                                         + ") по модулю больше предельной " + std::string(MaxTaskCostText)
                                         + ". Файл не загружен.",
                                     TaskFileErrorKind::CostOutOfRange};
            }
        }
    }
    return record;
}

void ApplyTaskRecord(ProblemState &problem, const TaskRecord &record)
{
    problem.CityCount = record.CityCount;
    problem.CostMatrix = record.CostMatrix;
}

} // namespace vetrama
