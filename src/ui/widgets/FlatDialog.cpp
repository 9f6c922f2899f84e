/*
 * Builds a frameless dialog's controls lazily, once, places it over its owner only the first time,
 * and routes mouse events through a drag helper so the dialog moves by its surface.
 */
#include "ui/widgets/FlatDialog.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vetrama {

FlatDialog::FlatDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
}

void FlatDialog::ensureBuilt()
{
    if (m_built)
        return;
    // The flag is set before buildContent, so a call back into ensureBuilt or setVisible(true)
    // from inside it builds nothing twice.
    m_built = true;
    buildContent();
}

void FlatDialog::setVisible(bool visible)
{
    if (visible)
        ensureBuilt();
    QDialog::setVisible(visible);
}

void FlatDialog::centreOverOnce(const QWidget &owner)
{
    if (m_placed)
        return;
    m_placed = true;
    const QRect bounds = owner.frameGeometry();
    // An owner at left 100 and 400 wide with a 200-wide dialog puts it at 200.
    move(std::max(0, bounds.left() + (bounds.width() - width()) / 2),
         std::max(0, bounds.top() + (bounds.height() - height()) / 2));
}

void FlatDialog::mousePressEvent(QMouseEvent *event)
{
    // The drag helper sees each event first; QDialog gets it only when the helper declines it.
    if (!m_drag.press(event))
        QDialog::mousePressEvent(event);
}

void FlatDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drag.move(event))
        QDialog::mouseMoveEvent(event);
}

void FlatDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_drag.release(event))
        QDialog::mouseReleaseEvent(event);
}

} // namespace vetrama
