#pragma once

#include "core/TreeRecording.h"
#include "render/PainterSurface.h"
#include "ui/widgets/TreeAccessible.h"

#include <QImage>
#include <QScrollBar>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace vetrama {

// The picture Graph: a widget of fixed size that shows a bitmap of its own
// size, drawn through the tree drawing surface.
//
// The bitmap is what is saved and compared: one pixel per unit whatever
// the screen. On a screen with more device pixels per unit the widget shows
// a second image drawn by the same calls at the screen's pixel ratio, so
// lines and text stay sharp; the calls are kept so that image can be drawn
// again when the window moves to a screen of another density.
//
// It tells a screen reader the nodes it shows (AccessibleTreeSource), as
// the solve or the replay notes them; a clear of the whole picture forgets
// them.
class TreePicture final : public QWidget, public AccessibleTreeSource
{
    Q_OBJECT

public:
    explicit TreePicture(QWidget *parent = nullptr);

    // Makes the picture the widget's size, white.
    void sizeBitmapToControl();

    // The picture at one pixel per unit, drawn from the calls if it is not
    // drawn yet.
    [[nodiscard]] const QImage &bitmap() const;

    // What the widget paints: the bitmap on a screen of one device pixel per
    // unit, otherwise the same picture drawn at the screen's pixel ratio.
    [[nodiscard]] const QImage &screenImage() const;

    // The pen, brush and font the next drawing starts with.
    [[nodiscard]] const CanvasState &canvas() const { return m_canvas; }

    // Runs draw on a surface over the picture, then repaints.
    void draw(const std::function<void(TreeSurface &)> &draw);

    // The nodes drawn since the last clear, in drawing order: a node drawn
    // where another was drawn before takes its place.
    void noteNode(const TTreeNodeRec &node, const NumberFormat &format);
    void noteNodes(std::span<const TTreeNodeRec> nodes, const NumberFormat &format);
    [[nodiscard]] const std::vector<AccessibleTreeNode> &accessibleNodes() const override
    {
        return m_accessibleNodes;
    }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // A white image of the picture's size, in the bitmap's format.
    [[nodiscard]] QImage whitePicture() const;
    // Draws the calls from first on over painter, the canvas starting as
    // canvas.
    void drawCalls(QPainter &painter, CanvasState canvas, std::size_t first = 0) const;
    // Draws the bitmap from the calls if it is not drawn yet.
    void drawBitmap() const;
    // Brings the screen image up to the widget's pixel ratio and the
    // calls drawn so far.
    void drawScreenImage() const;

    void nodesChanged();

    std::vector<TTreeNodeRec> m_drawnNodes;
    NumberFormat m_nodeFormat;
    std::vector<AccessibleTreeNode> m_accessibleNodes;

    QSize m_pictureSize;
    // Drawn when first needed (see sizeBitmapToControl): null while the
    // picture is only cleared.
    mutable QImage m_bitmap;
    CanvasState m_canvas;

    // The calls that drew the bitmap, from a white picture and the canvas
    // state m_callsStart on.
    std::vector<TreeDrawOp> m_calls;
    CanvasState m_callsStart;
    // Whether any of the calls drew (rather than set the pen, brush or font).
    bool m_drawn = false;

    // Kept in step with the bitmap, as drawn so far.
    mutable QImage m_screen;
    mutable CanvasState m_screenCanvas;
    mutable std::size_t m_screenCalls = 0;
};

// A scroll bar of the picture's scrolling area, its handle a shade darker
// than the groove it runs in. The picture is a little taller than its area
// at the window's designed size, so the handle fills most of the groove;
// in the style's own light shade (Fusion's) it merged with the white
// picture beside it, and the short rest of the groove read as a handle at
// the wrong end. Only the handle's shade differs: size, place, states and
// behaviour are the style's and QScrollBar's.
class PictureScrollBar final : public QScrollBar
{
    Q_OBJECT

public:
    PictureScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vetrama
