/*
 * Data-driven QtTest cases for the conversions between doubles or 32-bit integers and text. Each
 * `_data` slot fills a table whose rows QtTest feeds, one at a time, to the slot of the same name
 * without the suffix, which fetches the columns by name and type. `ParseNumber` and `ParseInteger`
 * return a variant holding either the value or a `ConversionError` whose message the tests compare
 * word for word. The last case needs no table: it checks that `FormatNumber` and `ParseNumber`
 * agree with each other.
 */
#include "core/NumberText.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace vetrama;

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void parseNumber_data();
    void parseNumber();
    void parseEitherSeparator_data();
    void parseEitherSeparator();
    void parseInteger_data();
    void parseInteger();
    // Has no `_data` partner: it loops over its own values under both separators.
    void formatReadsBackAsTheSameText();
};

void TestNumberText::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");

    // NaN and the infinities come from `numeric_limits`, since no double literal spells them.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("zero") << 0.0 << "."
                          << "0";
    // The sign of a negative zero is dropped, so -0.0 and 0.0 print alike.
    QTest::newRow("negative zero") << -0.0 << "."
                                   << "0";
    QTest::newRow("whole") << 7.0 << "."
                           << "7";
    QTest::newRow("hundred") << 100.0 << "."
                             << "100";
    QTest::newRow("half with comma") << 2.5 << ","
                                     << "2,5";
    QTest::newRow("negative fraction") << -3.25 << "."
                                       << "-3.25";
    // The exponent form uses a capital E with no plus sign and no leading zeros, and its mantissa
    // takes the chosen separator, as the comma row below shows.
    QTest::newRow("infinity cost") << 1.7e38 << "."
                                   << "1.7E38";
    QTest::newRow("infinity cost with comma") << 1.7e38 << ","
                                              << "1,7E38";
    QTest::newRow("one millionth") << 1e-6 << "."
                                   << "1E-6";
    QTest::newRow("negative small") << -1.5e-7 << "."
                                    << "-1.5E-7";
    // The switch to exponent form for small magnitudes lies at 1e-5: 0.00001 stays fixed while
    // 9.9e-6 does not.
    QTest::newRow("threshold stays fixed") << 0.00001 << "."
                                           << "0.00001";
    QTest::newRow("just below threshold") << 9.9e-6 << "."
                                          << "9.9E-6";
    QTest::newRow("small fixed") << 1.5e-5 << "."
                                 << "0.000015";
    // In double arithmetic 0.1 + 0.2 is 0.30000000000000004, which prints as 0.3 once rounded to
    // 15 significant digits.
    QTest::newRow("tenth plus fifth") << 0.1 + 0.2 << "."
                                      << "0.3";
    // At most 15 significant digits are written, and the last one is rounded, so two thirds ends
    // in 7.
    QTest::newRow("third") << 1.0 / 3.0 << "."
                           << "0.333333333333333";
    QTest::newRow("two thirds rounds") << 2.0 / 3.0 << "."
                                       << "0.666666666666667";
    // Fifteen integer digits stay in fixed form; 1e15, the first value needing sixteen, goes to
    // exponent form.
    QTest::newRow("fifteen digits") << 123456789012345.0 << "."
                                    << "123456789012345";
    QTest::newRow("sixteen digits") << 1e15 << "."
                                    << "1E15";
    QTest::newRow("sixteen digits rounded") << 1234567890123456.0 << "."
                                            << "1.23456789012346E15";
    // Rounding comes before the choice of form: 999999999999999.9 rounds to 15 digits as
    // 1000000000000000, which has sixteen digits and so prints as 1E15.
    QTest::newRow("rounds up into exponent") << 999999999999999.9 << "."
                                             << "1E15";
    QTest::newRow("large") << 1e100 << "."
                           << "1E100";
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << "."
                                    << "1.79769313486232E308";
    // NaN and the infinities get fixed words that do not depend on the separator.
    QTest::newRow("nan") << nan << "."
                         << "NAN";
    QTest::newRow("inf") << infinity << "."
                         << "INF";
    QTest::newRow("-inf") << -infinity << "."
                          << "-INF";
}

void TestNumberText::format()
{
    QFETCH(double, value);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    // The separator column becomes the format's separator string.
    const NumberFormat fmt{separator.toStdString()};
    QCOMPARE(QString::fromStdString(FormatNumber(value, fmt)), expected);
}

