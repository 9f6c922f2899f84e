/*
 * Tests the task-file reader and writer byte for byte. ReadTaskFile parses a byte span into either
 * a TaskRecord or a TaskFileError carrying a kind and a user message. ApplyTaskRecord copies an
 * accepted record into a ProblemState, and WriteTaskFile turns a ProblemState, optionally with a
 * variant number, back into bytes. Two record layouts are covered. The classic 205-byte record is
 * a 5-byte header plus a 5 x 5 matrix of little-endian doubles. The sized record holds n x n cells
 * for more than five cities. Either layout may be followed by a checksummed trailer carrying the
 * variant. The helpers build known files from hand-written bytes, patch single bytes or cells, and
 * compare states bitwise so that NaNs and signed zeros count.
 */
#include "core/Problem.h"
#include "core/TaskInput.h"
#include "io/TaskFile.h"

#include "../fuzz/TaskFileInvariants.h"

#include <QtTest>

#include <bit>
#include <cstring>
#include <limits>

using namespace vetrama;

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

// The expected messages, compared exactly with TaskFileError::message.
const QString readBeyondEnd = QStringLiteral("Read beyond end of file");
const QString badFormat = QStringLiteral("Неверный формат файла!");
const QString newerVersion
    = QStringLiteral("Версия файла является более поздней!\rПожалуйста, обновите программу.");

// A 4-city task as the editor accepts it, with leftovers of an earlier
// 5-city task in row and column 5.
ProblemState knownTask()
{
    // InfinityCost marks a forbidden move; here it fills the diagonal.
    const double i = InfinityCost;
    const double rows[5][5] = {
        {i, 2.5, 7, -3, 9}, {1, i, 0, 10, 0}, {4, 5, i, 0.5, 0}, {100, 1e-6, 3, i, 0}, {0, 0, 0, 0, 42},
    };
    ProblemState p;
    p.CityCount = 4;
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            p.CostMatrix(r, c) = rows[r - 1][c - 1];
    // SavedCostMatrix is the copy the load tests expect a load never to touch.
    p.SavedCostMatrix = p.CostMatrix;
    return p;
}

