#pragma once

#include "render/Images.h"

#include "ui/widgets/Shapes.h"

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QSize>
#include <QString>

class QMouseEvent;

namespace vetrama {

// The stripe colour of the dialogs: red 0, green 128, blue 192.
inline const QColor StripeColour{0, 128, 192};

// A dialog without caption bar or frame, dragged by its own surface.
class FlatDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FlatDialog(QWidget *parent);

protected:
    // The first call centres the dialog over owner, a negative coordinate
    // raised to 0; later calls keep the place the user dragged it to.
    void centreOverOnce(const QWidget &owner);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    SurfaceDrag m_drag{*this};
    bool m_placed = false;
};

} // namespace vetrama
