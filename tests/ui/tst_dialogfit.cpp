#include "ControlTexts.h"

#include "io/Settings.h"
#include "support/ScriptedDialogs.h"
#include "ui/app/AppState.h"
#include "ui/widgets/CostGrid.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/UpDown.h"
#include "ui/windows/AboutForm.h"
#include "ui/windows/PropsForm.h"
#include "ui/windows/TaskForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QToolBar>
#include <QTranslator>

#include <algorithm>

#include <memory>
#include <vector>

using namespace vetrama;
using namespace vetrama::test;

namespace {

enum class Which { Parameters, About, TaskEditor };
enum class Speaking { Russian, English, Doubled };

// A language whose every text is the Russian one said twice: longer than
// any translation, so every place that grows for its text has to.
class DoublingTranslator final : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (!QByteArray(context).startsWith("vetrama::"))
            return {};
        const QString text = QString::fromUtf8(sourceText);
        return text + QLatin1Char(' ') + text;
    }
    [[nodiscard]] bool isEmpty() const override { return false; }
};

// The desktop's font: Qt's default, or a larger one a user may set.
enum class Face { Default, Larger };
constexpr qreal LargerPoints = 14;

QString where(const QWidget &widget)
{
    return widget.objectName().isEmpty() ? QLatin1String(widget.metaObject()->className())
                                         : widget.objectName();
}

// The controls placed on a surface: its direct children but the shapes
// that paint the backgrounds.
QList<QWidget *> controlsOn(const QWidget &surface)
{
    QList<QWidget *> controls;
    for (QWidget *child : surface.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<TShape *>(child) && child->isVisibleTo(surface.window()))
            controls << child;
    }
    return controls;
}

