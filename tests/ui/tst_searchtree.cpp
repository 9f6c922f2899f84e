/*
 * Drives the search-tree window through its real widgets, keys, wheel events and tool buttons,
 * against one branch-and-bound search of a four-city task computed once in initTestCase. Each test
 * gets a fresh window from init that already shows that search at its initial zoom, and cleanup
 * destroys it before checking the scripted dialogs. File and message dialogs go through
 * ScriptedDialogs, so saving tests queue answers before clicking and then inspect the recorded
 * requests and messages. Painted output is checked against SearchTreePainter and SearchTreeLegend
 * drawn independently at the same size.
 */
#include "support/ScriptedDialogs.h"
#include "support/Tasks.h"

#include "render/SearchTreePainter.h"
#include "ui/windows/SearchTreeForm.h"

#include "core/Search.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace vetrama;
using vetrama::test::inf;
using vetrama::test::makeTask;
using vetrama::test::ScriptedDialogs;

namespace {

// Task title shared by the window caption, the suggested file name and the saved picture's
// heading.
const QString Title = QStringLiteral("Задание № 7");

} // namespace

class TestSearchTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void emptyUntilASearchIsShown();
    void zoomKeys_data();
    void zoomKeys();
    void zoomStaysInItsRange();
    void ctrlWheelZoomsAroundThePointer();
    void paintsVectorsAtEveryScale_data();
    void paintsVectorsAtEveryScale();
    void saving_data();
    void saving();
    void escapeCloses();
    void zoomCommandsNameTheirKeys();
    void legendUnderTheTree();

private:
    // These lookups dereference the found child without a check, so each test relies on the window
    // having built a child of that class and object name.
    QScrollArea &view() const { return *m_window->findChild<QScrollArea *>(QStringLiteral("ScrollBox")); }
    QWidget &picture() const { return *m_window->findChild<QWidget *>(QStringLiteral("Picture")); }
    QAction &action(const char *name) const { return *m_window->findChild<QAction *>(QLatin1String(name)); }
    // Zooms to 100 %, then steps steps along the zoom's levels.
    void zoomTo100Then(int steps) const
    {
        // Triggering the actions rather than setting a scale goes through the same zoom levels as
        // the menu; from 100 %, four steps in reach 300 % and three steps out reach 50 %.
        action("mmZoomActual").trigger();
        for (; steps > 0; --steps)
            action("mmZoomIn").trigger();
        for (; steps < 0; ++steps)
            action("mmZoomOut").trigger();
    }

    // Not proved by the first descent (it finds 1-4-3-2-1 at 24; the optimum
    // 1-3-2-4-1 costs 22): a record, cut-offs and followed nodes.
    SearchOutcome m_search;
    // Declared before m_window so the window, which is built from a reference to these dialogs, is
    // destroyed first.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TSearchTreeForm> m_window;
};

void TestSearchTree::initTestCase()
{
    // Computed once for all tests; the asserts below make sure the tree has more than a single
    // descent, so records, cut-offs and dead nodes all get painted.
    NumberLabels labels;
    m_search
        = SearchTask(makeTask({{inf, 2, 4, 4}, {9, inf, 10, 10}, {4, 3, inf, 10}, {5, 4, 8, inf}}), labels);
    QVERIFY(m_search.tourFound());
    QVERIFY(!m_search.firstDescent->optimal);
}

