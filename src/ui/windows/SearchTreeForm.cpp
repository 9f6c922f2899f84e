#include "ui/windows/SearchTreeForm.h"

#include "render/Images.h"
#include "render/ResultsFiles.h"
#include "render/SearchTreePainter.h"
#include "ui/app/Actions.h"
#include "ui/app/Dialogs.h"
#include "ui/app/Hints.h"
#include "ui/widgets/SearchTreeCanvas.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>

namespace vetrama {

// The tree's colour code under the view, at 100 % whatever the zoom, in as
// many rows as the window's width needs.
class LegendStrip final : public QWidget
{
public:
    explicit LegendStrip(QWidget *parent)
        : QWidget(parent)
    {
        setAutoFillBackground(true);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setAccessibleName(TSearchTreeForm::tr("Условные обозначения"));
        setAccessibleDescription(SearchTreeLegend::names().join(QStringLiteral(", ")));
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        return static_cast<int>(std::ceil(m_legend.size(width - 2 * Across).height())) + 2 * Down;
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        const int wide = static_cast<int>(std::ceil(m_legend.size(QWIDGETSIZE_MAX).width())) + 2 * Across;
        return {wide, heightForWidth(wide)};
    }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        const int narrow = static_cast<int>(std::ceil(m_legend.columnWidth())) + 2 * Across;
        return {narrow, heightForWidth(narrow)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A hairline between the tree's view and the legend.
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, 0, width() - 1, 0);
        m_legend.paint(painter, QPointF(Across, Down), width() - 2 * Across);
    }

private:
    static constexpr int Across = 12;
    static constexpr int Down = 4;
    SearchTreeLegend m_legend;
};

// A scroll area that turns Ctrl+wheel into zoom steps and dragging with
// the left button into scrolling, and reports its resizes.
class ZoomScrollArea final : public QScrollArea
{
public:
    explicit ZoomScrollArea(QWidget *parent)
        : QScrollArea(parent)
    {
        viewport()->setCursor(Qt::OpenHandCursor);
    }

    // Whole steps (positive: larger), and the point to keep in place, in
    // the viewport.
    std::function<void(int steps, QPointF anchor)> zoomed;
    std::function<void()> resized;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        if (!(event->modifiers() & Qt::ControlModifier)) {
            m_wheelRest = 0;
            QScrollArea::wheelEvent(event);
            return;
        }
        event->accept();
        // A notch is 120; touch pads send smaller deltas, which add up.
        m_wheelRest += event->angleDelta().y();
        const int steps = m_wheelRest / 120;
        m_wheelRest -= steps * 120;
        if (steps != 0 && zoomed)
            zoomed(steps, event->position());
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            QScrollArea::mousePressEvent(event);
            return;
        }
        event->accept();
        m_dragFrom = event->globalPosition();
        m_dragging = true;
        viewport()->setCursor(Qt::ClosedHandCursor);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!m_dragging) {
            QScrollArea::mouseMoveEvent(event);
            return;
        }
        event->accept();
        const QPointF moved = event->globalPosition() - m_dragFrom;
        m_dragFrom = event->globalPosition();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - qRound(moved.x()));
        verticalScrollBar()->setValue(verticalScrollBar()->value() - qRound(moved.y()));
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!m_dragging || event->button() != Qt::LeftButton) {
            QScrollArea::mouseReleaseEvent(event);
            return;
        }
        event->accept();
        m_dragging = false;
        viewport()->setCursor(Qt::OpenHandCursor);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        if (resized)
            resized();
    }

private:
    int m_wheelRest = 0;
    bool m_dragging = false;
    QPointF m_dragFrom;
};