// knownTask() as its file, each cell spelled out from its IEEE bits.
QByteArray knownTaskBytes()
{
    // The header is "VQ", version 1, filler 0 and count 4, followed by 25 cells of 8 bytes each,
    // least significant byte first: 205 bytes in all.
    const char *hex = "56 51 01 00 04"
                      // row 1: InfinityCost, 2.5, 7, -3, 9
                      "ad df 8c c7 33 f9 df 47  00 00 00 00 00 00 04 40  00 00 00 00 00 00 1c 40"
                      "00 00 00 00 00 00 08 c0  00 00 00 00 00 00 22 40"
                      // row 2: 1, InfinityCost, 0, 10, 0
                      "00 00 00 00 00 00 f0 3f  ad df 8c c7 33 f9 df 47  00 00 00 00 00 00 00 00"
                      "00 00 00 00 00 00 24 40  00 00 00 00 00 00 00 00"
                      // row 3: 4, 5, InfinityCost, 0.5, 0
                      "00 00 00 00 00 00 10 40  00 00 00 00 00 00 14 40  ad df 8c c7 33 f9 df 47"
                      "00 00 00 00 00 00 e0 3f  00 00 00 00 00 00 00 00"
                      // row 4: 100, 1e-6, 3, InfinityCost, 0
                      "00 00 00 00 00 00 59 40  8d ed b5 a0 f7 c6 b0 3e  00 00 00 00 00 00 08 40"
                      "ad df 8c c7 33 f9 df 47  00 00 00 00 00 00 00 00"
                      // row 5: 0, 0, 0, 0, 42
                      "00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
                      "00 00 00 00 00 00 00 00  00 00 00 00 00 00 45 40";
    // fromHex is given the digits with the spaces removed.
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// A state whose every field differs from anything the tests load, with a
// NaN so that a stray copy shows up in a bitwise comparison.
ProblemState bystander()
{
    ProblemState p;
    p.CityCount = 5;
    // k runs over the 25 cells row by row; k = 7, for example, is row 2, column 3.
    for (int k = 0; k < 25; ++k) {
        p.CostMatrix(k / 5 + 1, k % 5 + 1) = 1000 + k;
        p.SavedCostMatrix(k / 5 + 1, k % 5 + 1) = 2000 + k;
    }
    // A NaN is unequal to itself, so only the bitwise comparisons below can match this state with
    // a copy.
    p.CostMatrix(3, 3) = notANumber;
    return p;
}

std::uint64_t bitsOf(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

double cellAt(const QByteArray &bytes, int row, int col)
{
    // Cell offset in a classic record: 5 header bytes, then 8 bytes per cell in row-major 5 x 5
    // order. Row 2, column 3 starts at 5 + 7 * 8 = 61.
    const int offset = 5 + ((row - 1) * 5 + (col - 1)) * 8;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= std::uint64_t(std::uint8_t(bytes[offset + i])) << (8 * i);
    return std::bit_cast<double>(bits);
}

QByteArray withCell(QByteArray bytes, int row, int col, double value)
{
    const std::uint64_t bits = bitsOf(value);
    const int offset = 5 + ((row - 1) * 5 + (col - 1)) * 8;
    for (int i = 0; i < 8; ++i)
        bytes[offset + i] = char(bits >> (8 * i));
    return bytes;
}

QByteArray withByte(QByteArray bytes, int offset, int value)
{
    bytes[offset] = char(value);
    return bytes;
}

std::span<const std::uint8_t> asSpan(const QByteArray &bytes)
{
    // A view only, valid while bytes lives unchanged.
    return {reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())};
}

QByteArray asBytes(const std::array<std::uint8_t, TaskFileSize> &file)
{
    return QByteArray(reinterpret_cast<const char *>(file.data()), int(file.size()));
}

// Bitwise, so NaN cells compare and -0.0 differs from 0.0.
bool sameCells(const CostTable &a, const CostTable &b)
{
    // sizeof a.cells covers the whole fixed array, so cells inside and outside the task block are
    // all compared.
    return std::memcmp(a.cells.data(), b.cells.data(), sizeof a.cells) == 0;
}

bool sameState(const ProblemState &a, const ProblemState &b)
{
    // Includes SavedCostMatrix, so a load that touched the accepted copy fails the comparison.
    return a.CityCount == b.CityCount && sameCells(a.CostMatrix, b.CostMatrix)
           && sameCells(a.SavedCostMatrix, b.SavedCostMatrix);
}

// The trailer that keeps variant 11 after knownTaskBytes(), its checksum
// computed by zlib.
QByteArray knownTrailerBytes()
{
    return QByteArray::fromHex("56515452"   // "VQTR"
                               "01"         // version 1
                               "0400"       // 4 bytes of fields
                               "0b000000"   // variant 11
                               "d50d2c09"); // CRC-32 of the record and the above
}

QByteArray littleEndian(std::uint32_t value, int size)
{
    // littleEndian(40, 2) gives the bytes 28 00; bytes above size are dropped.
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes += char(value >> (8 * i));
    return bytes;
}

// A trailer after knownTaskBytes() with the given parts and a checksum that
// checks, or one that is off by one bit.
QByteArray trailer(const QByteArray &signature, int version, const QByteArray &fields,
                   bool goodChecksum = true)
{
    // Layout: a 4-byte signature, a version byte, a 2-byte field length, the fields, then a 4-byte
    // CRC-32 over the record and every trailer byte before it.
    QByteArray bytes = signature + char(version) + littleEndian(std::uint32_t(fields.size()), 2) + fields;
    const QByteArray file = knownTaskBytes() + bytes;
    const std::uint32_t crc = test::bitwiseCrc32(
        {reinterpret_cast<const std::uint8_t *>(file.constData()), std::size_t(file.size())});
    // XOR with 0x100 flips bit 8, so the checksum fails by exactly one bit.
    return bytes + littleEndian(goodChecksum ? crc : crc ^ 0x100, 4);
}

} // namespace