void TestSearchTree::init()
{
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_window = std::make_unique<TSearchTreeForm>(*m_dialogs);
    // Each test starts from a fresh window already showing the search, and waits until it is
    // active so that key clicks reach it.
    m_window->showSearch(m_search, {}, Title);
    m_window->present();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestSearchTree::cleanup()
{
    // The window is destroyed first so that any dialog it raises while closing is still counted
    // before the counter is checked.
    m_window.reset();
    QCOMPARE(m_dialogs->unscripted, 0);
}

void TestSearchTree::emptyUntilASearchIsShown()
{
    // A second window, sharing the dialogs but never given a search, to check the empty state.
    TSearchTreeForm window(*m_dialogs);
    window.present();
    auto *note = window.findChild<QLabel *>(QStringLiteral("lbNote"));
    auto *scrollBox = window.findChild<QScrollArea *>(QStringLiteral("ScrollBox"));
    QVERIFY(note && scrollBox);
    QVERIFY(!window.hasSearch());
    QVERIFY(note->isVisible());
    QVERIFY(!note->text().isEmpty());
    QVERIFY(!scrollBox->isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Дерево поиска"));
    for (const char *name : {"mmSavePng", "mmSaveSvg", "mmZoomIn", "mmZoomOut", "mmZoomFit", "mmZoomActual"})
        QVERIFY2(!window.findChild<QAction *>(QLatin1String(name))->isEnabled(), name);
    // Clicking save with nothing to save must not reach the file dialog at all.
    QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("tbSavePng")), Qt::LeftButton);
    QVERIFY(m_dialogs->saveRequests.empty());

    // A search shows its tree whole, at 100 % or less.
    window.showSearch(m_search, {}, Title);
    QVERIFY(window.hasSearch());
    QVERIFY(!note->isVisible());
    QVERIFY(scrollBox->isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Дерево поиска - Задание № 7"));
    QVERIFY(window.scale() <= 1.0);
    // Maximums of zero mean neither scroll bar can move, so the whole tree is in view.
    QCOMPARE(scrollBox->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(scrollBox->verticalScrollBar()->maximum(), 0);
    QVERIFY(window.findChild<QAction *>(QStringLiteral("mmSaveSvg"))->isEnabled());

    window.clearSearch();
    QVERIFY(note->isVisible());
    QVERIFY(!scrollBox->isVisible());
    QVERIFY(!window.findChild<QAction *>(QStringLiteral("mmSaveSvg"))->isEnabled());
}

void TestSearchTree::zoomKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<double>("expected"); // 0: the tree fits the view

    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Every row starts at 300 %: a step in gives 4.0, a step out gives 2.0, and a plain + leaves
    // 3.0 unchanged.
    QTest::newRow("Ctrl++") << int(Qt::Key_Plus) << ctrl << 4.0;
    QTest::newRow("Ctrl++ on the keypad") << int(Qt::Key_Plus) << (ctrl | Qt::KeypadModifier) << 4.0;
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << ctrl << 4.0;
    QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << ctrl << 2.0;
    QTest::newRow("Ctrl+0: the actual size") << int(Qt::Key_0) << ctrl << 1.0;
    QTest::newRow("Ctrl+0 on the keypad") << int(Qt::Key_0) << (ctrl | Qt::KeypadModifier) << 1.0;
    QTest::newRow("Ctrl+9: fit") << int(Qt::Key_9) << ctrl << 0.0;
    QTest::newRow("+ without Ctrl") << int(Qt::Key_Plus) << Qt::KeyboardModifiers() << 3.0;
}

void TestSearchTree::zoomKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(double, expected);

    // From 300 %, where the tree needs both scroll bars.
    zoomTo100Then(4);
    QCOMPARE(m_window->scale(), 3.0);
    QVERIFY(view().horizontalScrollBar()->maximum() > 0 && view().verticalScrollBar()->maximum() > 0);

    QTest::keyClick(&view(), Qt::Key(key), modifiers);
    if (expected > 0) {
        QCOMPARE(m_window->scale(), expected);
        // The picture widget is the painter's logical size times the scale, rounded; a 250.4 by
        // 100.6 tree at 4.0 becomes 1002 by 402.
        const QSizeF tree = SearchTreePainter(m_search, {}).size() * expected;
        QCOMPARE(picture().size(), QSize(qRound(tree.width()), qRound(tree.height())));
        return;
    }
    // Fitted: the whole picture inside the view, filling it in one direction.
    const QRect shown = picture().geometry();
    const QRect viewport = view().viewport()->rect();
    QVERIFY2(viewport.contains(shown), "the picture sticks out of the view");
    QCOMPARE(view().horizontalScrollBar()->maximum(), 0);
    QCOMPARE(view().verticalScrollBar()->maximum(), 0);
    // One pixel of slack for the rounding of the fitted scale.
    QVERIFY(shown.width() >= viewport.width() - 1 || shown.height() >= viewport.height() - 1);
    QVERIFY(m_window->scale() != 1.0);

    // Fitted, the tree follows the window's size.
    const qreal fitted = m_window->scale();
    // Resizing is handled through the event loop, so the fitted scale is polled until it has been
    // recomputed for the smaller viewport.
    m_window->resize(m_window->width() / 2, m_window->height() / 2);
    QTRY_VERIFY(m_window->scale() < fitted);
    QVERIFY(view().viewport()->rect().contains(picture().geometry()));
}

