#include "UiFixture.h"
#include "WindowParts.h"

#include "core/NullReporters.h"
#include "core/TreeDrawing.h"
#include "render/PainterSurface.h"
#include "render/ResultsFiles.h"
#include "ui/app/LocaleFormat.h"

#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

using namespace vetrama;

namespace {

// A task's costs by rows; the diagonal is ignored.
using Costs = std::vector<std::vector<double>>;

const Costs FourCities = {{0, 8, 2, 3}, {5, 0, 2, 2}, {2, 3, 0, 4}, {7, 7, 3, 0}};
const Costs FiveCities = {
    {0, 58, 5, 63, 34}, {78, 0, 13, 55, 57}, {82, 77, 0, 74, 97}, {85, 69, 11, 0, 73}, {63, 33, 13, 59, 0}};
// Bounds with long texts that reach the picture's right edge.
const Costs LongBounds = {
    {0, 1.23456789012, 2.34567890123}, {3.45678901234, 0, 4.56789012345}, {5.67890123456, 6.78901234567, 0}};

QString costText(double cost)
{
    return QString::number(cost, 'g', 15);
}

void solveInWindow(UiFixture &ui, const Costs &costs)
{
    std::vector<std::vector<QString>> rows;
    for (std::size_t r = 0; r < costs.size(); ++r) {
        rows.emplace_back();
        for (std::size_t c = 0; c < costs.size(); ++c)
            rows.back().push_back(r == c ? QString() : costText(costs[r][c]));
    }
    ui.runTaskCommand([&](QDialog &) {
        ui.stepCitiesTo(static_cast<int>(rows.size()));
        QVERIFY(ui.typeTask(rows));
        ui.click("bbOK");
    });
}

class DrawnNodes final : public TreeView
{
public:
    std::vector<TTreeNodeRec> drawn;
    void DrawNode(const TTreeNodeRec &node) override { drawn.push_back(node); }
};

// The nodes the solve of costs draws, in order, told by the core alone.
std::vector<TTreeNodeRec> drawnNodes(const Costs &costs)
{
    ProblemState problem = test::makeTask(costs);
    SolverState solver;
    ClearSolverState(solver);
    NullReporters others;
    DrawnNodes tree;
    (void) SolveTask(problem, solver, "1", others.reporters(others, tree));
    return tree.drawn;
}

// The picture as the main window draws it over a run, drawn straight onto
// one image at the given device pixels per unit: blanked when the window is
// made, then blanked and drawn once per solve.
QImage pictureOfRun(const std::vector<Costs> &solves, qreal ratio)
{
    QImage image((QSizeF(TreePictureWidth, TreePictureHeight) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    CanvasState canvas;
    canvas.font = ScreenCanvasFont();
    QPainter painter(&image);
    PainterSurface surface(painter, canvas);
    ClearTreePicture(surface);
    for (const Costs &costs : solves) {
        ClearTreePicture(surface);
        for (const TTreeNodeRec &node : drawnNodes(costs))
            DrawNode(surface, node, LocaleNumberFormat());
    }
    return image;
}

QImage rgb(const QImage &image)
{
    QImage copy = image.convertToFormat(QImage::Format_RGB32);
    copy.setDevicePixelRatio(1);
    return copy;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The screen's device pixels per unit this run was started with.
qreal startedRatio()
{
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                                        : 1.0;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Costs>)

class TestTreePicture : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    void showsThePictureAtTheScreenRatio();
    void showsThePictureAtTheScreenRatio_data() { runs_data(); }
    void savedPictureHasOnePixelPerUnit();
    void savedPictureHasOnePixelPerUnit_data() { runs_data(); }
    void savedPictureIsWhatTheSolverDrawsWithoutAScreen_data();
    void savedPictureIsWhatTheSolverDrawsWithoutAScreen();
    void scrollBarReadsTheRightWayRound();

private:
    static void runs_data();
};

void TestTreePicture::runs_data()
{
    QTest::addColumn<std::vector<Costs>>("solves");
    // Only cleared when the window is made: painted from the clear alone.
    QTest::newRow("no solve") << std::vector<Costs>{};
    QTest::newRow("four cities") << std::vector<Costs>{FourCities};
    QTest::newRow("five cities") << std::vector<Costs>{FiveCities};
    QTest::newRow("five after four") << std::vector<Costs>{FourCities, FiveCities};
    QTest::newRow("four after long bounds") << std::vector<Costs>{LongBounds, FourCities};
}

// The widget shows the tree drawn at the screen's pixel ratio, not the
// bitmap enlarged: what it paints is the picture drawn at that density.
void TestTreePicture::showsThePictureAtTheScreenRatio()
{
    QFETCH(std::vector<Costs>, solves);
    UiFixture ui;
    for (const Costs &costs : solves)
        solveInWindow(ui, costs);

    TreePicture &graph = vetrama::test::graphOf(ui.main());
    const qreal ratio = graph.devicePixelRatioF();
    QCOMPARE(ratio, startedRatio());
    QCOMPARE(graph.size(), QSize(300, 470));

    // The first paint, before anything asks for the picture's image.
    const QImage firstPaint = graph.grab().toImage();
    const QImage &shown = graph.screenImage();
    QCOMPARE(shown.size(), QSize(qRound(300 * ratio), qRound(470 * ratio)));
    QCOMPARE(shown.devicePixelRatio(), ratio);
    QCOMPARE(rgb(shown), rgb(pictureOfRun(solves, ratio)));
    QCOMPARE(rgb(firstPaint), rgb(shown));
    QCOMPARE(rgb(graph.grab().toImage()), rgb(shown));
}

void TestTreePicture::savedPictureHasOnePixelPerUnit()
{
    QFETCH(std::vector<Costs>, solves);
    UiFixture ui;
    for (const Costs &costs : solves)
        solveInWindow(ui, costs);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tree.bmp"));
    ui.dialogs.fileAnswers = {path};
    ui.main().mmSaveGraphClick();

    const QImage oneToOne = pictureOfRun(solves, 1);
    QCOMPARE(vetrama::test::graphOf(ui.main()).bitmap(), oneToOne);
    QCOMPARE(QImage(path, "BMP").size(), QSize(300, 470));
    QCOMPARE(readAll(path), BmpBytes(oneToOne));
}

void TestTreePicture::savedPictureIsWhatTheSolverDrawsWithoutAScreen_data()
{
    QTest::addColumn<QString>("task");
    QTest::newRow("four cities") << "four-cities.txt";
    QTest::newRow("five cities") << "five-cities.txt";
}

// The command-line solver draws the picture with no screen at all, at one
// pixel per unit: the window saves the same bytes on any screen.
void TestTreePicture::savedPictureIsWhatTheSolverDrawsWithoutAScreen()
{
    QFETCH(QString, task);
    const Costs &costs = task.startsWith(QStringLiteral("four")) ? FourCities : FiveCities;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    QProcess solver;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    solver.setProcessEnvironment(environment);
    const QString expected = dir.filePath(QStringLiteral("solver.bmp"));
    solver.start(QStringLiteral(VETRAMA_SOLVE),
                 {QStringLiteral("--decimal-separator"), QStringLiteral("."), QStringLiteral("--bmp"),
                  expected, QStringLiteral(VETRAMA_EXAMPLES "/") + task});
    QVERIFY(solver.waitForFinished());
    QCOMPARE(solver.exitCode(), 0);

    UiFixture ui;
    solveInWindow(ui, costs);
    const QString saved = dir.filePath(QStringLiteral("window.bmp"));
    ui.dialogs.fileAnswers = {saved};
    ui.main().mmSaveGraphClick();
    QVERIFY(!readAll(expected).isEmpty());
    QCOMPARE(readAll(saved), readAll(expected));
}

// At the designed size the picture is a little taller than its area. With
// the top of the picture shown, the scroll bar's handle must read as lying
// at the top: drawn darker than the groove it runs in, not in a shade that
// makes the short rest of the groove look like the handle. Dragging the
// handle down shows the lower part of the picture.
void TestTreePicture::scrollBarReadsTheRightWayRound()
{
    UiFixture ui;
    TMainForm &main = ui.main();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    solveInWindow(ui, FiveCities);
    QCoreApplication::processEvents();
    QCOMPARE(main.size(), QSize(589, 460));

    auto &box = *main.findChild<QScrollArea *>(QStringLiteral("ScrollBox"));
    TreePicture &graph = vetrama::test::graphOf(main);
    QScrollBar &bar = *box.verticalScrollBar();
    QVERIFY(bar.isVisible());
    QVERIFY(bar.maximum() > 0);
    QCOMPARE(bar.value(), bar.minimum());
    QCOMPARE(graph.pos(), QPoint(0, 0));

    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    const QRect handle
        = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    const QRect groove
        = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar);
    QCOMPARE(handle.top(), groove.top());
    QVERIFY(handle.bottom() < groove.bottom() - 4);

    // As drawn: the handle is the darker part of the groove.
    const QImage drawn = bar.grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    const auto lightness
        = [&](QPoint at) { return drawn.pixelColor((QPointF(at) * ratio).toPoint()).lightness(); };
    const int x = groove.center().x();
    const int inHandle = lightness({x, handle.center().y()});
    const int inGroove = lightness({x, (handle.bottom() + groove.bottom()) / 2});
    QVERIFY2(inHandle < inGroove - 8,
             qPrintable(QStringLiteral("handle %1, groove %2").arg(inHandle).arg(inGroove)));

    // Dragged down, it shows the picture's lower part.
    const QPoint grip(x, handle.center().y());
    QTest::mousePress(&bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&bar, grip + QPoint(0, 20));
    QTest::mouseMove(&bar, grip + QPoint(0, 40));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, grip + QPoint(0, 40));
    QVERIFY(bar.value() > bar.minimum());
    QCOMPARE(graph.y(), -bar.value());
}

QTEST_MAIN(TestTreePicture)
#include "tst_treepicture.moc"