namespace {

// The editor's load: the record is applied only when all of it is accepted.
// A task of n cities whose every cell differs, forbidden moves on the
// diagonal and in a few cells, and a leftover outside its block.
ProblemState sizedTask(int n)
{
    ProblemState p;
    p.CityCount = std::uint8_t(n);
    for (int r = 1; r <= MaxCities; ++r)
        for (int c = 1; c <= MaxCities; ++c)
            p.CostMatrix(r, c) = r == c || (r + 2 * c) % 11 == 0 ? InfinityCost : 0.25 * (r * 13 + c) - 7;
    p.SavedCostMatrix = p.CostMatrix;
    return p;
}

// The sized record of sizedTask(n), spelled out from the format: "VQ",
// version 2, filler 0, the count, the n x n cells row by row.
QByteArray sizedBytes(int n)
{
    const ProblemState p = sizedTask(n);
    // The explicit length 4 keeps the zero filler byte, which a bare C string would end at.
    QByteArray bytes("VQ\x02\x00", 4);
    bytes += char(n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            for (int i = 0; i < 8; ++i)
                bytes += char(bitsOf(p.CostMatrix(r, c)) >> (8 * i));
    return bytes;
}

QByteArray withSizedCell(QByteArray bytes, int row, int col, double value)
{
    // The row length comes from the record's own count byte. For n = 7, cell (7,6) starts at 5 +
    // 47 * 8 = 381.
    const int n = bytes[4];
    const std::uint64_t bits = bitsOf(value);
    const int offset = 5 + ((row - 1) * n + (col - 1)) * 8;
    for (int i = 0; i < 8; ++i)
        bytes[offset + i] = char(bits >> (8 * i));
    return bytes;
}

std::optional<TaskFileError> loadAsTheEditorDoes(ProblemState &problem, std::span<const std::uint8_t> bytes)
{
    auto result = ReadTaskFile(bytes);
    // A failure returns before ApplyTaskRecord, so a refused file leaves the state exactly as it
    // was.
    if (auto *failure = std::get_if<TaskFileError>(&result))
        return std::move(*failure);
    ApplyTaskRecord(problem, std::get<TaskRecord>(result));
    return std::nullopt;
}

} // namespace

class TestTaskFile : public QObject
{
    Q_OBJECT

private slots:
    void writesGoldenBytes();
    void readsGoldenBytes();
    void roundTrip_data();
    void roundTrip();
    void threeCityFileCarriesAllCells();
    void records_data();
    void records();
    void writesGoldenTrailer();
    void trailers_data();
    void trailers();
    void variantRoundTrip_data();
    void variantRoundTrip();
    void sizedRecords_data();
    void sizedRecords();
    void everySize_data();
    void everySize();
};

void TestTaskFile::writesGoldenBytes()
{
    const QByteArray golden = knownTaskBytes();
    // 5 header bytes plus 25 cells of 8 bytes.
    QCOMPARE(golden.size(), 205);
    // Compared as spaced hex, so a failure shows which byte differs.
    QCOMPARE(asBytes(WriteTaskFile(knownTask())).toHex(' '), golden.toHex(' '));
}

void TestTaskFile::readsGoldenBytes()
{
    const auto result = ReadTaskFile(asSpan(knownTaskBytes()));
    QVERIFY(std::holds_alternative<TaskRecord>(result));
    const auto &record = std::get<TaskRecord>(result);
    QCOMPARE(record.CityCount, std::uint8_t(4));
    // A bare read needs no state, and its CostMatrix holds all 25 cells of the file.
    QVERIFY(sameCells(record.CostMatrix, knownTask().CostMatrix));
}

void TestTaskFile::roundTrip_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<double>>("cells");

    QList<double> known;
    // All 25 cells, including row and column 5 outside the four-city block.
    for (double v : knownTask().CostMatrix.cells)
        known << v;
    QTest::newRow("known task") << 4 << known;

    QList<double> awkward;
    for (int k = 0; k < 25; ++k)
        awkward << (k % 6 == 0 ? InfinityCost : -0.1 * k);
    // Negative zero must come back with its sign, which only a bitwise comparison shows.
    awkward[1] = -0.0;
    awkward[2] = std::numeric_limits<double>::denorm_min();
    awkward[3] = MaxTaskCost;
    awkward[4] = -MaxTaskCost;
    // Index 5 is row 2, column 1, inside the block. A value above InfinityCost is accepted there,
    // while records_data shows values between the 1E20 limit and InfinityCost refused.
    awkward[5] = InfinityCost * 1.001;
    QTest::newRow("five cities, awkward values") << 5 << awkward;

    // Whatever lies outside the block or on the diagonal goes out and
    // comes back as it was, NaN payloads included.
    QList<double> leftovers(25, 1.0);
    // For three cities, index 0 is the diagonal cell (1,1), and indices 3, 4, 15 and 24 lie
    // outside the block, so none of them is validated.
    leftovers[0] = notANumber;
    leftovers[3] = infinity;
    leftovers[4] = -infinity;
    // A NaN with its sign bit set and a payload, which must survive bit for bit.
    leftovers[15] = std::bit_cast<double>(std::uint64_t(0xfff0000000000123));
    leftovers[24] = -notANumber;
    QTest::newRow("three cities, junk outside the block") << 3 << leftovers;
}

void TestTaskFile::roundTrip()
{
    QFETCH(int, count);
    QFETCH(QList<double>, cells);

    // Built on bystander, so the saved matrix matches the one in loaded below and sameState can
    // compare the whole states.
    ProblemState original = bystander();
    original.CityCount = std::uint8_t(count);
    for (int k = 0; k < 25; ++k)
        original.CostMatrix(k / 5 + 1, k % 5 + 1) = cells[k];
    const auto file = WriteTaskFile(original);

    ProblemState loaded = bystander();
    const auto error = loadAsTheEditorDoes(loaded, file);
    QVERIFY2(!error, error ? error->message.c_str() : "");
    QVERIFY(sameState(loaded, original));
    // Writing the loaded state again must give the same bytes.
    QCOMPARE(asBytes(WriteTaskFile(loaded)), asBytes(file));
}

void TestTaskFile::threeCityFileCarriesAllCells()
{
    ProblemState p = knownTask();
    p.CityCount = 3;
    const QByteArray file = asBytes(WriteTaskFile(p));
    // The classic record always holds 25 cells, whatever the count.
    QCOMPARE(file.size(), 205);
    QCOMPARE(file.left(5), QByteArray("VQ\x01\x00\x03", 5));
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(bitsOf(cellAt(file, r, c)), bitsOf(p.CostMatrix(r, c)));
}

