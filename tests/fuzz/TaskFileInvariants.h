#pragma once

#include "core/Problem.h"
#include "io/TaskFile.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace vetrama::test {

// The two records: the classic one (versions 0 and 1) of 205 bytes holds
// 3 to 5 cities in a 5 x 5 block; the sized one (version 2) holds 6 to 10
// cities in exactly count x count cells.
inline bool sizedRecord(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 3 && bytes[2] == 2;
}

inline int recordSide(std::span<const std::uint8_t> bytes, int count)
{
    return sizedRecord(bytes) ? count : 5;
}

inline bool countFitsRecord(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 5)
        return false;
    return sizedRecord(bytes) ? bytes[4] >= 6 && bytes[4] <= 10 : bytes[4] >= 3 && bytes[4] <= 5;
}

// The bytes the record takes, once its count fits it.
inline std::size_t recordSize(std::span<const std::uint8_t> bytes)
{
    return sizedRecord(bytes) ? 5 + std::size_t(bytes[4]) * bytes[4] * 8 : 205;
}

inline std::size_t cellOffset(std::span<const std::uint8_t> bytes, int count, int r, int c)
{
    const int side = recordSide(bytes, count);
    return 5 + std::size_t((r - 1) * side + (c - 1)) * 8;
}

inline double cellOf(std::span<const std::uint8_t> bytes, int count, int r, int c)
{
    double x = 0;
    std::memcpy(&x, bytes.data() + cellOffset(bytes, count, r, c), sizeof x);
    return x;
}

// The task block of a whole record holds a NaN or an infinity off its
// diagonal. Decoded here byte by byte, independently of the reader.
inline bool blockHasNonFiniteCell(std::span<const std::uint8_t> bytes, int count)
{
    for (int r = 1; r <= count; ++r) {
        for (int c = 1; c <= count; ++c) {
            if (r == c)
                continue;
            const std::size_t offset = cellOffset(bytes, count, r, c);
            // Exponent bits all set: NaN or an infinity.
            const unsigned exponent = ((bytes[offset + 7] & 0x7Fu) << 4) | (bytes[offset + 6] >> 4);
            if (exponent == 0x7FF)
                return true;
        }
    }
    return false;
}

// A cost a task may not hold: a magnitude above 1E20 that is not a forbidden
// move. Doubles near 1.7E38 lie 1.9E22 apart, wider than the tolerance of a
// forbidden move, so among doubles the forbidden moves are exactly 1.7E38
// and everything above it.
inline bool costOutOfRange(double x)
{
    return std::fabs(x) > 1e20 && !(x >= 1.7e38);
}

inline bool blockHasCostOutOfRange(std::span<const std::uint8_t> bytes, int count)
{
    for (int r = 1; r <= count; ++r) {
        for (int c = 1; c <= count; ++c) {
            if (r != c && costOutOfRange(cellOf(bytes, count, r, c)))
                return true;
        }
    }
    return false;
}

// CRC-32 as zlib computes it, bit by bit.
inline std::uint32_t bitwiseCrc32(std::span<const std::uint8_t> bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::uint32_t littleEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint32_t(bytes[at + i]) << (8 * i);
    return value;
}

// The variant of the trailer after a whole record, read from the format's
// description: "VQTR", a version from 1, the fields' length (4 to 1024),
// the fields (the variant first), the CRC-32 of everything before it; a
// variant from 1 to 99999.
inline std::optional<std::uint32_t> trailerVariant(std::span<const std::uint8_t> bytes)
{
    const std::size_t at = recordSize(bytes);
    if (bytes.size() < at + 7 || std::memcmp(bytes.data() + at, "VQTR", 4) != 0 || bytes[at + 4] == 0)
        return std::nullopt;
    const std::size_t length = littleEndian(bytes, at + 5, 2);
    if (length < 4 || length > 1024 || bytes.size() < at + 7 + length + 4)
        return std::nullopt;
    if (bitwiseCrc32(bytes.first(at + 7 + length)) != littleEndian(bytes, at + 7 + length, 4))
        return std::nullopt;
    const std::uint32_t variant = littleEndian(bytes, at + 7, 4);
    if (variant < 1 || variant > 99999)
        return std::nullopt;
    return variant;
}