// What is wrong with the control's text in its place, or nothing.
QString textClipped(const QWidget &control)
{
    if (const auto *label = qobject_cast<const QLabel *>(&control)) {
        if (label->text().isEmpty())
            return {};
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height())
                return QStringLiteral("wrapped text taller than the label");
            for (const QString &word : label->text().split(QRegularExpression(QStringLiteral("\\s+"))))
                if (label->fontMetrics().horizontalAdvance(word) > label->width())
                    return QStringLiteral("word wider than the label: ") + word;
            return {};
        }
        if (label->sizeHint().width() > label->width() || label->fontMetrics().height() > label->height())
            return QStringLiteral("text larger than the label");
        return {};
    }
    if (const auto *push = qobject_cast<const QPushButton *>(&control)) {
        if (!pushButtonTextFits(*push))
            return QStringLiteral("text larger than the button's contents");
        return {};
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(&control)) {
        if (!lineEditTextFits(*edit))
            return QStringLiteral("text larger than the box");
        return {};
    }
    if (const auto *table = qobject_cast<const QTableView *>(&control))
        return tableTextsClipped(*table).join(QStringLiteral("; "));
    if (const auto *bar = qobject_cast<const QToolBar *>(&control)) {
        // A button that does not fit goes behind the extension arrow.
        for (QAction *action : bar->actions()) {
            const QWidget *button = bar->widgetForAction(action);
            if (!button || !button->isVisibleTo(bar) || !bar->rect().contains(button->geometry()))
                return QStringLiteral("a button not whole on the bar: ") + action->text();
        }
        return {};
    }
    if (qobject_cast<const QCheckBox *>(&control) || qobject_cast<const QComboBox *>(&control)) {
        // A box's size hint is its text's, or its longest item's.
        const QSize needs = control.sizeHint();
        if (needs.width() > control.width() || needs.height() > control.height())
            return QStringLiteral("text larger than the box");
        return {};
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(&control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title
            = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        // The style sizes the title's place by its own measure; the text
        // drawn from there must end inside the box.
        const int text = group->fontMetrics().horizontalAdvance(group->title());
        if (title.right() >= group->width() || title.x() + text > group->width())
            return QStringLiteral("title wider than the group");
        return {};
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Which)
Q_DECLARE_METATYPE(Speaking)
Q_DECLARE_METATYPE(Face)

// The parameters, about and task editor windows in either language, at the
// desktop's usual font and a larger one: every text shows whole, no two
// controls overlap, every control stands on one background. In Russian at
// the usual font the windows keep their designed places (the editor's are
// checked with its other behaviour).
class TestDialogFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void textsFitAndNothingOverlaps_data();
    void textsFitAndNothingOverlaps();
    void designedPlacesInRussian();
    void growsWithTheFace_data();
    void growsWithTheFace();

private:
    // Makes the dialog as the program would, speaking the language with the
    // desktop's face; the editor shows that many cities.
    std::unique_ptr<FlatDialog> make(Which which, Speaking speaking, Face face, int cities = ClassicMaxCities)
    {
        QCoreApplication::removeTranslator(&m_english);
        QCoreApplication::removeTranslator(&m_doubling);
        if (speaking == Speaking::English)
            QCoreApplication::installTranslator(&m_english);
        if (speaking == Speaking::Doubled)
            QCoreApplication::installTranslator(&m_doubling);
        if (face == Face::Larger) {
            QFont larger = m_desktop;
            larger.setPointSizeF(LargerPoints);
            QApplication::setFont(larger);
        }
        QWidget &main = *m_mains.emplace_back(std::make_unique<QWidget>());
        main.setGeometry(100, 80, 589, 460);
        switch (which) {
        case Which::Parameters:
            return std::make_unique<TPropsForm>(m_settings, m_dialogs, main);
        case Which::About:
            return std::make_unique<TAboutForm>(main);
        case Which::TaskEditor:
            break;
        }
        auto editor = std::make_unique<TTaskForm>(&main, m_state.problem, m_state.settings, m_state.random,
                                                  m_dialogs, m_state.recentTasks);
        editor->findChild<TUpDown *>(QStringLiteral("udCities"))->setPosition(cities);
        // The widest number the variant's box shows.
        auto *variant = editor->findChild<TUpDown *>(QStringLiteral("udVariant"));
        variant->setPosition(variant->maximum());
        return editor;
    }

    QTranslator m_english;
    DoublingTranslator m_doubling;
    QFont m_desktop;
    Settings m_settings;
    AppState m_state;
    test::ScriptedDialogs m_dialogs;
    // The main windows the dialogs were made over; the dialogs go first.
    std::vector<std::unique_ptr<QWidget>> m_mains;
};

void TestDialogFit::initTestCase()
{
    QVERIFY(m_english.load(QStringLiteral(":/i18n/vetrama_en.qm")));
    m_desktop = QApplication::font();
    // The design's desktop font: Qt's default 9 points at 96 dots an inch.
    QCOMPARE(QFontInfo(m_desktop).pixelSize(), 12);
}

void TestDialogFit::cleanup()
{
    QCoreApplication::removeTranslator(&m_english);
    QCoreApplication::removeTranslator(&m_doubling);
    QApplication::setFont(m_desktop);
    m_mains.clear();
}

void TestDialogFit::textsFitAndNothingOverlaps_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<int>("cities");
    QTest::addColumn<Speaking>("speaking");
    QTest::addColumn<Face>("face");

    struct Shown
    {
        Which which;
        int cities;
        const char *name;
    };
    for (const Shown &shown : {Shown{Which::Parameters, 0, "parameters"}, Shown{Which::About, 0, "about"},
                               Shown{Which::TaskEditor, ClassicMaxCities, "task editor, 5 cities"},
                               Shown{Which::TaskEditor, MaxCities, "task editor, 10 cities"}})
        for (const auto &[speaking, language] : {std::pair{Speaking::Russian, "Russian"},
                                                 {Speaking::English, "English"},
                                                 {Speaking::Doubled, "every text twice"}})
            for (const auto &[face, faceName] :
                 {std::pair{Face::Default, "usual font"}, {Face::Larger, "larger font"}})
                QTest::addRow("%s, %s, %s", shown.name, language, faceName)
                    << shown.which << shown.cities << speaking << face;
}