void TestTaskFile::records_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Empty when the record is accepted.
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");

    const QByteArray valid = knownTaskBytes();
    // Accepted rows carry an empty message; their kind is never compared.
    const int ok = -1;
    const int beyond = int(TaskFileErrorKind::ReadBeyondEnd);
    const int format = int(TaskFileErrorKind::BadFormat);
    const int newer = int(TaskFileErrorKind::NewerVersion);

    // Truncation: the header is read in one piece, so a short header never
    // gets as far as the signature check.
    QTest::newRow("empty") << QByteArray() << readBeyondEnd << beyond;
    QTest::newRow("one byte") << valid.left(1) << readBeyondEnd << beyond;
    QTest::newRow("three bytes") << valid.left(3) << readBeyondEnd << beyond;
    QTest::newRow("three bytes of garbage") << QByteArray("xyz") << readBeyondEnd << beyond;
    // Four bytes pass the header read, but the count byte is missing.
    QTest::newRow("header only") << valid.left(4) << readBeyondEnd << beyond;
    QTest::newRow("count without matrix") << valid.left(5) << readBeyondEnd << beyond;
    QTest::newRow("inside the first cell") << valid.left(9) << readBeyondEnd << beyond;
    // Twelve whole cells and nothing of the thirteenth.
    QTest::newRow("between two cells") << valid.left(5 + 12 * 8) << readBeyondEnd << beyond;
    QTest::newRow("last byte missing") << valid.left(204) << readBeyondEnd << beyond;
    // Count 6 is invalid for version 1, yet truncation is reported: the classic record is read in
    // full before its count is checked.
    QTest::newRow("cut short with a bad count") << withByte(valid, 4, 6).left(100) << readBeyondEnd << beyond;
    // Likewise, a NaN in the block is only examined once all cells have been read.
    QTest::newRow("cut short with NaN in the block")
        << withCell(valid, 1, 2, notANumber).left(150) << readBeyondEnd << beyond;

    // The header alone decides signature and version.
    QTest::newRow("header only, wrong signature") << QByteArray("QV\x01\x00", 4) << badFormat << format;
    // The version is judged from the header alone, before the missing count.
    QTest::newRow("header only, version 3") << withByte(valid, 2, 3).left(4) << newerVersion << newer;

    QTest::newRow("reversed signature") << withByte(withByte(valid, 0, 'Q'), 1, 'V') << badFormat << format;
    QTest::newRow("lower-case signature") << withByte(withByte(valid, 0, 'v'), 1, 'q') << badFormat << format;
    QTest::newRow("first letter wrong") << withByte(valid, 0, 'W') << badFormat << format;
    QTest::newRow("second letter wrong") << withByte(valid, 1, 0) << badFormat << format;
    // The signature is checked before the version, so "VV" with version 7 is a bad format, not a
    // newer file.
    QTest::newRow("wrong signature before newer version")
        << withByte(withByte(valid, 1, 'V'), 2, 7) << badFormat << format;

    // Version 0 is read like version 1.
    QTest::newRow("version 0") << withByte(valid, 2, 0) << QString() << ok;
    QTest::newRow("version 1") << valid << QString() << ok;
    // Version 2 is the sized record, which only holds more than five cities, so count 4 is
    // refused.
    QTest::newRow("version 2: a sized record's count cannot be 4")
        << withByte(valid, 2, 2) << badFormat << format;
    QTest::newRow("version 3") << withByte(valid, 2, 3) << newerVersion << newer;
    QTest::newRow("version 255") << withByte(valid, 2, 255) << newerVersion << newer;
    QTest::newRow("newer version with a bad count")
        << withByte(withByte(valid, 2, 3), 4, 0) << newerVersion << newer;

    // The filler byte is ignored whatever its value.
    QTest::newRow("filler 1") << withByte(valid, 3, 1) << QString() << ok;
    QTest::newRow("filler 128") << withByte(valid, 3, 128) << QString() << ok;
    QTest::newRow("filler 255") << withByte(valid, 3, 255) << QString() << ok;

    // Classic counts run from 3 to 5 only.
    QTest::newRow("count 0") << withByte(valid, 4, 0) << badFormat << format;
    QTest::newRow("count 2") << withByte(valid, 4, 2) << badFormat << format;
    QTest::newRow("count 3") << withByte(valid, 4, 3) << QString() << ok;
    QTest::newRow("count 5") << withByte(valid, 4, 5) << QString() << ok;
    QTest::newRow("count 6") << withByte(valid, 4, 6) << badFormat << format;
    QTest::newRow("count 255") << withByte(valid, 4, 255) << badFormat << format;

    // The task block of the known file is rows and columns 1..4.
    QTest::newRow("NaN in the block") << withCell(valid, 1, 2, notANumber) << badFormat << format;
    QTest::newRow("negative NaN in the block") << withCell(valid, 3, 4, -notANumber) << badFormat << format;
    QTest::newRow("signalling NaN in the block")
        << withCell(valid, 4, 1, std::bit_cast<double>(std::uint64_t(0x7ff0000000000001))) << badFormat
        << format;
    QTest::newRow("infinity in the block") << withCell(valid, 4, 3, infinity) << badFormat << format;
    QTest::newRow("minus infinity in the block") << withCell(valid, 2, 1, -infinity) << badFormat << format;
    // (5,4) is outside a four-city block, so the count is raised to 5 to bring it inside.
    QTest::newRow("NaN in the block of five")
        << withByte(withCell(valid, 5, 4, notANumber), 4, 5) << badFormat << format;
    // Diagonal cells and cells outside the block are not validated, so the same values pass there.
    QTest::newRow("NaN on the diagonal") << withCell(valid, 2, 2, notANumber) << QString() << ok;
    QTest::newRow("infinity on the diagonal") << withCell(valid, 4, 4, infinity) << QString() << ok;
    QTest::newRow("NaN outside the block") << withCell(valid, 5, 1, notANumber) << QString() << ok;
    QTest::newRow("infinity outside the block") << withCell(valid, 1, 5, -infinity) << QString() << ok;
    // With three cities, row 4 is outside the block.
    QTest::newRow("NaN in row 4 of three cities")
        << withByte(withCell(valid, 4, 1, notANumber), 4, 3) << QString() << ok;
    // InfinityCost itself is a valid forbidden move.
    QTest::newRow("forbidden cell in the block") << withCell(valid, 1, 2, InfinityCost) << QString() << ok;
    // The largest double is above InfinityCost and passes, unlike the costs between the limit and
    // InfinityCost below.
    QTest::newRow("largest double in the block")
        << withCell(valid, 2, 3, std::numeric_limits<double>::max()) << QString() << ok;

    // Costs of a larger magnitude than a task may hold; forbidden moves
    // stay what they are.
    const int range = int(TaskFileErrorKind::CostOutOfRange);
    const auto tooLarge = [](int r, int c) {
        // Row and column are 1-based and appear in the message in that order.
        return QStringLiteral(
                   "Стоимость в ячейке (%1;%2) по модулю больше предельной 1E20. Файл не загружен.")
            .arg(r)
            .arg(c);
    };
    QTest::newRow("1E22 in the block") << withCell(valid, 2, 3, 1e22) << tooLarge(2, 3) << range;
    QTest::newRow("-1E30 in the block") << withCell(valid, 4, 1, -1e30) << tooLarge(4, 1) << range;
    QTest::newRow("lowest double in the block")
        << withCell(valid, 1, 4, std::numeric_limits<double>::lowest()) << tooLarge(1, 4) << range;
    // Anything of larger magnitude than 1E20 but under InfinityCost is refused, even the double
    // just below InfinityCost.
    QTest::newRow("just below a forbidden move")
        << withCell(valid, 3, 2, InfinityCost * 0.999) << tooLarge(3, 2) << range;
    QTest::newRow("the double just below a forbidden move")
        << withCell(valid, 3, 1, std::nextafter(InfinityCost, 0.0)) << tooLarge(3, 1) << range;
    QTest::newRow("next double above 1E20")
        << withCell(valid, 1, 2, std::nextafter(MaxTaskCost, 1e300)) << tooLarge(1, 2) << range;
    // The limit is inclusive: 1E20 and -1E20 themselves pass.
    QTest::newRow("1E20 in the block") << withCell(valid, 1, 2, MaxTaskCost) << QString() << ok;
    QTest::newRow("-1E20 in the block") << withCell(valid, 1, 2, -MaxTaskCost) << QString() << ok;
    // The range is checked only where finiteness is, inside the block and off the diagonal.
    QTest::newRow("1E22 outside the block") << withCell(valid, 5, 1, 1e22) << QString() << ok;
    QTest::newRow("1E22 on the diagonal") << withCell(valid, 3, 3, 1e22) << QString() << ok;

    // Bytes after the record are ignored for the task; these 0xff bytes do not form a trailer.
    QTest::newRow("extra bytes") << valid + QByteArray(100, '\xff') << QString() << ok;
    // A second record, here with version 9, is never read.
    QTest::newRow("a second record after the first") << valid + withByte(valid, 2, 9) << QString() << ok;
}