namespace {

QString treeTitle()
{
    return TSearchTreeForm::tr("Дерево поиска");
}

// The scales the zoom commands step through; a fitted scale between two of
// them steps to the next one.
constexpr std::array ZoomLevels
    = {0.1, 0.15, 0.2, 0.25, 0.33, 0.5, 0.67, 0.8, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0};
static_assert(ZoomLevels.front() == TSearchTreeForm::MinScale
              && ZoomLevels.back() == TSearchTreeForm::MaxScale);

// A scale this close to a level is that level.
constexpr qreal ScaleSlack = 1e-6;

qreal steppedScale(qreal scale, int steps)
{
    for (; steps > 0; --steps) {
        const auto *next = std::find_if(ZoomLevels.begin(), ZoomLevels.end(),
                                        [&](double level) { return level > scale * (1 + ScaleSlack); });
        scale = next == ZoomLevels.end() ? ZoomLevels.back() : *next;
    }
    for (; steps < 0; ++steps) {
        const auto below = std::find_if(ZoomLevels.rbegin(), ZoomLevels.rend(),
                                        [&](double level) { return level < scale * (1 - ScaleSlack); });
        scale = below == ZoomLevels.rend() ? ZoomLevels.front() : *below;
    }
    return scale;
}

enum class ZoomGlyph {
    In,
    Out,
    Fit,
};

// The zoom buttons' pictures, drawn as vectors at each size a tool bar may
// ask for, so they are sharp on any screen.
QIcon zoomIcon(ZoomGlyph glyph)
{
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(side / 16.0, side / 16.0);
        const QColor ink(0x30, 0x30, 0x30);
        if (glyph == ZoomGlyph::Fit) {
            // A frame with four arrows pointing at its corners.
            painter.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.drawRect(QRectF(2.5, 2.5, 11, 11));
            painter.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const QPointF centre(8, 8);
            for (const QPointF corner : {QPointF(5, 5), QPointF(11, 5), QPointF(5, 11), QPointF(11, 11)}) {
                const QPointF out = corner - centre;
                painter.drawLine(centre + out * 0.25, corner);
                painter.drawLine(corner, corner - QPointF(out.x(), 0) * 0.5);
                painter.drawLine(corner, corner - QPointF(0, out.y()) * 0.5);
            }
        } else {
            // A magnifying glass with a plus or a minus.
            painter.setPen(QPen(ink, 1.5));
            painter.setBrush(QColor(0xE8, 0xF1, 0xFB));
            painter.drawEllipse(QPointF(6.5, 6.5), 4.8, 4.8);
            painter.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(10.2, 10.2), QPointF(14.2, 14.2));
            painter.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(4.0, 6.5), QPointF(9.0, 6.5));
            if (glyph == ZoomGlyph::In)
                painter.drawLine(QPointF(6.5, 4.0), QPointF(6.5, 9.0));
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

std::span<const std::uint8_t> bytesOf(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::uint8_t *>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

} // namespace

TSearchTreeForm::TSearchTreeForm(Dialogs &dialogs, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("SearchTreeForm"));
    // Left open, it must not keep the program running once the main
    // window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(treeTitle());
    resize(800, 560);
    buildActions();
    buildMenu();
    buildToolBar();
    buildView();
    clearSearch();
}

TSearchTreeForm::~TSearchTreeForm() = default;