void TestSearchTree::zoomStaysInItsRange()
{
    // Far more presses than levels between 100 % and the top, so the extra ones check that the
    // scale is clamped rather than overshooting.
    for (int k = 0; k < 30; ++k)
        QTest::keyClick(&view(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(m_window->scale(), TSearchTreeForm::MaxScale);
    QVERIFY(!action("mmZoomIn").isEnabled());
    QVERIFY(action("mmZoomOut").isEnabled());
    // The label prints the scale as a whole percent with a no-break space before the sign.
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("lbScale"))->text(),
             QStringLiteral("Масштаб: 800\u00A0%"));

    for (int k = 0; k < 30; ++k)
        QTest::keyClick(&view(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(m_window->scale(), TSearchTreeForm::MinScale);
    QVERIFY(action("mmZoomIn").isEnabled());
    QVERIFY(!action("mmZoomOut").isEnabled());
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("lbScale"))->text(),
             QStringLiteral("Масштаб: 10\u00A0%"));
}

void TestSearchTree::ctrlWheelZoomsAroundThePointer()
{
    zoomTo100Then(4);
    QScrollBar &across = *view().horizontalScrollBar();
    QScrollBar &down = *view().verticalScrollBar();
    across.setValue(across.maximum() / 2);
    down.setValue(down.maximum() / 2);
    QWidget &viewport = *view().viewport();
    // Off centre on purpose, so zooming about the viewport's centre would move the point and fail.
    const QPointF pointer(viewport.width() / 3.0, viewport.height() / 4.0);
    auto wheel = [&](Qt::KeyboardModifiers modifiers, int delta) {
        QWheelEvent event(pointer, viewport.mapToGlobal(pointer), {}, {0, delta}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&viewport, &event);
    };
    // Maps the viewport point into the tree's own units: the picture's position is its offset in
    // the viewport, negative when scrolled. With the pointer at x 100, the picture at -500 and
    // scale 3, that is 200; after zooming to 4 the picture must sit at -700 to keep 200.
    auto underPointer = [&] { return (pointer - QPointF(picture().pos())) / m_window->scale(); };

    const QPointF before = underPointer();
    wheel(Qt::ControlModifier, 120);
    QCOMPARE(m_window->scale(), 4.0);
    const QPointF after = underPointer();
    // Half a tree unit of slack, since scroll positions are whole pixels.
    QVERIFY2(std::abs(after.x() - before.x()) <= 0.5 && std::abs(after.y() - before.y()) <= 0.5,
             "the point under the pointer moved");

    // Half notches add up; a plain wheel scrolls and keeps the scale.
    wheel(Qt::ControlModifier, -60);
    QCOMPARE(m_window->scale(), 4.0);
    wheel(Qt::ControlModifier, -60);
    QCOMPARE(m_window->scale(), 3.0);
    const int scrolled = down.value();
    // Without Ctrl a negative delta scrolls down, so the vertical value must grow.
    wheel(Qt::NoModifier, -120);
    QCOMPARE(m_window->scale(), 3.0);
    QVERIFY(down.value() > scrolled);
}

void TestSearchTree::paintsVectorsAtEveryScale_data()
{
    QTest::addColumn<int>("steps"); // from 100 %
    QTest::addColumn<double>("scale");
    QTest::newRow("50 %") << -3 << 0.5;
    QTest::newRow("100 %") << 0 << 1.0;
    QTest::newRow("300 %") << 4 << 3.0;
}