void TestTaskFile::records()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(int, kind);

    const ProblemState before = bystander();
    ProblemState state = before;
    const auto error = loadAsTheEditorDoes(state, asSpan(bytes));

    // A non-empty message means the load must be refused with exactly this message and kind.
    if (!message.isEmpty()) {
        QVERIFY(error.has_value());
        QCOMPARE(QString::fromStdString(error->message), message);
        QCOMPARE(int(error->kind), kind);
        // A refusal must leave every field alone, SavedCostMatrix included.
        QVERIFY2(sameState(state, before), "a refused file changed the task");
        return;
    }

    QVERIFY2(!error, error ? error->message.c_str() : "");
    // Byte 4 is the count, cast through uint8_t because char may be signed.
    QCOMPARE(int(state.CityCount), int(std::uint8_t(bytes[4])));
    // All 25 cells come from the file, outside the block too.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(bitsOf(state.CostMatrix(r, c)), bitsOf(cellAt(bytes, r, c)));
    // A load sets CostMatrix and CityCount but leaves SavedCostMatrix as it was.
    QVERIFY2(sameCells(state.SavedCostMatrix, before.SavedCostMatrix), "a load changed the accepted task");
}

void TestTaskFile::writesGoldenTrailer()
{
    // With variant 11, the trailer bytes must be the known ones.
    const auto file = WriteTaskFile(knownTask(), 11);
    const QByteArray bytes(reinterpret_cast<const char *>(file.data()), qsizetype(file.size()));
    // The record is the one written without a variant, byte for byte.
    QCOMPARE(bytes.toHex(' '), (knownTaskBytes() + knownTrailerBytes()).toHex(' '));
}