// What must hold for any input to the task file reader, stated from the
// format rather than from the reader's code. Returns what was violated.
inline std::optional<std::string> CheckTaskFileInvariants(std::span<const std::uint8_t> bytes)
{
    const auto result = ReadTaskFile(bytes);

    const bool signatureOk = bytes.size() >= 2 && bytes[0] == 'V' && bytes[1] == 'Q';
    const bool versionOk = bytes.size() >= 3 && bytes[2] <= 2;
    const bool headerOk = bytes.size() >= 4 && signatureOk && versionOk;
    // The header is sound, the count fits the record and all of it is there.
    const bool whole = headerOk && countFitsRecord(bytes) && bytes.size() >= recordSize(bytes);

    // A sentinel state: a load either replaces exactly CityCount and the
    // record's cells of CostMatrix or leaves every bit alone.
    ProblemState sentinel;
    sentinel.CityCount = 0xA5;
    for (std::size_t k = 0; k < sentinel.CostMatrix.cells.size(); ++k) {
        sentinel.CostMatrix.cells[k] = -1.0 - double(k);
        sentinel.SavedCostMatrix.cells[k] = 1.0 + double(k);
    }
    // What the editor's load does: the record is applied only when the
    // whole of it was accepted.
    ProblemState state = sentinel;
    if (const auto *accepted = std::get_if<TaskRecord>(&result))
        ApplyTaskRecord(state, *accepted);

    if (const auto *error = std::get_if<TaskFileError>(&result)) {
        if (std::memcmp(&state.CostMatrix, &sentinel.CostMatrix, sizeof state.CostMatrix) != 0
            || std::memcmp(&state.SavedCostMatrix, &sentinel.SavedCostMatrix, sizeof state.SavedCostMatrix)
                   != 0
            || state.CityCount != sentinel.CityCount)
            return "a refused file changed the state";

        switch (error->kind) {
        case TaskFileErrorKind::ReadBeyondEnd:
            if (error->message != ReadBeyondEndText)
                return "wrong text for a short file";
            if (whole)
                return "a whole record reported as short";
            if (bytes.size() >= 4 && (!signatureOk || !versionOk))
                return "a short file with a bad header reported as short";
            if (bytes.size() >= 205 && !sizedRecord(bytes))
                return "a whole classic record reported as short";
            if (sizedRecord(bytes) && bytes.size() >= 5 && !countFitsRecord(bytes))
                return "a sized record with a bad count reported as short";
            break;
        case TaskFileErrorKind::BadFormat:
            if (error->message != BadTaskFileText)
                return "wrong text for a bad format";
            if (bytes.size() < 4)
                return "a short header reported as a bad format";
            if (signatureOk && !versionOk)
                return "a newer file reported as a bad format";
            if (signatureOk && countFitsRecord(bytes) && bytes.size() < recordSize(bytes))
                return "a short file reported as a bad format";
            if (signatureOk && !sizedRecord(bytes) && bytes.size() < 205)
                return "a short classic record reported as a bad format";
            if (whole && !blockHasNonFiniteCell(bytes, bytes[4]))
                return "a sound record refused";
            break;
        case TaskFileErrorKind::CostOutOfRange:
            if (!whole || blockHasNonFiniteCell(bytes, bytes[4]) || !blockHasCostOutOfRange(bytes, bytes[4]))
                return "a cost refused as out of range without one";
            break;
        case TaskFileErrorKind::NewerVersion:
            if (error->message != NewerTaskFileText)
                return "wrong text for a newer version";
            if (bytes.size() < 4 || !signatureOk || versionOk)
                return "a newer version reported without one";
            break;
        default:
            return "unknown error kind";
        }
        return std::nullopt;
    }

    const auto &record = std::get<TaskRecord>(result);
    if (!whole)
        return "accepted a short file, a bad header or a count the record cannot hold";
    const int count = record.CityCount;
    if (count != bytes[4])
        return "accepted another count than the record's";
    for (int r = 1; r <= count; ++r)
        for (int c = 1; c <= count; ++c)
            if (r != c && !std::isfinite(record.CostMatrix(r, c)))
                return "accepted a NaN or an infinity in the task block";
    if (blockHasCostOutOfRange(bytes, count))
        return "accepted a cost above 1E20 that is not a forbidden move";
    const int side = recordSide(bytes, count);
    if (state.CityCount != record.CityCount)
        return "the load did not store the count";
    for (int r = 1; r <= 10; ++r) {
        for (int c = 1; c <= 10; ++c) {
            const double expected
                = r <= side && c <= side ? cellOf(bytes, count, r, c) : sentinel.CostMatrix(r, c);
            if (std::memcmp(&state.CostMatrix(r, c), &expected, sizeof expected) != 0)
                return r <= side && c <= side ? "the load did not store the record's cells"
                                              : "the load changed a cell the record does not hold";
        }
    }
    if (std::memcmp(&state.SavedCostMatrix, &sentinel.SavedCostMatrix, sizeof state.SavedCostMatrix) != 0)
        return "the load changed SavedCostMatrix";
    if (record.variant != trailerVariant(bytes))
        return record.variant ? "a variant read from bytes that are no trailer"
                              : "a trailer's variant missed";

    // Writing the loaded task gives back the record, apart from the version
    // of a classic record (written as 1) and the filler (written as 0).
    const auto written = WriteTaskRecord(state);
    const std::size_t size = recordSize(bytes);
    if (written.size() != size)
        return "the writer's record has another size";
    if (written[2] != (sizedRecord(bytes) ? 2 : 1) || written[3] != 0)
        return "the writer's version or filler";
    if (std::memcmp(written.data(), bytes.data(), 2) != 0
        || std::memcmp(written.data() + 4, bytes.data() + 4, size - 4) != 0)
        return "the record does not survive a round trip";

    // The same record written with its variant: the record's bytes as
    // without it, and the variant read back.
    const std::uint32_t variant = record.variant.value_or(1);
    const auto withTrailer = WriteTaskFile(state, variant);
    if (withTrailer.size() < size || std::memcmp(withTrailer.data(), written.data(), size) != 0)
        return "the trailer changed the record's bytes";
    const auto reread = ReadTaskFile(withTrailer);
    const auto *again = std::get_if<TaskRecord>(&reread);
    if (!again || again->variant != variant || again->CityCount != record.CityCount
        || std::memcmp(&again->CostMatrix, &record.CostMatrix, sizeof record.CostMatrix) != 0)
        return "the variant does not survive a round trip";
    return std::nullopt;
}

} // namespace vetrama::test
