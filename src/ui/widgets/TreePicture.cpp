#include "ui/widgets/TreePicture.h"

#include <QAccessible>
#include <QCursor>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>

namespace vetrama {

namespace {

bool isDrawing(const TreeDrawOp &op)
{
    switch (op.kind) {
    case TreeDrawOp::Kind::Pen:
    case TreeDrawOp::Kind::PenColour:
    case TreeDrawOp::Kind::BrushColour:
    case TreeDrawOp::Kind::FontHeight:
        return false;
    case TreeDrawOp::Kind::Ellipse:
    case TreeDrawOp::Kind::Rectangle:
    case TreeDrawOp::Kind::Line:
    case TreeDrawOp::Kind::Text:
        break;
    }
    return true;
}

// The last rectangle over the whole picture among the calls from first on:
// what was drawn before it may be covered.
struct Cover
{
    std::size_t call;
    CanvasState canvas;
    // Whether anything was drawn before it (and not only the pen, brush or
    // font set, which the canvas state carries on).
    bool drawnBefore;
};

std::optional<Cover> lastCover(const std::vector<TreeDrawOp> &calls, std::size_t first, CanvasState canvas,
                               bool drawnBefore, QSize picture)
{
    std::optional<Cover> cover;
    PainterSurface follow(canvas);
    for (std::size_t i = first; i < calls.size(); ++i) {
        const TreeDrawOp &op = calls[i];
        if (op.kind == TreeDrawOp::Kind::Rectangle && op.x1 == 0 && op.y1 == 0 && op.x2 == picture.width() - 1
            && op.y2 == picture.height() - 1)
            cover = Cover{i, canvas, drawnBefore};
        drawnBefore = drawnBefore || isDrawing(op);
        PlayBack(follow, std::span(calls).subspan(i, 1));
    }
    return cover;
}

} // namespace

TreePicture::TreePicture(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(TreePictureWidth, TreePictureHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas.font = ScreenCanvasFont();
    InstallTreeAccessibility();
}

void TreePicture::noteNode(const TTreeNodeRec &node, const NumberFormat &format)
{
    m_drawnNodes.push_back(node);
    m_nodeFormat = format;
    nodesChanged();
}

void TreePicture::noteNodes(std::span<const TTreeNodeRec> nodes, const NumberFormat &format)
{
    m_drawnNodes.insert(m_drawnNodes.end(), nodes.begin(), nodes.end());
    m_nodeFormat = format;
    nodesChanged();
}

void TreePicture::nodesChanged()
{
    m_accessibleNodes = PictureTreeNodes(m_drawnNodes, m_nodeFormat);
    QAccessibleEvent changed(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&changed);
}

void TreePicture::sizeBitmapToControl()
{
    // The picture starts blank. Its bitmap is drawn from the calls when it
    // is first needed; until then a picture that is only cleared is painted
    // straight from its calls, which spares the start-up a bitmap.
    m_pictureSize = size();
    m_bitmap = QImage();
    m_calls.clear();
    m_drawn = false;
    m_drawnNodes.clear();
    nodesChanged();
    m_callsStart = m_canvas;
    m_screen = QImage();
    update();
}

const QImage &TreePicture::bitmap() const
{
    drawBitmap();
    return m_bitmap;
}

const QImage &TreePicture::screenImage() const
{
    drawBitmap();
    drawScreenImage();
    return m_screen.isNull() ? m_bitmap : m_screen;
}

QImage TreePicture::whitePicture() const
{
    QImage white(m_pictureSize, QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
}

void TreePicture::drawCalls(QPainter &painter, CanvasState canvas, std::size_t first) const
{
    PainterSurface surface(painter, canvas);
    PlayBack(surface, std::span(m_calls).subspan(first));
}

void TreePicture::drawBitmap() const
{
    if (!m_bitmap.isNull() || m_pictureSize.isEmpty())
        return;
    m_bitmap = whitePicture();
    QPainter painter(&m_bitmap);
    drawCalls(painter, m_callsStart);
}

void TreePicture::draw(const std::function<void(TreeSurface &)> &draw)
{
    // The calls are kept as they are made and drawn on the bitmap, or,
    // while the picture is blank, only followed.
    const std::size_t first = m_calls.size();
    const CanvasState start = m_canvas;
    const bool drawnBefore = m_drawn;
    const bool blank = m_bitmap.isNull() && !m_drawn && !m_pictureSize.isEmpty();
    if (blank) {
        PainterSurface follow(m_canvas);
        RecordingSurface recording(&follow);
        draw(recording);
        m_calls.insert(m_calls.end(), recording.ops().begin(), recording.ops().end());
    } else {
        drawBitmap();
        QPainter painter(&m_bitmap);
        PainterSurface surface(painter, m_canvas);
        RecordingSurface recording(&surface);
        draw(recording);
        m_calls.insert(m_calls.end(), recording.ops().begin(), recording.ops().end());
    }
    const auto drawings = static_cast<std::size_t>(
        std::count_if(m_calls.begin() + static_cast<std::ptrdiff_t>(first), m_calls.end(), isDrawing));
    m_drawn = m_drawn || drawings > 0;
    const QSize picture = blank ? m_pictureSize : m_bitmap.size();
    const std::optional<Cover> cover = lastCover(m_calls, first, start, drawnBefore, picture);
    // A clear of the whole picture leaves none of the nodes drawn before.
    if (cover && !m_drawnNodes.empty()) {
        m_drawnNodes.clear();
        nodesChanged();
    }
    // A blank picture: a clear of the whole picture leaves it to be painted
    // from its calls; anything more draws the bitmap.
    if (blank && drawings > (cover ? 1U : 0U))
        drawBitmap();
    drawScreenImage();
    if (cover && cover->call > 0) {
        // The calls before the cover are forgotten only when nothing of
        // them shows: the bitmap is then exactly what the calls from the
        // cover on draw over a white picture. (The cover's fill leaves the
        // last column and row alone, where a long text may still show.)
        // Calls that only set the pen, brush or font show nothing.
        bool hidden = !cover->drawnBefore;
        if (!hidden) {
            QImage fresh = whitePicture();
            {
                QPainter painter(&fresh);
                drawCalls(painter, cover->canvas, cover->call);
            }
            hidden = fresh == m_bitmap;
        }
        if (hidden) {
            const auto covered = static_cast<std::ptrdiff_t>(cover->call);
            m_calls.erase(m_calls.begin(), m_calls.begin() + covered);
            m_callsStart = cover->canvas;
            // The screen image, when there is one, has drawn every call.
            m_screenCalls = m_screen.isNull() ? 0 : m_calls.size();
        }
    }
    update();
}

void TreePicture::drawScreenImage() const
{
    const qreal ratio = devicePixelRatioF();
    if (m_bitmap.isNull() || ratio == 1.0) {
        m_screen = QImage();
        return;
    }
    if (m_screen.isNull() || m_screen.devicePixelRatio() != ratio) {
        m_screen = QImage((QSizeF(m_bitmap.size()) * ratio).toSize(), QImage::Format_RGB32);
        m_screen.setDevicePixelRatio(ratio);
        m_screen.fill(Qt::white);
        m_screenCanvas = m_callsStart;
        m_screenCalls = 0;
    }
    if (m_screenCalls == m_calls.size())
        return;
    QPainter painter(&m_screen);
    PainterSurface surface(painter, m_screenCanvas);
    PlayBack(surface, std::span(m_calls).subspan(m_screenCalls));
    m_screenCalls = m_calls.size();
}

bool TreePicture::event(QEvent *event)
{
    // Moved to a screen of another density: the next paint draws the
    // picture again at the new ratio.
    if (event->type() == QEvent::ScreenChangeInternal)
        update();
    return QWidget::event(event);
}

void TreePicture::paintEvent(QPaintEvent *event)
{
    if (m_bitmap.isNull()) {
        // Blank but for a clear: its few calls are drawn on the screen
        // itself, at the screen's ratio.
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        drawCalls(painter, m_callsStart);
        return;
    }
    const QImage &image = screenImage();
    const qreal ratio = image.devicePixelRatio();
    const QRectF area = event->rect();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(area, image, QRectF(area.topLeft() * ratio, area.size() * ratio));
}

PictureScrollBar::PictureScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

void PictureScrollBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    // The handle again, over the one just drawn, with the style's button
    // shade moved away from the groove's: darker on a light palette,
    // lighter on a dark one. Its state (pressed, under the mouse) is kept.
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_ScrollBarSlider;
    option.activeSubControls = QStyle::SC_None;
    option.state &= ~QStyle::State_Sunken;
    if (isSliderDown()) {
        option.activeSubControls = QStyle::SC_ScrollBarSlider;
        option.state |= QStyle::State_Sunken;
    } else if (underMouse()
               && style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, mapFromGlobal(QCursor::pos()),
                                                 this)
                      == QStyle::SC_ScrollBarSlider) {
        option.activeSubControls = QStyle::SC_ScrollBarSlider;
    }
    const QColor button = option.palette.color(QPalette::Button);
    option.palette.setColor(QPalette::Button,
                            button.lightness() >= 128 ? button.darker(125) : button.lighter(160));
    QPainter painter(this);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
}

} // namespace vetrama