void TestTaskFile::trailers_data()
{
    QTest::addColumn<QByteArray>("after"); // the bytes after the record
    QTest::addColumn<int>("variant");      // 0: none read

    const QByteArray known = knownTrailerBytes();
    const QByteArray eleven = littleEndian(11, 4);
    QTest::newRow("none") << QByteArray() << 0;
    QTest::newRow("variant 11") << known << 11;
    // Bytes after a valid trailer are ignored.
    QTest::newRow("followed by other bytes") << known + QByteArray("more") << 11;
    QTest::newRow("variant 1") << trailer("VQTR", 1, littleEndian(1, 4)) << 1;
    QTest::newRow("variant 99999") << trailer("VQTR", 1, littleEndian(99999, 4)) << 99999;
    // A later version adds fields after the variant.
    QTest::newRow("version 2, more fields") << trailer("VQTR", 2, eleven + QByteArray(8, '\x7f')) << 11;
    // 4 bytes of variant plus 1020 make 1024 bytes of fields, the most that is accepted.
    QTest::newRow("fields of 1024 bytes") << trailer("VQTR", 1, eleven + QByteArray(1020, 0)) << 11;

    // Stray bytes and trailers that do not check: the file loads as without.
    QTest::newRow("stray bytes") << QByteArray(100, '\xff') << 0;
    QTest::newRow("signature only") << QByteArray("VQTR") << 0;
    // Any truncation of the trailer drops the variant, but the record still loads.
    QTest::newRow("cut inside the checksum") << known.left(known.size() - 1) << 0;
    QTest::newRow("cut inside the variant") << known.left(9) << 0;
    QTest::newRow("wrong checksum") << trailer("VQTR", 1, eleven, false) << 0;
    // Byte 7 is the first byte of the variant; changing 0x0b to 0x0a no longer matches the stored
    // checksum.
    QTest::newRow("one bit of the variant flipped") << known.left(7) + char(0x0a) + known.mid(8) << 0;
    QTest::newRow("other signature") << trailer("VQTX", 1, eleven) << 0;
    // Version 0 is refused, though versions 1 and 2 are read.
    QTest::newRow("version 0") << trailer("VQTR", 0, eleven) << 0;
    // A field length of 3 cannot hold the 4-byte variant.
    QTest::newRow("fields too short for a variant") << trailer("VQTR", 1, eleven.left(3)) << 0;
    QTest::newRow("fields longer than 1024 bytes") << trailer("VQTR", 1, eleven + QByteArray(1021, 0)) << 0;
    // A field length of 40 reaches past the end of the file.
    QTest::newRow("length past the end") << known.left(5) + littleEndian(40, 2) + known.mid(7) << 0;
    // Variants run from 1 to 99999; 0 and 100000 are dropped.
    QTest::newRow("variant 0") << trailer("VQTR", 1, littleEndian(0, 4)) << 0;
    QTest::newRow("variant 100000") << trailer("VQTR", 1, littleEndian(100000, 4)) << 0;
    // A record in place of a trailer fails the trailer signature.
    QTest::newRow("a second record") << knownTaskBytes() << 0;
}

// The trailer's variant is read only when all of it checks; whatever else
// follows the record changes nothing about the task.
void TestTaskFile::trailers()
{
    QFETCH(QByteArray, after);
    QFETCH(int, variant);

    const QByteArray file = knownTaskBytes() + after;
    const auto result = ReadTaskFile(asSpan(file));
    QVERIFY(std::holds_alternative<TaskRecord>(result));
    const auto &record = std::get<TaskRecord>(result);
    // value_or(0): a missing variant is reported as 0, which no valid trailer carries.
    QCOMPARE(int(record.variant.value_or(0)), variant);
    QCOMPARE(record.CityCount, std::uint8_t(4));
    QVERIFY(sameCells(record.CostMatrix, knownTask().CostMatrix));
}