// The window paints the tree afresh at its scale and the screen's pixel
// ratio: what it shows is pixel for pixel the picture painted at that size.
// A scaled bitmap would be blurred and differ.
void TestSearchTree::paintsVectorsAtEveryScale()
{
    QFETCH(int, steps);
    QFETCH(double, scale);

    zoomTo100Then(steps);
    QCOMPARE(m_window->scale(), scale);
    // Converted to the same format as the reference image so pixels compare directly.
    const QImage shown = picture().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = picture().devicePixelRatioF();
    const SearchTreePainter tree(m_search, {});
    // Device-pixel size is logical size times scale times pixel ratio; a 400-wide tree at 3.0 on a
    // ratio-2 screen gives 2400.
    QImage painted((tree.size() * scale * ratio).toSize(), QImage::Format_RGB32);
    // The comparison expects the window to draw the picture on the same white ground.
    painted.fill(Qt::white);
    {
        QPainter painter(&painted);
        painter.scale(scale * ratio, scale * ratio);
        tree.paint(painter);
    }
    // The window rounds the picture to whole pixels of its own: they may
    // differ by one in either direction.
    QVERIFY(std::abs(shown.width() - painted.width()) <= ratio);
    QVERIFY(std::abs(shown.height() - painted.height()) <= ratio);
    const QSize common = shown.size().boundedTo(painted.size());

    // Blending rounds a little differently on the window's surface than on
    // an image: a level or two in antialiased edges.
    int worst = 0;
    // Only the overlap is compared, since the sizes may differ by the rounding allowed above.
    for (int y = 0; y < common.height(); ++y) {
        for (int x = 0; x < common.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = painted.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    }
    QVERIFY2(worst <= 2, qPrintable(QStringLiteral("a pixel differs by %1 levels").arg(worst)));
}

void TestSearchTree::saving_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer"); // relative to a fresh folder; empty: cancelled
    QTest::addColumn<bool>("written");

    QTest::newRow("PNG") << "tbSavePng"
                         << "tree.png" << true;
    QTest::newRow("SVG") << "tbSaveSvg"
                         << "tree.svg" << true;
    QTest::newRow("PNG cancelled") << "tbSavePng" << QString() << false;
    QTest::newRow("SVG cancelled") << "tbSaveSvg" << QString() << false;
    // The subfolder is never created, so writing must fail and report it.
    QTest::newRow("PNG into a missing folder") << "tbSavePng"
                                               << "missing/tree.png" << false;
    QTest::newRow("SVG into a missing folder") << "tbSaveSvg"
                                               << "missing/tree.svg" << false;
}