void TestDialogFit::textsFitAndNothingOverlaps()
{
    QFETCH(Which, which);
    QFETCH(int, cities);
    QFETCH(Speaking, speaking);
    QFETCH(Face, face);
    const std::unique_ptr<FlatDialog> dialog = make(which, speaking, face, cities);
    if (speaking == Speaking::English) {
        // The translation reached the window.
        const auto *close
            = dialog->findChild<QPushButton *>(QLatin1String(which == Which::About ? "bbClose" : "bbCancel"));
        QVERIFY(close);
        QCOMPARE(close->text(), QLatin1String(which == Which::Parameters ? "Cancel" : "Close"));
    }
    if (speaking == Speaking::Doubled && face == Face::Default && cities <= ClassicMaxCities) {
        // The texts took more room than the design gives them (the editor's
        // grid of more cities gives them more).
        const QSize russian = make(which, Speaking::Russian, face, cities)->size();
        QVERIFY(dialog->width() >= russian.width() && dialog->height() >= russian.height());
        QVERIFY(dialog->size() != russian);
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    QList<QWidget *> surfaces{dialog.get()};
    for (QGroupBox *group : dialog->findChildren<QGroupBox *>())
        surfaces << group;
    for (const QWidget *surface : surfaces) {
        const QList<QWidget *> controls = controlsOn(*surface);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QWidget &control = *controls[i];
            const QString clipped = textClipped(control);
            QVERIFY2(clipped.isEmpty(), qPrintable(where(control) + QStringLiteral(": ") + clipped));
            QVERIFY2(surface->rect().contains(control.geometry()), qPrintable(where(control)));
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                QVERIFY2(!control.geometry().intersects(controls[j]->geometry()),
                         qPrintable(where(control) + QStringLiteral(" overlaps ") + where(*controls[j])));
            }
        }
    }
    // The shapes tile the window, but those drawn on another (a line), and
    // each control stands on one of them.
    const QList<TShape *> shapes = dialog->findChildren<TShape *>(Qt::FindDirectChildrenOnly);
    int area = 0;
    for (const TShape *shape : shapes) {
        if (std::none_of(shapes.begin(), shapes.end(), [&](const TShape *other) {
                return other != shape && other->geometry().contains(shape->geometry());
            }))
            area += shape->width() * shape->height();
    }
    QCOMPARE(area, dialog->width() * dialog->height());
    for (const QWidget *control : controlsOn(*dialog)) {
        QVERIFY2(
            std::any_of(shapes.begin(), shapes.end(),
                        [&](const TShape *shape) { return shape->geometry().contains(control->geometry()); }),
            qPrintable(where(*control)));
    }
    // The hint label holds the longest hint of any control whole.
    if (auto *lHint = dialog->findChild<QLabel *>(QStringLiteral("lHint"))) {
        for (const QWidget *control : dialog->findChildren<QWidget *>()) {
            if (control->statusTip().isEmpty())
                continue;
            lHint->setText(control->statusTip());
            QVERIFY2(textClipped(*lHint).isEmpty(), qPrintable(control->statusTip()));
        }
    }
}

