#pragma once

#include "core/Matrix.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace vetrama {

struct ProblemState;

inline constexpr std::size_t TaskFileSize = 205;

// The task as a task file carries it: the count and all 25 cells.
struct TaskRecord
{
    std::uint8_t CityCount = 0;
    CostTable CostMatrix{};
};

// A refused file: the text the user is shown.
struct TaskFileError
{
    std::string message;
};

// "V", "Q", version 1, filler 0, the count, then the 25 cells of CostMatrix
// as little-endian IEEE doubles, row-major.
[[nodiscard]] std::array<std::uint8_t, TaskFileSize> WriteTaskFile(const ProblemState &problem);

// Validates the whole record before anything is used, so a refused file
// changes nothing.
[[nodiscard]] std::variant<TaskRecord, TaskFileError> ReadTaskFile(std::span<const std::uint8_t> bytes);

} // namespace vetrama