void TestTaskFile::variantRoundTrip_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("variant");
    QTest::newRow("3 cities, variant 1") << 3 << 1;
    QTest::newRow("4 cities, variant 7") << 4 << 7;
    QTest::newRow("5 cities, variant 999") << 5 << 999;
    QTest::newRow("5 cities, variant 12345") << 5 << 12345;
}

// A file written with a variant loads as the file without it, plus the
// variant; a change to the record's bytes after it was written leaves the
// task readable but the variant no longer read.
void TestTaskFile::variantRoundTrip()
{
    QFETCH(int, count);
    QFETCH(int, variant);

    ProblemState original = knownTask();
    original.CityCount = std::uint8_t(count);
    const auto file = WriteTaskFile(original, std::uint32_t(variant));
    const auto plain = WriteTaskFile(original);
    // The record part of a file with a variant equals the file written without one.
    QVERIFY(std::equal(plain.begin(), plain.end(), file.begin()));

    ProblemState loaded = bystander();
    const auto result = ReadTaskFile(file);
    QVERIFY(std::holds_alternative<TaskRecord>(result));
    QCOMPARE(int(std::get<TaskRecord>(result).variant.value_or(0)), variant);
    ApplyTaskRecord(loaded, std::get<TaskRecord>(result));
    QCOMPARE(int(loaded.CityCount), count);
    QVERIFY(sameCells(loaded.CostMatrix, original.CostMatrix));

    QByteArray edited(reinterpret_cast<const char *>(file.data()), qsizetype(file.size()));
    // (5,5) is outside the block or on the diagonal for three to five cities, so the edit passes
    // validation and only breaks the checksum.
    edited = withCell(edited, 5, 5, 43);
    const auto changed = ReadTaskFile(asSpan(edited));
    QVERIFY(std::holds_alternative<TaskRecord>(changed));
    QVERIFY(!std::get<TaskRecord>(changed).variant);
    // The edited cell is read back as edited.
    QCOMPARE(cellAt(edited, 5, 5), std::get<TaskRecord>(changed).CostMatrix(5, 5));
}

void TestTaskFile::sizedRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Empty when the record is accepted.
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");

    const QByteArray seven = sizedBytes(7);
    const int ok = -1;
    const int beyond = int(TaskFileErrorKind::ReadBeyondEnd);
    const int format = int(TaskFileErrorKind::BadFormat);
    const int newer = int(TaskFileErrorKind::NewerVersion);
    const int range = int(TaskFileErrorKind::CostOutOfRange);
    const auto tooLarge = [](int r, int c) {
        return QStringLiteral(
                   "Стоимость в ячейке (%1;%2) по модулю больше предельной 1E20. Файл не загружен.")
            .arg(r)
            .arg(c);
    };

    QTest::newRow("seven cities") << seven << QString() << ok;
    QTest::newRow("six cities") << sizedBytes(6) << QString() << ok;
    QTest::newRow("ten cities") << sizedBytes(10) << QString() << ok;

    QTest::newRow("header only") << seven.left(4) << readBeyondEnd << beyond;
    QTest::newRow("count without cells") << seven.left(5) << readBeyondEnd << beyond;
    QTest::newRow("inside the first cell") << seven.left(9) << readBeyondEnd << beyond;
    QTest::newRow("last byte missing") << seven.left(seven.size() - 1) << readBeyondEnd << beyond;
    // The count sizes the record: seven cities need more than six's cells.
    QTest::newRow("count 7 over the cells of 6") << withByte(sizedBytes(6), 4, 7) << readBeyondEnd << beyond;
    // Unlike the classic record, the sized record checks its count right after reading it, before
    // the cells.
    QTest::newRow("a bad count before the cells") << withByte(seven.left(5), 4, 11) << badFormat << format;

    QTest::newRow("count 0") << withByte(seven, 4, 0) << badFormat << format;
    QTest::newRow("count 3") << withByte(seven, 4, 3) << badFormat << format;
    // Five cities always go in the classic record.
    QTest::newRow("count 5") << withByte(seven, 4, 5) << badFormat << format;
    // The 2000 padding bytes cover the cells of any count, so only the count itself is at fault.
    QTest::newRow("count 11") << withByte(seven, 4, 11) + QByteArray(2000, 0) << badFormat << format;
    QTest::newRow("count 255") << withByte(seven, 4, 255) << badFormat << format;
    QTest::newRow("version 3") << withByte(seven, 2, 3) << newerVersion << newer;
    QTest::newRow("wrong signature") << withByte(seven, 1, 'R') << badFormat << format;
    QTest::newRow("filler 255") << withByte(seven, 3, 255) << QString() << ok;

    QTest::newRow("NaN in the first cell") << withSizedCell(seven, 1, 2, notANumber) << badFormat << format;
    // (7,6) is the last off-diagonal cell for seven cities.
    QTest::newRow("infinity in the last cell") << withSizedCell(seven, 7, 6, infinity) << badFormat << format;
    QTest::newRow("-infinity in row 6") << withSizedCell(seven, 6, 1, -infinity) << badFormat << format;
    QTest::newRow("NaN on the diagonal") << withSizedCell(seven, 7, 7, notANumber) << QString() << ok;
    QTest::newRow("next double above 1E20 in the last row")
        << withSizedCell(seven, 7, 3, std::nextafter(MaxTaskCost, 1e300)) << tooLarge(7, 3) << range;
    QTest::newRow("-1E20 in row 6") << withSizedCell(seven, 6, 7, -MaxTaskCost) << QString() << ok;
    // The large cost at (2,1) comes first, but the NaN at (7,1) decides the error: finiteness is
    // checked across the block before any range check.
    QTest::newRow("NaN before a large cost")
        << withSizedCell(withSizedCell(seven, 2, 1, 1e30), 7, 1, notANumber) << badFormat << format;
    QTest::newRow("extra bytes") << seven + QByteArray(100, '\xff') << QString() << ok;
}