void TSearchTreeForm::buildActions()
{
    mmSavePng = MakeAction(this, "mmSavePng", tr("Сохранить как &PNG..."),
                           tr("Сохранить как PNG...|Сохранить дерево поиска рисунком PNG"),
                           ImageListIcon(ImageIndex::Diskette));
    mmSaveSvg = MakeAction(this, "mmSaveSvg", tr("Сохранить как &SVG..."),
                           tr("Сохранить как SVG...|Сохранить дерево поиска векторным рисунком SVG"),
                           ImageListIcon(ImageIndex::Diskette));
    for (QAction *save : {mmSavePng, mmSaveSvg}) {
        // A tool button's text would otherwise drop the dots.
        save->setIconText(save->text().remove(QLatin1Char('&')));
    }
    mmClose = MakeAction(this, "mmClose", tr("&Закрыть"), tr("Закрыть|Закрыть окно дерева поиска"), {},
                         {QKeySequence(Qt::Key_Escape)});
    mmZoomIn = MakeAction(
        this, "mmZoomIn", tr("&Увеличить"), tr("Увеличить (Ctrl++)|Увеличить масштаб дерева"),
        zoomIcon(ZoomGlyph::In),
        CommandKeys({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                    QKeySequence::ZoomIn));
    mmZoomOut = MakeAction(this, "mmZoomOut", tr("У&меньшить"),
                           tr("Уменьшить (Ctrl+-)|Уменьшить масштаб дерева"), zoomIcon(ZoomGlyph::Out),
                           CommandKeys({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, QKeySequence::ZoomOut));
    // Ctrl+0 is the actual size, as in every viewer; the fit takes the key
    // beside it.
    mmZoomFit = MakeAction(this, "mmZoomFit", tr("По &размеру окна"),
                           tr("По размеру окна (Ctrl+9)|Показать все дерево в окне"),
                           zoomIcon(ZoomGlyph::Fit), {QKeySequence(Qt::CTRL | Qt::Key_9)});
    mmZoomActual = MakeAction(this, "mmZoomActual", tr("&Исходный размер"),
                              tr("Исходный размер (Ctrl+0)|Показать дерево в масштабе 100 %"), {},
                              {QKeySequence(Qt::CTRL | Qt::Key_0)});

    connect(mmSavePng, &QAction::triggered, this, &TSearchTreeForm::mmSavePngClick);
    connect(mmSaveSvg, &QAction::triggered, this, &TSearchTreeForm::mmSaveSvgClick);
    connect(mmClose, &QAction::triggered, this, &QWidget::close);
    connect(mmZoomIn, &QAction::triggered, this, &TSearchTreeForm::mmZoomInClick);
    connect(mmZoomOut, &QAction::triggered, this, &TSearchTreeForm::mmZoomOutClick);
    connect(mmZoomFit, &QAction::triggered, this, &TSearchTreeForm::mmZoomFitClick);
    connect(mmZoomActual, &QAction::triggered, this, &TSearchTreeForm::mmZoomActualClick);
}

void TSearchTreeForm::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("TreeMenu"));
    QMenu *mmFile = bar->addMenu(tr("&Файл"));
    mmFile->setObjectName(QStringLiteral("mmFile"));
    mmFile->addActions({mmSavePng, mmSaveSvg});
    mmFile->addSeparator()->setObjectName(QStringLiteral("N1"));
    mmFile->addAction(mmClose);
    QMenu *mmView = bar->addMenu(tr("&Вид"));
    mmView->setObjectName(QStringLiteral("mmView"));
    mmView->addActions({mmZoomIn, mmZoomOut});
    mmView->addSeparator()->setObjectName(QStringLiteral("N2"));
    mmView->addActions({mmZoomFit, mmZoomActual});
}

void TSearchTreeForm::buildToolBar()
{
    QToolBar *toolBar = addToolBar(tr("Панель инструментов"));
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    auto addButton = [toolBar](QAction *action, const char *name) {
        toolBar->addAction(action);
        toolBar->widgetForAction(action)->setObjectName(QLatin1String(name));
    };
    addButton(mmSavePng, "tbSavePng");
    addButton(mmSaveSvg, "tbSaveSvg");
    toolBar->addSeparator()->setObjectName(QStringLiteral("tbDivider"));
    addButton(mmZoomIn, "tbZoomIn");
    addButton(mmZoomOut, "tbZoomOut");
    addButton(mmZoomFit, "tbZoomFit");
}

