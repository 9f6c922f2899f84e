#pragma once

#include "render/PainterSurface.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace vetrama {

// The picture Graph: a widget of fixed size that shows a bitmap of its own
// size, drawn through the tree drawing surface.
class TreePicture final : public QWidget
{
    Q_OBJECT

public:
    explicit TreePicture(QWidget *parent = nullptr);

    // Makes the bitmap the widget's size, white.
    void sizeBitmapToControl();

    [[nodiscard]] const QImage &bitmap() const { return m_bitmap; }

    // Runs draw on a surface over the bitmap, then repaints.
    void draw(const std::function<void(TreeSurface &)> &draw);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_bitmap;
    CanvasState m_canvas;
};

} // namespace vetrama