// The sized record is checked as the classic one is, and a refused file
// changes nothing.
void TestTaskFile::sizedRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(int, kind);

    const ProblemState before = bystander();
    ProblemState state = before;
    const auto error = loadAsTheEditorDoes(state, asSpan(bytes));
    if (!message.isEmpty()) {
        QVERIFY(error.has_value());
        QCOMPARE(QString::fromStdString(error->message), message);
        QCOMPARE(int(error->kind), kind);
        QVERIFY2(sameState(state, before), "a refused file changed the task");
        return;
    }
    QVERIFY2(!error, error ? error->message.c_str() : "");
    // Sized cells are laid out n per row, so the offsets use n instead of 5.
    const int n = std::uint8_t(bytes[4]);
    QCOMPARE(int(state.CityCount), n);
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            const int offset = 5 + ((r - 1) * n + (c - 1)) * 8;
            std::uint64_t bits = 0;
            for (int i = 0; i < 8; ++i)
                bits |= std::uint64_t(std::uint8_t(bytes[offset + i])) << (8 * i);
            QCOMPARE(bitsOf(state.CostMatrix(r, c)), bits);
        }
    }
    QVERIFY2(sameCells(state.SavedCostMatrix, before.SavedCostMatrix), "a load changed the accepted task");
}

void TestTaskFile::everySize_data()
{
    QTest::addColumn<int>("count");
    // Every count the writer handles, from 3 up to MaxCities.
    for (int n = 3; n <= MaxCities; ++n)
        QTest::addRow("%d cities", n) << n;
}

// Every size goes out in its record and comes back whole, variant and all:
// up to five cities in the classic record, above in the sized one.
void TestTaskFile::everySize()
{
    QFETCH(int, count);

    const ProblemState original = sizedTask(count);
    const auto file = WriteTaskFile(original, 321);
    // The trailer adds 15 bytes: 4 of signature, 1 of version, 2 of length, 4 of variant and 4 of
    // checksum. Seven cities give 5 + 392 = 397 record bytes and a 412-byte file.
    const std::size_t recordSize = count <= 5 ? 205 : 5 + std::size_t(count * count) * 8;
    QCOMPARE(file.size(), recordSize + 15);
    // Byte 2 is the record version: 1 for classic, 2 for sized.
    QCOMPARE(int(file[2]), count <= 5 ? 1 : 2);
    if (count > 5) {
        const QByteArray expected = sizedBytes(count);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(file.data()), qsizetype(recordSize)), expected);
    } else {
        const auto classic = WriteTaskFile(original);
        QVERIFY(std::equal(classic.begin(), classic.end(), file.begin()));
    }
    // The trailer follows the record, its checksum over all before it.
    QVERIFY(test::CheckTaskFileInvariants(file) == std::nullopt);

    ProblemState loaded = bystander();
    const auto result = ReadTaskFile(file);
    QVERIFY(std::holds_alternative<TaskRecord>(result));
    QCOMPARE(int(std::get<TaskRecord>(result).variant.value_or(0)), 321);
    ApplyTaskRecord(loaded, std::get<TaskRecord>(result));
    QCOMPARE(int(loaded.CityCount), count);
    for (int r = 1; r <= count; ++r)
        for (int c = 1; c <= count; ++c)
            QCOMPARE(bitsOf(loaded.CostMatrix(r, c)), bitsOf(original.CostMatrix(r, c)));
    // The record written from the loaded state matches the original's, so the load kept everything
    // the record holds.
    QCOMPARE(WriteTaskRecord(loaded), WriteTaskRecord(original));
    // Loaded began as a bystander, so its saved matrix must still be the bystander's.
    QVERIFY2(sameCells(loaded.SavedCostMatrix, bystander().SavedCostMatrix),
             "a load changed the accepted task");
}

QTEST_APPLESS_MAIN(TestTaskFile)
#include "tst_taskfile.moc"