void TSearchTreeForm::buildView()
{
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));

    lbNote = new QLabel(tr("Дерево поиска появится здесь после решения задачи."), Pages);
    lbNote->setObjectName(QStringLiteral("lbNote"));
    lbNote->setAlignment(Qt::AlignCenter);
    lbNote->setWordWrap(true);
    lbNote->setAutoFillBackground(true);
    QPalette note = lbNote->palette();
    // The desktop's ground and its quiet text, light or dark.
    note.setColor(QPalette::Window, note.color(QPalette::Base));
    note.setColor(QPalette::WindowText, note.color(QPalette::PlaceholderText));
    lbNote->setPalette(note);

    // The tree's page: the view and, under it, the legend.
    TreePage = new QWidget(Pages);
    TreePage->setObjectName(QStringLiteral("TreePage"));
    auto *treeLayout = new QVBoxLayout(TreePage);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->setSpacing(0);

    ScrollBox = new ZoomScrollArea(TreePage);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setAlignment(Qt::AlignCenter);
    QPalette white = ScrollBox->palette();
    white.setColor(QPalette::Window, Qt::white);
    ScrollBox->viewport()->setAutoFillBackground(true);
    ScrollBox->viewport()->setPalette(white);
    SetHint(*ScrollBox, tr("Дерево поиска|Ctrl+колесико: масштаб"), Tooltip::Hidden);
    Picture = new TreeCanvas(ScrollBox);
    Picture->setObjectName(QStringLiteral("Picture"));
    Picture->setAccessibleName(tr("Узлы дерева поиска"));
    Picture->setAccessibleDescription(tr("Стрелки: от узла к узлу; Enter: шаг этого узла в ходе решения"));
    ScrollBox->setWidget(Picture);
    // The view's focus is the picture's: the keys walk the nodes.
    ScrollBox->setFocusProxy(Picture);
    connect(Picture, &TreeCanvas::nodeActivated, this, &TSearchTreeForm::nodeActivated);
    ScrollBox->zoomed = [this](int steps, QPointF anchor) { zoomSteps(steps, anchor); };
    ScrollBox->resized = [this] { applyModeScale(); };

    Legend = new LegendStrip(TreePage);
    Legend->setObjectName(QStringLiteral("Legend"));
    treeLayout->addWidget(ScrollBox, 1);
    treeLayout->addWidget(Legend);

    Pages->addWidget(lbNote);
    Pages->addWidget(TreePage);
    setCentralWidget(Pages);

    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    lbSummary = new QLabel(bar);
    lbSummary->setObjectName(QStringLiteral("lbSummary"));
    lbScale = new QLabel(bar);
    lbScale->setObjectName(QStringLiteral("lbScale"));
    bar->addPermanentWidget(lbSummary);
    bar->addPermanentWidget(lbScale);
    new HintTracker(*this, *bar);
}

void TSearchTreeForm::showSearch(const SearchOutcome &outcome, const NumberFormat &format,
                                 const QString &title)
{
    m_picture = std::make_unique<SearchTreePainter>(outcome, format);
    m_title = title;
    setWindowTitle(title.isEmpty() ? treeTitle() : treeTitle() + QStringLiteral(" - ") + title);
    QString summary = tr("Узлов: %1. Рассмотрено ветвей: %2.").arg(outcome.tree.size()).arg(outcome.branches);
    if (outcome.error)
        summary += tr(" Поиск не завершен.");
    lbSummary->setText(summary);
    Pages->setCurrentWidget(TreePage);
    m_mode = ZoomMode::Initial;
    m_scale = 1.0;
    Picture->setPicture(m_picture.get(), m_scale);
    applyModeScale();
    updateCommands();
}

void TSearchTreeForm::clearSearch()
{
    Picture->setPicture(nullptr, 1.0);
    m_picture.reset();
    m_title.clear();
    setWindowTitle(treeTitle());
    lbSummary->clear();
    Pages->setCurrentWidget(lbNote);
    m_mode = ZoomMode::Initial;
    m_scale = 1.0;
    updateCommands();
}

void TSearchTreeForm::present()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    ScrollBox->setFocus();
}

void TSearchTreeForm::updateCommands()
{
    const bool shown = hasSearch();
    for (QAction *action : {mmSavePng, mmSaveSvg, mmZoomFit, mmZoomActual})
        action->setEnabled(shown);
    mmZoomIn->setEnabled(shown && m_scale < MaxScale * (1 - ScaleSlack));
    mmZoomOut->setEnabled(shown && m_scale > MinScale * (1 + ScaleSlack));
    lbScale->setText(shown ? tr("Масштаб: %1\u00A0%").arg(qRound(m_scale * 100)) : QString());
}

