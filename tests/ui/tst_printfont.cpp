#include "render/FontColour.h"
#include "ui/app/PrintFont.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vetrama;

class TestPrintFont : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void systemColours();
    void dialog_data();
    void dialog();
};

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

void TestPrintFont::dialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestPrintFont::dialog()
{
    QFETCH(bool, accept);
    // Answer the dialog once it is up: pick green and confirm or cancel.
    QTimer::singleShot(0, this, [accept] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        auto *colours = modal->findChild<QComboBox *>(QStringLiteral("fontColour"));
        QVERIFY(colours);
        QCOMPARE(colours->currentText(), QStringLiteral("Красный"));
        colours->setCurrentIndex(colours->findText(QStringLiteral("Зеленый")));
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });

    QtFontChooser chooser;
    const FontSpec current{"Liberation Mono", -16, 0x0000FF, FontItalic};
    const std::optional<FontSpec> chosen = chooser.chooseFont(nullptr, current);
    QCOMPARE(chosen.has_value(), accept);
    if (accept) {
        QCOMPARE(chosen->colour, 0x008000u);
        QCOMPARE(chosen->height, -16);
        QCOMPARE(int(chosen->style), int(FontItalic));
        QVERIFY(!chosen->name.empty());
    }
}

QTEST_MAIN(TestPrintFont)
#include "tst_printfont.moc"
