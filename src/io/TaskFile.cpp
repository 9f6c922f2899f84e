#include "TaskFile.h"

#include "core/Problem.h"
#include "core/TaskInput.h"
#include "core/Texts.h"

#include <algorithm>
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

static_assert(MatrixOffset + ClassicMaxCities * ClassicMaxCities * CellSize == TaskFileSize);
static_assert(SizedTaskFileSize(ClassicMaxCities) == TaskFileSize);

constexpr std::array<std::uint8_t, 4> TrailerSignature{'V', 'Q', 'T', 'R'};
constexpr std::size_t TrailerVersionOffset = 4;
constexpr std::size_t TrailerLengthOffset = 5;
constexpr std::size_t TrailerFieldsOffset = 7;
constexpr std::size_t ChecksumSize = 4;

static_assert(TaskFileReadSize
              == SizedTaskFileSize(MaxCities) + TrailerFieldsOffset + MaxTaskTrailerFields + ChecksumSize);

// CRC-32 as zlib and PNG compute it (reflected, polynomial 0xEDB88320).
constexpr std::array<std::uint32_t, 256> crcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

std::uint32_t crc32(std::span<const std::uint8_t> bytes)
{
    static constexpr std::array<std::uint32_t, 256> table = crcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t getU32(const std::uint8_t *in)
{
    return std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16
           | std::uint32_t(in[3]) << 24;
}

void putU32(std::uint8_t *out, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The variant of the trailer that follows an accepted record, when there is
// one that checks; anything else after the record is stray bytes.
std::optional<std::uint32_t> trailerVariant(std::span<const std::uint8_t> file, std::size_t recordSize)
{
    const std::span<const std::uint8_t> trailer = file.subspan(recordSize);
    if (trailer.size() < TrailerFieldsOffset
        || !std::equal(TrailerSignature.begin(), TrailerSignature.end(), trailer.begin())
        || trailer[TrailerVersionOffset] == 0)
        return std::nullopt;
    const std::size_t length
        = std::size_t(trailer[TrailerLengthOffset]) | std::size_t(trailer[TrailerLengthOffset + 1]) << 8;
    if (length < TaskTrailerVariantSize || length > MaxTaskTrailerFields
        || trailer.size() < TrailerFieldsOffset + length + ChecksumSize)
        return std::nullopt;
    const std::size_t checked = recordSize + TrailerFieldsOffset + length;
    if (crc32(file.first(checked)) != getU32(file.data() + checked))
        return std::nullopt;
    const std::uint32_t variant = getU32(trailer.data() + TrailerFieldsOffset);
    if (variant < 1 || variant > MaxTaskFileVariant)
        return std::nullopt;
    return variant;
}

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

// The cells a record holds: the classic record's first five rows and
// columns, or a sized record's task block. Row-major either way.
int recordSide(int cityCount)
{
    return cityCount > ClassicMaxCities ? cityCount : ClassicMaxCities;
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
    std::uint8_t *cell = bytes.data() + MatrixOffset;
    for (int r = 1; r <= ClassicMaxCities; ++r)
        for (int c = 1; c <= ClassicMaxCities; ++c, cell += CellSize)
            putCell(cell, problem.CostMatrix(r, c));
    return bytes;
}

std::vector<std::uint8_t> WriteTaskRecord(const ProblemState &problem)
{
    const int count = problem.CityCount;
    if (count <= ClassicMaxCities) {
        const auto classic = WriteTaskFile(problem);
        return {classic.begin(), classic.end()};
    }
    std::vector<std::uint8_t> bytes(SizedTaskFileSize(count));
    bytes[0] = 'V';
    bytes[1] = 'Q';
    bytes[2] = SizedTaskFileVersion;
    bytes[3] = 0;
    bytes[CountOffset] = problem.CityCount;
    std::uint8_t *cell = bytes.data() + MatrixOffset;
    for (int r = 1; r <= count; ++r)
        for (int c = 1; c <= count; ++c, cell += CellSize)
            putCell(cell, problem.CostMatrix(r, c));
    return bytes;
}

std::vector<std::uint8_t> WriteTaskFile(const ProblemState &problem, std::uint32_t variant)
{
    std::vector<std::uint8_t> bytes = WriteTaskRecord(problem);
    const std::size_t recordSize = bytes.size();
    const std::size_t fieldsEnd = recordSize + TrailerFieldsOffset + TaskTrailerVariantSize;
    bytes.resize(fieldsEnd + ChecksumSize);
    std::uint8_t *trailer = bytes.data() + recordSize;
    std::copy(TrailerSignature.begin(), TrailerSignature.end(), trailer);
    trailer[TrailerVersionOffset] = TaskTrailerVersion;
    trailer[TrailerLengthOffset] = static_cast<std::uint8_t>(TaskTrailerVariantSize);
    trailer[TrailerLengthOffset + 1] = 0;
    putU32(trailer + TrailerFieldsOffset, variant);
    putU32(bytes.data() + fieldsEnd, crc32(std::span(bytes).first(fieldsEnd)));
    return bytes;
}

Result<TaskRecord, TaskFileError> ReadTaskFile(std::span<const std::uint8_t> bytes)
{
    // The order of the checks is the order in which the fields are read:
    // a file cut short inside the header never gets a format verdict, and
    // a newer file is recognised from its header alone.
    if (bytes.size() < HeaderSize)
        return error(ReadBeyondEndText, TaskFileErrorKind::ReadBeyondEnd);
    if (bytes[0] != 'V' || bytes[1] != 'Q')
        return error(Text(TextId::BadTaskFile), TaskFileErrorKind::BadFormat);
    if (bytes[2] > SizedTaskFileVersion)
        return error(Text(TextId::NewerTaskFile), TaskFileErrorKind::NewerVersion);
    // A sized record holds only the tasks the classic one cannot, so every
    // task has exactly one record and every program that reads 3 to 5 cities
    // reads them all.
    const bool sized = bytes[2] == SizedTaskFileVersion;
    if (bytes.size() < (sized ? MatrixOffset : TaskFileSize))
        return error(ReadBeyondEndText, TaskFileErrorKind::ReadBeyondEnd);
    const int count = bytes[CountOffset];
    if (sized ? count <= ClassicMaxCities || count > MaxCities
              : count < MinTaskCities || count > ClassicMaxCities)
        return error(Text(TextId::BadTaskFile), TaskFileErrorKind::BadFormat);
    const std::size_t recordSize = sized ? SizedTaskFileSize(count) : TaskFileSize;
    if (bytes.size() < recordSize)
        return error(ReadBeyondEndText, TaskFileErrorKind::ReadBeyondEnd);

    TaskRecord record;
    record.CityCount = static_cast<std::uint8_t>(count);
    const int side = recordSide(count);
    const std::uint8_t *cell = bytes.data() + MatrixOffset;
    for (int r = 1; r <= side; ++r)
        for (int c = 1; c <= side; ++c, cell += CellSize)
            record.CostMatrix(r, c) = getCell(cell);

    // The rest of the program needs a number in every cell off the diagonal
    // of the task block; the diagonal and the cells outside the block carry
    // no meaning.
    for (int r = 1; r <= count; ++r) {
        for (int c = 1; c <= count; ++c) {
            if (r != c && !std::isfinite(record.CostMatrix(r, c)))
                return error(Text(TextId::BadTaskFile), TaskFileErrorKind::BadFormat);
        }
    }
    for (int r = 1; r <= count; ++r) {
        for (int c = 1; c <= count; ++c) {
            if (r != c && !IsAcceptedCost(record.CostMatrix(r, c))) {
                return TaskFileError{Text(TextId::CostOutOfRangeInFile, {CellName(r, c), MaxTaskCostText}),
                                     TaskFileErrorKind::CostOutOfRange};
            }
        }
    }
    record.variant = trailerVariant(bytes, recordSize);
    return record;
}

void ApplyTaskRecord(ProblemState &problem, const TaskRecord &record)
{
    problem.CityCount = record.CityCount;
    const int side = recordSide(record.CityCount);
    for (int r = 1; r <= side; ++r)
        for (int c = 1; c <= side; ++c)
            problem.CostMatrix(r, c) = record.CostMatrix(r, c);
}

} // namespace vetrama
