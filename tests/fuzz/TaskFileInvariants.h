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

// The task block of a whole record holds a NaN or an infinity off its
// diagonal. Decoded here byte by byte, independently of the reader.
inline bool blockHasNonFiniteCell(std::span<const std::uint8_t> bytes, int count)
{
    for (int r = 1; r <= count; ++r) {
        for (int c = 1; c <= count; ++c) {
            if (r == c)
                continue;
            const std::size_t offset = 5 + std::size_t((r - 1) * 5 + (c - 1)) * 8;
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
            double x = 0;
            std::memcpy(&x, bytes.data() + 5 + std::size_t((r - 1) * 5 + (c - 1)) * 8, sizeof x);
            if (r != c && costOutOfRange(x))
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
    const std::size_t at = 205;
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
    const bool versionOk = bytes.size() >= 3 && bytes[2] <= 1;

    // A sentinel state: a load either replaces exactly CityCount and
    // CostMatrix or leaves every bit alone.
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
            if (bytes.size() >= TaskFileSize)
                return "a whole record reported as short";
            if (bytes.size() >= 4 && (!signatureOk || !versionOk))
                return "a short file with a bad header reported as short";
            break;
        case TaskFileErrorKind::BadFormat:
            if (error->message != BadTaskFileText)
                return "wrong text for a bad format";
            if (bytes.size() < 4)
                return "a short header reported as a bad format";
            if (signatureOk && (!versionOk || bytes.size() < TaskFileSize))
                return "a newer or short file reported as a bad format";
            if (signatureOk && bytes[4] >= 3 && bytes[4] <= 5 && !blockHasNonFiniteCell(bytes, bytes[4]))
                return "a sound record refused";
            break;
        case TaskFileErrorKind::CostOutOfRange:
            if (bytes.size() < TaskFileSize || !signatureOk || !versionOk || bytes[4] < 3 || bytes[4] > 5
                || blockHasNonFiniteCell(bytes, bytes[4]) || !blockHasCostOutOfRange(bytes, bytes[4]))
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
    if (bytes.size() < TaskFileSize || !signatureOk || !versionOk)
        return "accepted a short file or a bad header";
    const int count = record.CityCount;
    if (count < 3 || count > 5)
        return "accepted a count outside 3..5";
    for (int r = 1; r <= count; ++r)
        for (int c = 1; c <= count; ++c)
            if (r != c && !std::isfinite(record.CostMatrix(r, c)))
                return "accepted a NaN or an infinity in the task block";
    if (blockHasCostOutOfRange(bytes, count))
        return "accepted a cost above 1E20 that is not a forbidden move";
    if (state.CityCount != record.CityCount
        || std::memcmp(&state.CostMatrix, &record.CostMatrix, sizeof state.CostMatrix) != 0)
        return "the load did not store the record";
    if (std::memcmp(&state.SavedCostMatrix, &sentinel.SavedCostMatrix, sizeof state.SavedCostMatrix) != 0)
        return "the load changed SavedCostMatrix";
    if (record.variant != trailerVariant(bytes))
        return record.variant ? "a variant read from bytes that are no trailer"
                              : "a trailer's variant missed";

    // Writing the loaded task gives back the record, apart from the version
    // and the filler, which are written as 1 and 0.
    const auto written = WriteTaskFile(state);
    if (written[2] != 1 || written[3] != 0)
        return "the writer's version or filler";
    if (std::memcmp(written.data(), bytes.data(), 2) != 0
        || std::memcmp(written.data() + 4, bytes.data() + 4, TaskFileSize - 4) != 0)
        return "the record does not survive a round trip";

    // The same record written with its variant: the record's bytes as
    // without it, and the variant read back.
    const std::uint32_t variant = record.variant.value_or(1);
    const auto withTrailer = WriteTaskFile(state, variant);
    if (withTrailer.size() < TaskFileSize
        || std::memcmp(withTrailer.data(), written.data(), TaskFileSize) != 0)
        return "the trailer changed the record's bytes";
    const auto reread = ReadTaskFile(withTrailer);
    const auto *again = std::get_if<TaskRecord>(&reread);
    if (!again || again->variant != variant || again->CityCount != record.CityCount
        || std::memcmp(&again->CostMatrix, &record.CostMatrix, sizeof record.CostMatrix) != 0)
        return "the variant does not survive a round trip";
    return std::nullopt;
}

} // namespace vetrama::test