// The places of the Russian windows at the usual font, as designed; those
// that follow the texts' widths are checked above.
void TestDialogFit::designedPlacesInRussian()
{
    const std::unique_ptr<FlatDialog> props = make(Which::Parameters, Speaking::Russian, Face::Default);
    QCOMPARE(props->width(), 456);
    const auto placeOf = [&](const char *name) {
        const auto *widget = props->findChild<QWidget *>(QLatin1String(name));
        return widget ? widget->geometry() : QRect();
    };
    QCOMPARE(placeOf("iIcon"), QRect(16, 16, 105, 97));
    QCOMPARE(placeOf("gbRandom"), QRect(152, 16, 137, 81));
    QCOMPARE(placeOf("gbPrinting"), QRect(296, 16, 145, 81));
    QCOMPARE(placeOf("lMin").topLeft(), QPoint(14, 24));
    QCOMPARE(placeOf("nRandMin"), QRect(88, 21, 33, 21));
    QCOMPARE(placeOf("nRandMax"), QRect(88, 45, 33, 21));
    QCOMPARE(placeOf("nPrintOffset").y(), 22);
    QCOMPARE(placeOf("nPrintOffset").size(), QSize(33, 21));
    QCOMPARE(placeOf("bbFont"), QRect(16, 48, 75, 25));
    QCOMPARE(placeOf("cbSavePos").y(), 104);
    QCOMPARE(placeOf("cbDetailedLog").topLeft(), QPoint(152, 125));
    // Stripe, white area and strip, the strip's controls where they were
    // at the strip's top.
    const QRect strip = placeOf("sButtons");
    QCOMPARE(placeOf("sIcon"), QRect(0, 0, 137, strip.top()));
    QCOMPARE(placeOf("sClient"), QRect(137, 0, 319, strip.top()));
    QCOMPARE(strip.bottom(), props->height() - 1);
    QCOMPARE(placeOf("tbHelp"), QRect(9, strip.top() + 8, 23, 23));
    QCOMPARE(placeOf("lHint").topLeft(), QPoint(40, strip.top() + 6));
    QCOMPARE(placeOf("lHint").width(), 241);
    QCOMPARE(placeOf("bbOK"), QRect(291, strip.top() + 7, 75, 25));
    QCOMPARE(placeOf("bbCancel"), QRect(373, strip.top() + 7, 75, 25));
    // The language row comes last, under the conventions.
    QVERIFY(placeOf("lLanguage").top() > placeOf("cbOrder").bottom());
    QVERIFY(placeOf("lLanguageNote").top() > placeOf("cbLanguage").bottom());
    QCOMPARE(placeOf("lLanguageNote").bottom() + 1 + 8, strip.top());

    const std::unique_ptr<FlatDialog> about = make(Which::About, Speaking::Russian, Face::Default);
    QCOMPARE(about->size(), QSize(384, 224));
    QCOMPARE(about->findChild<QWidget *>(QStringLiteral("sIcons"))->geometry(), QRect(0, 0, 137, 185));
    QCOMPARE(about->findChild<QWidget *>(QStringLiteral("sClient"))->geometry(), QRect(137, 0, 247, 185));
    QCOMPARE(about->findChild<QWidget *>(QStringLiteral("sButtons"))->geometry(), QRect(0, 185, 384, 39));
}

void TestDialogFit::growsWithTheFace_data()
{
    QTest::addColumn<Which>("which");
    QTest::newRow("parameters") << Which::Parameters;
    QTest::newRow("about") << Which::About;
    QTest::newRow("task editor") << Which::TaskEditor;
}

// A larger desktop font makes the window's face larger in proportion, and
// the window with it.
void TestDialogFit::growsWithTheFace()
{
    QFETCH(Which, which);
    const QSize usual = make(which, Speaking::Russian, Face::Default)->size();
    const std::unique_ptr<FlatDialog> larger = make(which, Speaking::Russian, Face::Larger);
    const int pixels = QFontInfo(larger->font()).pixelSize();
    QCOMPARE(pixels, QFontInfo(QApplication::font()).pixelSize() * 11 / 12);
    QVERIFY(pixels > 11);
    // Texts' heights do not grow exactly with the face's size.
    const qreal factor = pixels / 11.0;
    QVERIFY2(larger->width() >= usual.width() * factor * 0.95, qPrintable(QString::number(larger->width())));
    QVERIFY2(larger->height() >= usual.height() * factor * 0.9,
             qPrintable(QString::number(larger->height())));
}

QTEST_MAIN(TestDialogFit)
#include "tst_dialogfit.moc"