void TestNumberText::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("error");

    const QString notFloat = QStringLiteral("'%1' is not a valid floating point value");
    // An empty error column means the row expects a number; otherwise the expected value is
    // unused.
    QTest::newRow("whole") << "12"
                           << "." << 12.0 << "";
    QTest::newRow("blanks around") << "  2.5 "
                                   << "." << 2.5 << "";
    QTest::newRow("plus sign") << "+3"
                               << "." << 3.0 << "";
    QTest::newRow("negative exponent form") << "-1e3"
                                            << "." << -1000.0 << "";
    QTest::newRow("capital exponent") << "1E-6"
                                      << "." << 1e-6 << "";
    QTest::newRow("exponent with plus") << "2.5e+2"
                                        << "." << 250.0 << "";
    QTest::newRow("comma separator") << "2,5"
                                     << "," << 2.5 << "";
    QTest::newRow("trailing separator") << "5."
                                        << "." << 5.0 << "";
    QTest::newRow("leading separator") << ".5"
                                       << "." << 0.5 << "";
    QTest::newRow("infinity cost") << "1.7E38"
                                   << "." << 1.7e38 << "";
    // Underflow is not an error: the text reads as zero.
    QTest::newRow("underflow reads as zero") << "1e-400"
                                             << "." << 0.0 << "";
    // The overflow message does not quote the text, unlike the other refusals.
    QTest::newRow("overflow") << "1e400"
                              << "." << 0.0 << "Floating point overflow";
    // Four hundred nines overflow through their digit count alone, with no exponent.
    QTest::newRow("overflow by digits") << QString(400, '9') << "." << 0.0 << "Floating point overflow";
    QTest::newRow("negative overflow") << "-2e308"
                                       << "." << 0.0 << "Floating point overflow";
    // The message quotes the text as given, untrimmed, so a lone blank is quoted with its space.
    QTest::newRow("empty") << ""
                           << "." << 0.0 << notFloat.arg("");
    QTest::newRow("blank") << " "
                           << "." << 0.0 << notFloat.arg(" ");
    QTest::newRow("letters") << "abc"
                             << "." << 0.0 << notFloat.arg("abc");
    // Only the format's separator is accepted; the other mark makes the whole text invalid.
    QTest::newRow("full stop under comma") << "2.5"
                                           << "," << 0.0 << notFloat.arg("2.5");
    QTest::newRow("comma under full stop") << "2,5"
                                           << "." << 0.0 << notFloat.arg("2,5");
    // `FormatNumber` writes NAN and INF, but `ParseNumber` refuses both, so these texts do not
    // read back.
    QTest::newRow("nan text") << "NAN"
                              << "." << 0.0 << notFloat.arg("NAN");
    QTest::newRow("inf text") << "INF"
                              << "." << 0.0 << notFloat.arg("INF");
    QTest::newRow("infinity text") << "..."
                                   << "." << 0.0 << notFloat.arg("...");
    QTest::newRow("bare exponent") << "1e"
                                   << "." << 0.0 << notFloat.arg("1e");
    QTest::newRow("inner blank") << "1 2"
                                 << "." << 0.0 << notFloat.arg("1 2");
    // Only one leading sign is taken.
    QTest::newRow("two signs") << "--1"
                               << "." << 0.0 << notFloat.arg("--1");
    // Hexadecimal is refused here, although `ParseInteger` accepts it.
    QTest::newRow("hexadecimal") << "0x10"
                                 << "." << 0.0 << notFloat.arg("0x10");
    QTest::newRow("separator alone") << "."
                                     << "." << 0.0 << notFloat.arg(".");
}

void TestNumberText::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(double, expected);
    QFETCH(QString, error);
    const auto result = ParseNumber(text.toStdString(), NumberFormat{separator.toStdString()});
    // Either way, a failing check names the text through `QVERIFY2`.
    if (error.isEmpty()) {
        QVERIFY2(std::holds_alternative<double>(result), qPrintable(text));
        QCOMPARE(std::get<double>(result), expected);
    } else {
        QVERIFY2(std::holds_alternative<ConversionError>(result), qPrintable(text));
        QCOMPARE(QString::fromStdString(std::get<ConversionError>(result).message), error);
    }
}