qreal TSearchTreeForm::fitScale() const
{
    const QSizeF tree = m_picture->size();
    const QSize view = ScrollBox->maximumViewportSize();
    const qreal fit = std::min(view.width() / tree.width(), view.height() / tree.height());
    return std::clamp(fit, MinScale, MaxScale);
}

void TSearchTreeForm::applyModeScale()
{
    if (!m_picture || m_mode == ZoomMode::Manual)
        return;
    const qreal fit = fitScale();
    setScale(m_mode == ZoomMode::Initial ? std::min(1.0, fit) : fit, viewCentre());
}

QPointF TSearchTreeForm::viewCentre() const
{
    return QRectF(ScrollBox->viewport()->rect()).center();
}

void TSearchTreeForm::setScale(qreal scale, QPointF anchor)
{
    if (!m_picture)
        return;
    scale = std::clamp(scale, MinScale, MaxScale);
    // The picture's point under the anchor, in picture units.
    const QPointF held = (anchor - QPointF(Picture->pos())) / m_scale;
    m_scale = scale;
    Picture->setPicture(m_picture.get(), m_scale);
    // The resize has set the scroll bars' ranges; a picture smaller than the
    // view has none and stays centred.
    ScrollBox->horizontalScrollBar()->setValue(qRound(held.x() * m_scale - anchor.x()));
    ScrollBox->verticalScrollBar()->setValue(qRound(held.y() * m_scale - anchor.y()));
    updateCommands();
}

void TSearchTreeForm::zoomSteps(int steps, QPointF anchor)
{
    if (!m_picture)
        return;
    m_mode = ZoomMode::Manual;
    setScale(steppedScale(m_scale, steps), anchor);
}

void TSearchTreeForm::mmZoomInClick()
{
    zoomSteps(1, viewCentre());
}

void TSearchTreeForm::mmZoomOutClick()
{
    zoomSteps(-1, viewCentre());
}

void TSearchTreeForm::mmZoomFitClick()
{
    m_mode = ZoomMode::Fit;
    applyModeScale();
}

void TSearchTreeForm::mmZoomActualClick()
{
    if (!m_picture)
        return;
    m_mode = ZoomMode::Manual;
    setScale(1.0, viewCentre());
}

QString TSearchTreeForm::offeredName() const
{
    return m_title.isEmpty() ? treeTitle() : treeTitle() + QStringLiteral(" - ") + m_title;
}

void TSearchTreeForm::mmSavePngClick()
{
    if (!m_picture)
        return;
    const QString path = m_dialogs.getSaveFileName(this, {tr("Сохранить дерево поиска как PNG"),
                                                          {tr("Рисунки PNG (*.png)"), tr("Все файлы (*)")},
                                                          QStringLiteral("png"),
                                                          offeredName()});
    if (path.isEmpty())
        return;
    if (const auto saved
        = SaveBytes(path, bytesOf(m_picture->toPng(SearchTreePngScale, m_title)), WindowsMessageLanguage());
        const auto *error = saved.failure())
        ReportFailure(m_dialogs, this, *error);
}

void TSearchTreeForm::mmSaveSvgClick()
{
    if (!m_picture)
        return;
    const QString path = m_dialogs.getSaveFileName(this, {tr("Сохранить дерево поиска как SVG"),
                                                          {tr("Рисунки SVG (*.svg)"), tr("Все файлы (*)")},
                                                          QStringLiteral("svg"),
                                                          offeredName()});
    if (path.isEmpty())
        return;
    if (const auto saved
        = SaveBytes(path, bytesOf(m_picture->toSvg(offeredName(), m_title)), WindowsMessageLanguage());
        const auto *error = saved.failure())
        ReportFailure(m_dialogs, this, *error);
}

} // namespace vetrama
