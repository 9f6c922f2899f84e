#include "ui/widgets/TreePicture.h"

#include <QCursor>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cstddef>
#include <optional>
#include <utility>

namespace vetrama {

namespace {

// Draws on the bitmap and keeps each call, so the same picture can be drawn
// again at another pixel ratio. Notes the last rectangle over the whole
// picture: what was drawn before it may be covered.
class RecordingSurface final : public TreeSurface
{
public:
    RecordingSurface(TreeSurface &target, const CanvasState &canvas,
                     std::vector<TreePicture::DrawCall> &calls, bool &drawn, QSize picture)
        : m_target(target)
        , m_canvas(canvas)
        , m_calls(calls)
        , m_drawn(drawn)
        , m_picture(picture)
    {
    }

    struct Cover
    {
        std::size_t call;
        CanvasState canvas;
        // Whether anything was drawn before it (and not only the pen,
        // brush or font set, which the canvas state carries on).
        bool drawnBefore;
    };
    [[nodiscard]] const std::optional<Cover> &lastCover() const { return m_lastCover; }
    // The shapes and texts drawn through this surface.
    [[nodiscard]] std::size_t drawings() const { return m_drawings; }

    void setPen(Colour colour, int width) override
    {
        run([=](TreeSurface &s) { s.setPen(colour, width); });
    }
    void setPenColour(Colour colour) override
    {
        run([=](TreeSurface &s) { s.setPenColour(colour); });
    }
    void setBrushColour(Colour colour) override
    {
        run([=](TreeSurface &s) { s.setBrushColour(colour); });
    }
    void setFontHeight(int height) override
    {
        run([=](TreeSurface &s) { s.setFontHeight(height); });
    }
    void ellipse(int x1, int y1, int x2, int y2) override
    {
        drawing([=](TreeSurface &s) { s.ellipse(x1, y1, x2, y2); });
    }
    void rectangle(int x1, int y1, int x2, int y2) override
    {
        if (x1 == 0 && y1 == 0 && x2 == m_picture.width() - 1 && y2 == m_picture.height() - 1)
            m_lastCover = Cover{m_calls.size(), m_canvas, m_drawn};
        drawing([=](TreeSurface &s) { s.rectangle(x1, y1, x2, y2); });
    }
    void line(int x1, int y1, int x2, int y2) override
    {
        drawing([=](TreeSurface &s) { s.line(x1, y1, x2, y2); });
    }
    void text(int x, int y, const std::string &utf8) override
    {
        drawing([=](TreeSurface &s) { s.text(x, y, utf8); });
    }

private:
    void run(TreePicture::DrawCall call)
    {
        call(m_target);
        m_calls.push_back(std::move(call));
    }
    void drawing(TreePicture::DrawCall call)
    {
        run(std::move(call));
        m_drawn = true;
        ++m_drawings;
    }

    TreeSurface &m_target;
    const CanvasState &m_canvas;
    std::vector<TreePicture::DrawCall> &m_calls;
    bool &m_drawn;
    QSize m_picture;
    std::optional<Cover> m_lastCover;
    std::size_t m_drawings = 0;
};

} // namespace

TreePicture::TreePicture(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(TreePictureWidth, TreePictureHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas.font = ScreenCanvasFont();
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
    for (std::size_t i = first; i < m_calls.size(); ++i)
        m_calls[i](surface);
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
    std::optional<RecordingSurface::Cover> cover;
    if (m_bitmap.isNull() && !m_drawn && !m_pictureSize.isEmpty()) {
        // A blank picture: the calls are followed, not drawn. A clear of
        // the whole picture leaves it to be painted from its calls;
        // anything more draws the bitmap.
        PainterSurface follow(m_canvas);
        RecordingSurface recording(follow, m_canvas, m_calls, m_drawn, m_pictureSize);
        draw(recording);
        cover = recording.lastCover();
        if (recording.drawings() > (cover ? 1U : 0U))
            drawBitmap();
    } else {
        drawBitmap();
        QPainter painter(&m_bitmap);
        PainterSurface surface(painter, m_canvas);
        RecordingSurface recording(surface, m_canvas, m_calls, m_drawn, m_bitmap.size());
        draw(recording);
        cover = recording.lastCover();
    }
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
    for (; m_screenCalls < m_calls.size(); ++m_screenCalls)
        m_calls[m_screenCalls](surface);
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