void TestSearchTree::saving()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(bool, written);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const bool png = button == QLatin1String("tbSavePng");
    // An empty answer becomes a null path, the scripted cancellation.
    const QString path = answer.isEmpty() ? QString() : folder.filePath(answer);
    // Queued before the click, since the window asks for the file name while handling it.
    m_dialogs->fileAnswers.push_back(path);
    QTest::mouseClick(m_window->findChild<QToolButton *>(button), Qt::LeftButton);

    // The dialog is asked exactly once, whether the user saves or cancels.
    QCOMPARE(m_dialogs->saveRequests.size(), std::size_t(1));
    const FileDialogRequest &request = m_dialogs->saveRequests.front();
    QCOMPARE(request.filters,
             (QStringList{png ? QStringLiteral("Рисунки PNG (*.png)") : "Рисунки SVG (*.svg)",
                          QStringLiteral("Все файлы (*)")}));
    QCOMPARE(request.defaultSuffix, png ? QStringLiteral("png") : QStringLiteral("svg"));
    // The suggested name is the window title, with the suffix left to the dialog.
    QCOMPARE(request.selectedFile, QStringLiteral("Дерево поиска - Задание № 7"));

    // Cancelling shows no message; only a chosen path that could not be written does.
    const bool failed = !answer.isEmpty() && !written;
    if (failed) {
        QCOMPARE(m_dialogs->messages.size(), std::size_t(1));
        const ScriptedDialogs::Message &message = m_dialogs->messages.front();
        QCOMPARE(message.kind, MessageKind::Failure);
        QCOMPARE(message.caption, QStringLiteral("Vetrama"));
        // Only the prefix with the native path is fixed; the reason that follows the colon is not
        // checked.
        QVERIFY2(message.text.startsWith(
                     QStringLiteral("Не удалось сохранить файл %1: ").arg(QDir::toNativeSeparators(path))),
                 qPrintable(message.text));
    } else {
        QVERIFY(m_dialogs->messages.empty());
    }
    if (!written) {
        // A failed or cancelled save must leave the folder empty, with no partial file.
        QVERIFY(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        return;
    }

    // The picture is headed by the task's title and carries the legend.
    const SearchTreePainter tree(m_search, {});
    if (png) {
        QImage image;
        QVERIFY(image.load(path, "PNG"));
        // The file is the titled picture at SearchTreePngScale, and must match the painter's own
        // PNG pixel for pixel.
        QCOMPARE(image.size(), (tree.fileSize(Title) * SearchTreePngScale).toSize());
        QCOMPARE(image, QImage::fromData(tree.toPng(SearchTreePngScale, Title), "PNG"));
        return;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    QVERIFY(svg.contains("<svg"));
    QVERIFY(svg.contains(QStringLiteral("<title>Дерево поиска - Задание № 7</title>").toUtf8()));
    // The legend's names and the title must be present as text in the SVG, not only as drawn
    // shapes.
    QStringList shown = SearchTreeLegend::names();
    shown << Title;
    for (const QString &text : shown)
        QVERIFY2(svg.contains(text.toUtf8()), qPrintable(text));
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    // The view box equals the titled picture's logical size, unscaled.
    QCOMPARE(renderer.viewBoxF().size(), tree.fileSize(Title));
}

void TestSearchTree::escapeCloses()
{
    QVERIFY(m_window->isVisible());
    // Sent to the scroll area, so the key must reach the window through the focused child.
    QTest::keyClick(&view(), Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
}

// The menu shows each zoom command's key, and the tool bar's hint names it.
void TestSearchTree::zoomCommandsNameTheirKeys()
{
    // Only these two shortcuts are pinned exactly; the loop below just requires every zoom command
    // to have one and show it.
    QCOMPARE(action("mmZoomActual").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    QCOMPARE(action("mmZoomFit").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
    QVERIFY(action("mmZoomActual").statusTip().contains(QStringLiteral("100")));
    for (const char *name : {"mmZoomIn", "mmZoomOut", "mmZoomFit", "mmZoomActual"}) {
        QAction &command = action(name);
        // Native text matches how the key is spelt in the tool tip on this platform.
        const QString key = command.shortcut().toString(QKeySequence::NativeText);
        QVERIFY2(!key.isEmpty(), name);
        QVERIFY2(command.toolTip().contains(key), qPrintable(command.toolTip()));
    }
}

// The colour code stands under the tree, whole at any width of the window,
// and only while there is a tree.
void TestSearchTree::legendUnderTheTree()
{
    auto *legend = m_window->findChild<QWidget *>(QStringLiteral("Legend"));
    QVERIFY(legend);
    QVERIFY(legend->isVisible());
    // The legend starts at or below the scroll area's bottom edge, so it never covers the tree.
    QVERIFY(legend->geometry().top() >= view().geometry().bottom());
    QCOMPARE(legend->accessibleDescription(), SearchTreeLegend::names().join(QStringLiteral(", ")));

    const SearchTreeLegend painted;
    const SearchTreeStyle style;
    for (const int width : {800, 420, 200}) {
        m_window->resize(width, m_window->height());
        // Layout runs through the event loop, so width and height are polled after each resize.
        QTRY_COMPARE(legend->width(), m_window->centralWidget()->width());
        QTRY_COMPARE(legend->height(), legend->heightForWidth(legend->width()));
        // Room for all its rows.
        QVERIFY(legend->height() >= painted.size(legend->width() - 24).height());
        const QImage shown = legend->grab().toImage();
        int fills = 0;
        // Each fill colour must appear unblended somewhere in the grab; all three found at 200 px
        // wide means no legend row is cut off.
        for (const QColor colour : {style.recordFill, style.cutFill, style.deadFill}) {
            bool found = false;
            for (int y = 0; y < shown.height() && !found; ++y)
                for (int x = 0; x < shown.width() && !found; ++x)
                    found = shown.pixelColor(x, y) == colour;
            fills += found ? 1 : 0;
        }
        QCOMPARE(fills, 3);
    }

    // The legend hides together with the tree.
    m_window->clearSearch();
    QVERIFY(!legend->isVisible());
}

// Creates the application and runs every private slot in order, with init and cleanup around each.
QTEST_MAIN(TestSearchTree)

#include "tst_searchtree.moc"
