#pragma once

#include "core/Result.h"

#include "core/Matrix.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vetrama {

struct ProblemState;

// The classic record holds tasks of up to ClassicMaxCities cities.
inline constexpr std::size_t TaskFileSize = 205;
inline constexpr std::uint8_t TaskFileVersion = 1;
// A task of more cities has a record sized by its count under the same
// signature: "V", "Q", version 2, filler 0, the count (ClassicMaxCities + 1
// to MaxCities), then only the count x count cells of the task block, as
// the classic record stores them. Readers that know only version 1 refuse
// it as a newer file.
inline constexpr std::uint8_t SizedTaskFileVersion = 2;
[[nodiscard]] constexpr std::size_t SizedTaskFileSize(int cities)
{
    return 5 + std::size_t(cities) * std::size_t(cities) * 8;
}

// After the record a task file may carry a trailer, which readers that know
// only the record ignore along with any other bytes there:
//   "VQTR", a version (1), the length of the fields (16-bit little-endian),
//   the fields, then a CRC-32 (as zlib's, little-endian) of everything from
//   the file's first byte up to it, the record included.
// Version 1 has one field: the task's variant number (32-bit little-endian).
// A later version only adds fields after those of the one before it, so
// any version's trailer still gives the fields this one knows. A trailer
// that does not check (its signature, a version 0, fields too short or too
// long for the file, or the checksum) is taken for stray bytes: the file
// loads as if it had none; so does one whose variant is out of range.
// Bytes after the trailer are ignored.
inline constexpr std::uint8_t TaskTrailerVersion = 1;
inline constexpr std::size_t TaskTrailerVariantSize = 4;
// Room for fields to come; a longer trailer is not one.
inline constexpr std::size_t MaxTaskTrailerFields = 1024;
// How much of a task file a reader needs: the longest record and the
// longest trailer (signature 4, version 1, length 2, the fields, checksum 4).
inline constexpr std::size_t TaskFileReadSize
    = SizedTaskFileSize(MaxCities) + 4 + 1 + 2 + MaxTaskTrailerFields + 4;
// The variant numbers a trailer carries: those of class sets, whose
// variants go beyond the editor's 999.
inline constexpr std::uint32_t MaxTaskFileVariant = 99999;

inline constexpr std::string_view ReadBeyondEndText = "Read beyond end of file";
inline constexpr std::string_view BadTaskFileText = "Неверный формат файла!";
inline constexpr std::string_view NewerTaskFileText
    = "Версия файла является более поздней!\rПожалуйста, обновите программу.";

// The task as a task file carries it: the count and the cells of its record
// (all 25 of the classic record's block, or the task block of a sized one).
struct TaskRecord
{
    std::uint8_t CityCount = 0;
    CostTable CostMatrix{};
    // The variant the task was saved as, from a trailer that checks and
    // holds one from 1 to MaxTaskFileVariant; none otherwise.
    std::optional<std::uint32_t> variant;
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

// The classic record, for a task of up to ClassicMaxCities cities: "V", "Q",
// version 1, filler 0, the count, then the 25 cells of CostMatrix's first
// five rows and columns as little-endian IEEE doubles, row-major. Cells
// outside the task block are written as they stand.
[[nodiscard]] std::array<std::uint8_t, TaskFileSize> WriteTaskFile(const ProblemState &problem);

// The record a task's size calls for: the classic one up to
// ClassicMaxCities cities, the sized one above.
[[nodiscard]] std::vector<std::uint8_t> WriteTaskRecord(const ProblemState &problem);

// That record followed by a trailer of version 1 that keeps the variant
// (1 to MaxTaskFileVariant) with the task.
[[nodiscard]] std::vector<std::uint8_t> WriteTaskFile(const ProblemState &problem, std::uint32_t variant);

// Validates the whole record before anything is used, so a refused file
// changes nothing. Checks, in order: at least 4 bytes, the signature "VQ",
// a version of at most 2; for versions 0 and 1 all 205 bytes present and a
// count of 3 to 5, for version 2 the count's byte present, a count of 6 to
// MaxCities and the whole sized record present; then no
// NaN or infinity off the diagonal of the task block, and no cost there of
// a magnitude above MaxTaskCost that is not a forbidden move. The filler, the
// stored diagonal and the cells outside the block are taken as they stand.
// The bytes after the record are looked at only for a trailer, and only
// once the record is accepted; they never refuse a file.
[[nodiscard]] Result<TaskRecord, TaskFileError> ReadTaskFile(std::span<const std::uint8_t> bytes);

// What a load stores: CityCount and the cells of CostMatrix its record
// holds (the first five rows and columns, or the task block), nothing
// else (SavedCostMatrix keeps the last accepted task).
void ApplyTaskRecord(ProblemState &problem, const TaskRecord &record);

} // namespace vetrama
