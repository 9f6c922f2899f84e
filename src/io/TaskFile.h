#pragma once

#include "core/Matrix.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace vetrama {

struct ProblemState;

inline constexpr std::size_t TaskFileSize = 205;
inline constexpr std::uint8_t TaskFileVersion = 1;

inline constexpr std::string_view ReadBeyondEndText = "Read beyond end of file";
inline constexpr std::string_view BadTaskFileText = "Неверный формат файла!";
inline constexpr std::string_view NewerTaskFileText
    = "Версия файла является более поздней!\rПожалуйста, обновите программу.";

// The task as a task file carries it: the count and all 25 cells.
struct TaskRecord
{
    std::uint8_t CityCount = 0;
    CostTable CostMatrix{};
};

enum class TaskFileErrorKind {
    // The record ends early. This is the platform's end-of-file I/O error,
    // reported like any other failure to read a file.
    ReadBeyondEnd,
    // Refused by the format checks; the program's own error box.
    BadFormat,
    NewerVersion,
    // A cost whose magnitude is above the largest a task may hold.
    CostOutOfRange,
};

// A refused file: the text the user is shown.
struct TaskFileError
{
    std::string message;
    TaskFileErrorKind kind = TaskFileErrorKind::BadFormat;

    friend bool operator==(const TaskFileError &, const TaskFileError &) = default;
};

// "V", "Q", version 1, filler 0, the count, then the 25 cells of CostMatrix
// as little-endian IEEE doubles, row-major. Cells outside the task block
// are written as they stand.
[[nodiscard]] std::array<std::uint8_t, TaskFileSize> WriteTaskFile(const ProblemState &problem);

// Validates the whole record before anything is used, so a refused file
// changes nothing. Checks, in order: at least 4 bytes, the signature "VQ",
// a version of at most 1, all 205 bytes present, a count of 3 to 5, no
// NaN or infinity off the diagonal of the task block, and no cost there of
// a magnitude above MaxTaskCost that is not a forbidden move. The filler, the
// stored diagonal, the cells outside the block and any bytes after the
// record are taken as they stand.
[[nodiscard]] std::variant<TaskRecord, TaskFileError> ReadTaskFile(std::span<const std::uint8_t> bytes);

// What a load stores: CityCount and all 25 cells of CostMatrix, nothing
// else (SavedCostMatrix keeps the last accepted task).
void ApplyTaskRecord(ProblemState &problem, const TaskRecord &record);

} // namespace vetrama
