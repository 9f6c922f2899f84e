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

// When a dialog makes its controls: at once, or when it is first shown.
// Nobody sees a hidden dialog's controls, and the program starts quicker
// without them.
enum class Building {
    AtOnce,
    OnFirstShow,
};

// A dialog without caption bar or frame, dragged by its own surface.
//
// Its controls, pictures and fonts are made once, by buildContent(): at
// construction with Building::AtOnce (the derived constructor calls
// ensureBuilt() last), otherwise on the first setVisible(true) or the first
// ensureBuilt(), whichever comes first. What the dialog shows does not
// depend on which it was.
class FlatDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FlatDialog(QWidget *parent);

    // Makes the controls if they are not made yet; code that reaches into a
    // dialog it has not shown calls it first.
    void ensureBuilt();
    [[nodiscard]] bool isBuilt() const { return m_built; }

    void setVisible(bool visible) override;

protected:
    // Makes the controls; called once.
    virtual void buildContent() = 0;

    // The first call centres the dialog over owner, a negative coordinate
    // raised to 0; later calls keep the place the user dragged it to.
    void centreOverOnce(const QWidget &owner);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    SurfaceDrag m_drag{*this};
    bool m_placed = false;
    bool m_built = false;
};

} // namespace vetrama
