#include "render/FontColour.h"
#include "render/Language.h"
#include "ui/app/Application.h"
#include "ui/windows/PrintFontDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QListView>
#include <QTest>

using namespace vetrama;

Q_DECLARE_METATYPE(vetrama::FontSpec)

class TestPrintFont : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void conversions_data();
    void conversions();
    void systemColours();
    void dialogOpensOnTheFont_data();
    void dialogOpensOnTheFont();
};

void TestPrintFont::initTestCase()
{
    // The dialog as the program shows it: Qt's own texts in Russian, the
    // style names included.
    (void) InstallQtTranslation(*qApp, Language::Russian, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void TestPrintFont::conversions_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<int>("style");
    QTest::addColumn<QColor>("qcolour");

    QTest::newRow("defaults") << -12 << 0u << 0 << QColor(Qt::black);
    QTest::newRow("red, bold") << -16 << 0x0000FFu << int(FontBold) << QColor(255, 0, 0);
    QTest::newRow("blue, every style")
        << -13 << 0xFF0000u << int(FontBold | FontItalic | FontUnderline | FontStrikeOut)
        << QColor(0, 0, 255);
    QTest::newRow("mixed colour") << -20 << 0x00804020u << int(FontItalic) << QColor(0x20, 0x40, 0x80);
}

void TestPrintFont::conversions()
{
    QFETCH(int, height);
    QFETCH(uint, colour);
    QFETCH(int, style);
    QFETCH(QColor, qcolour);

    const FontSpec spec{"Liberation Mono", height, colour, static_cast<std::uint8_t>(style)};
    const QFont font = ToQFont(spec);
    QCOMPARE(font.family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(font.pixelSize(), -height);
    QCOMPARE(font.bold(), (style & FontBold) != 0);
    QCOMPARE(font.strikeOut(), (style & FontStrikeOut) != 0);
    QCOMPARE(ToQColor(colour), qcolour);
    QVERIFY(FromQFont(font, ToQColor(colour)) == spec);

    // The font dialog speaks points: 9 points is -12 at 96 pixels per inch.
    QFont points = font;
    points.setPointSizeF(-height * 72.0 / 96.0);
    QCOMPARE(FromQFont(points, qcolour).height, height);
}

void TestPrintFont::systemColours()
{
    QCOMPARE(ToQColor(0x80000008u), QColor(Qt::black)); // window text
    QCOMPARE(ToQColor(0x80000005u), QColor(Qt::white)); // window
    QCOMPARE(ToQColor(0x800000FFu), QColor(Qt::black)); // no such colour
    // An empty face is the application's default face.
    QCOMPARE(ToQFont(FontSpec{"", -12, 0, 0}).family(), QApplication::font().family());
}

void TestPrintFont::dialogOpensOnTheFont_data()
{
    QTest::addColumn<FontSpec>("font");
    QTest::addColumn<bool>("fixedPitch");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("colour");

    // The system lacks Courier New; the lists select the monospaced family
    // the screen draws it with, not the application's proportional face.
    QTest::newRow("Courier New, 9 points") << FontSpec{} << true << 9.0 << QStringLiteral("Черный");
    QTest::newRow("a face the system has, bold") << FontSpec{"Liberation Serif", -16, 0x0000FF, FontBold}
                                                 << false << 12.0 << QStringLiteral("Красный");
    // 9.75 points shows as the nearest size the lists offer.
    QTest::newRow("a face nothing is called, italic, own colour")
        << FontSpec{"No Such Face", -13, 0x123456, FontItalic} << false << 10.0 << QStringLiteral("Другой");
}

// What the dialog shows before anyone touches it; it is prepared, not run.
void TestPrintFont::dialogOpensOnTheFont()
{
    QFETCH(FontSpec, font);
    QFETCH(bool, fixedPitch);
    QFETCH(double, points);
    QFETCH(QString, colour);

    const PrintFontDialog dialog(font);
    QCOMPARE(dialog.objectName(), QStringLiteral("FontDlg"));
    const QString drawnWith = QFontInfo(ToQFont(font)).family();
    QVERIFY(QFontDatabase::families().contains(drawnWith));

    auto *lists = dialog.findChild<QFontDialog *>();
    QVERIFY(lists);
    const QList<QListView *> views = lists->findChildren<QListView *>();
    QVERIFY(!views.isEmpty());
    // The lists' selections, as the user sees them.
    QCOMPARE(views.front()->currentIndex().data().toString(), drawnWith);
    QVERIFY(views.size() >= 2);
    QCOMPARE(views[1]->currentIndex().data().toString(), QFontInfo(ToQFont(font)).styleName());
    QCOMPARE(dialog.shownFont().family(), drawnWith);
    QCOMPARE(QFontInfo(dialog.shownFont()).fixedPitch(), fixedPitch);
    QCOMPARE(dialog.shownFont().pointSizeF(), points);
    QCOMPARE(dialog.shownFont().bold(), (font.style & FontBold) != 0);
    QCOMPARE(dialog.shownFont().italic(), (font.style & FontItalic) != 0);
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("fontColour"))->currentText(), colour);

    // Taken as it opened, the dialog gives back the very font it was given.
    const FontSpec chosen = dialog.chosenFont();
    QCOMPARE(QString::fromStdString(chosen.name), QString::fromStdString(font.name));
    QVERIFY(chosen == font);
}

QTEST_MAIN(TestPrintFont)
#include "tst_printfont.moc"