void TestNumberText::parseEitherSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected"); // NaN: refused as not a number

    const double refused = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("the locale's comma") << "2,5" << 2.5;
    QTest::newRow("a full stop as well") << "2.5" << 2.5;
    QTest::newRow("full stop with exponent") << "-1.5E3" << -1500.0;
    QTest::newRow("leading full stop") << ".5" << 0.5;
    QTest::newRow("trailing comma") << "7," << 7.0;
    // Each separator is accepted alone, but a number holding both is refused, in either order.
    QTest::newRow("both in one number") << "1,5.5" << refused;
    QTest::newRow("full stop then comma") << "1.5,5" << refused;
    QTest::newRow("two full stops") << "2..5" << refused;
    QTest::newRow("separator alone") << "." << refused;
}

void TestNumberText::parseEitherSeparator()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // The comma is this format's separator; the rows show that a full stop is accepted as well.
    const auto result = ParseNumber(text.toStdString(), NumberFormat{",", "."});
    // Refusal is tested with `isnan`, since NaN never compares equal to itself and `QCOMPARE`
    // could not match it.
    if (std::isnan(expected)) {
        QVERIFY2(std::holds_alternative<ConversionError>(result), qPrintable(text));
        QCOMPARE(QString::fromStdString(std::get<ConversionError>(result).message),
                 QStringLiteral("'%1' is not a valid floating point value").arg(text));
    } else {
        QVERIFY2(std::holds_alternative<double>(result), qPrintable(text));
        QCOMPARE(std::get<double>(result), expected);
    }
}

void TestNumberText::parseInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("ok");

    QTest::newRow("plain") << "12" << 12 << true;
    QTest::newRow("blanks and sign") << " -5 " << -5 << true;
    // Integers accept hexadecimal after either 0x or $.
    QTest::newRow("hex 0x") << "0x64" << 100 << true;
    QTest::newRow("hex dollar") << "$FF" << 255 << true;
    // Eight hex digits are taken as a 32-bit pattern, so all ones reads as -1 rather than
    // overflowing.
    QTest::newRow("hex all ones") << "0xFFFFFFFF" << -1 << true;
    QTest::newRow("largest") << "2147483647" << 2147483647 << true;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int before
    // negation.
    QTest::newRow("smallest") << "-2147483648" << (-2147483647 - 1) << true;
    // Decimal text is range-checked: one past either end of int32 is refused.
    QTest::newRow("too large") << "2147483648" << 0 << false;
    QTest::newRow("too small") << "-2147483649" << 0 << false;
    QTest::newRow("fraction") << "1.5" << 0 << false;
    QTest::newRow("empty") << "" << 0 << false;
    QTest::newRow("word") << "yes" << 0 << false;
    QTest::newRow("bare 0x") << "0x" << 0 << false;
}

void TestNumberText::parseInteger()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QFETCH(bool, ok);
    const auto result = ParseInteger(text.toStdString());
    if (ok) {
        QVERIFY2(std::holds_alternative<std::int32_t>(result), qPrintable(text));
        QCOMPARE(std::get<std::int32_t>(result), expected);
    } else {
        // Every refusal carries the same message, quoting the text.
        QVERIFY(std::holds_alternative<ConversionError>(result));
        QCOMPARE(QString::fromStdString(std::get<ConversionError>(result).message),
                 QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

// What the editor shows after a load must read back on acceptance to the
// value shown, under either separator.
void TestNumberText::formatReadsBackAsTheSameText()
{
    // The values include ones that need exponent form and ones whose digits are cut to 15.
    const double values[] = {0.0, 2.5, -7.0, 1.0 / 3.0, 1e-6, 1.7e38, 123456.789, -2.5e-12, 6.02214076e23};
    for (const char *sep : {".", ","}) {
        const NumberFormat fmt{sep};
        for (double v : values) {
            const std::string text = FormatNumber(v, fmt);
            const auto back = ParseNumber(text, fmt);
            QVERIFY2(std::holds_alternative<double>(back), text.c_str());
            // The texts are compared, not the doubles: 1/3 prints with 15 digits and reads back as
            // a different double, yet that double prints as the same text.
            QCOMPARE(FormatNumber(std::get<double>(back), fmt), text);
        }
    }
}

// No QApplication is made, since these conversions need none.
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
