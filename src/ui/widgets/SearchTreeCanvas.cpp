/*
 * Draws a search-tree picture at a chosen scale and lets the keyboard move a highlighted node
 * through it. setPicture rebuilds m_nodes with SearchTreeNodes. The parent and child indices in
 * m_nodes drive nodeTowards, and their rectangles place the focus frame and the scrolling.
 * keyPressEvent turns arrow and Home keys into a node index. focusNode then scrolls the nearest
 * enclosing QScrollArea and calls announceFocus, which tells a screen reader which child has the
 * focus. m_showFocus gates the frame and is set only by navigation keys or by focus arriving from
 * Tab, Backtab or a shortcut.
 */
#include "ui/widgets/SearchTreeCanvas.h"

#include "render/SearchTreePainter.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

namespace vetrama {

TreeCanvas::TreeCanvas(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFocusPolicy(Qt::StrongFocus);
    InstallTreeAccessibility();
}

void TreeCanvas::setPicture(const SearchTreePainter *picture, qreal scale)
{
    // Taken before m_picture is overwritten. It decides whether the focus goes back to the root
    // and whether readers are told the children changed; the same picture at a new scale keeps the
    // focused index.
    const bool another = picture != m_picture;
    m_picture = picture;
    m_scale = scale;
    if (m_picture) {
        // Rounded to the nearest pixel: a fitted picture (size times
        // scale at most the view) never gains a scroll bar, and what is
        // lost is at most half a pixel of the white margin.
        const QSizeF size = m_picture->size() * scale;
        // The max keeps the widget at least 1×1; for example, a width of 0.4 px rounds to 0 and is
        // raised to 1.
        resize(std::max(1, qRound(size.width())), std::max(1, qRound(size.height())));
        // The node rectangles are computed at this scale, so they must be rebuilt on every scale
        // change, or the focus frame and the scrolling would aim at the old positions.
        m_nodes = SearchTreeNodes(m_picture->tree(), m_picture->layout(), scale, m_picture->format());
    } else {
        resize(1, 1);
        m_nodes.clear();
    }
    // Clamps a stale index: the list can shrink under the same picture.
    if (another || m_focused >= static_cast<int>(m_nodes.size()))
        m_focused = m_nodes.empty() ? -1 : 0;
    if (another) {
        m_showFocus = false;
        // ObjectReorder makes a reader query the children again, since each child index now names
        // another node.
        QAccessibleEvent changed(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&changed);
    }
    update();
}

void TreeCanvas::paintEvent(QPaintEvent *event)
{
    if (!m_picture)
        return;
    QPainter painter(this);
    // Only the exposed region is repainted.
    painter.setClipRect(event->rect());
    // save/restore returns the focus frame to unscaled widget pixels, the units of m_nodes'
    // rectangles, which are already scaled.
    painter.save();
    painter.scale(m_scale, m_scale);
    m_picture->paint(painter);
    painter.restore();
    if (hasFocus() && m_showFocus && m_focused >= 0) {
        // The focus: a frame around the node's circle, clear of its outline.
        const QRect circle = m_nodes[static_cast<std::size_t>(m_focused)].rect;
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
        painter.setBrush(Qt::NoBrush);
        // A 5 px margin on each side: a 40×40 circle at (10,10) gets a 50×50 frame at (5,5).
        painter.drawRoundedRect(QRectF(circle).adjusted(-5, -5, 5, 5), 6, 6);
    }
}

int TreeCanvas::nodeTowards(int key) const
{
    // With no focused node, any key leads to index 0, which inReadingOrder makes the first root,
    // or to nothing when the list is empty.
    if (m_focused < 0)
        return m_nodes.empty() ? -1 : 0;
    const AccessibleTreeNode &node = m_nodes[static_cast<std::size_t>(m_focused)];
    switch (key) {
    case Qt::Key_Up:
        return node.parent;
    case Qt::Key_Down:
        return node.children.empty() ? -1 : node.children.front();
    case Qt::Key_Home:
        return 0;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (node.parent < 0)
            return -1;
        // Siblings come from the parent's children, which inReadingOrder sorted by x, so Left and
        // Right follow screen position; the first and last sibling give -1.
        const std::vector<int> &siblings = m_nodes[static_cast<std::size_t>(node.parent)].children;
        const auto at = std::find(siblings.begin(), siblings.end(), m_focused);
        if (key == Qt::Key_Left)
            return at == siblings.begin() ? -1 : *(at - 1);
        return at + 1 == siblings.end() ? -1 : *(at + 1);
    }
    default:
        return -1;
    }
}

void TreeCanvas::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The keypad flag is masked off so keypad arrows act as plain ones; any Ctrl, Shift or Alt
    // hands the key to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain || m_nodes.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        // Accepted even with no focused node, so the key goes no further.
        if (m_focused >= 0)
            emit nodeActivated(m_nodes[static_cast<std::size_t>(m_focused)].id);
        event->accept();
        return;
    }
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right
        && key != Qt::Key_Home) {
        // Page keys and the rest scroll the view, as before.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Any navigation key turns the frame on, even one that leads nowhere; the else branch repaints
    // to show it.
    m_showFocus = true;
    const int next = nodeTowards(key);
    if (next >= 0)
        focusNode(next);
    else
        update();
}

void TreeCanvas::focusNode(int index)
{
    // Out-of-range indices are ignored, leaving the focus where it was.
    if (index < 0 || index >= static_cast<int>(m_nodes.size()))
        return;
    m_focused = index;
    const QRect circle = m_nodes[static_cast<std::size_t>(index)].rect;
    // Walks up through the parents, because the canvas may sit inside a scroll area's viewport
    // rather than directly in the area.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up)) {
            // The margins are half the circle plus 24 px: a 40 px circle gets 44 px each side of
            // its centre, 24 px beyond its edge.
            area->ensureVisible(circle.center().x(), circle.center().y(), circle.width() / 2 + 24,
                                circle.height() / 2 + 24);
            break;
        }
    }
    update();
    announceFocus();
}

void TreeCanvas::announceFocus()
{
    // Readers are told only while the canvas holds the focus.
    if (!hasFocus() || m_focused < 0)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    // The child index equals the node index, as in TreePictureAccessible::child.
    focus.setChild(m_focused);
    QAccessible::updateAccessibility(&focus);
}

void TreeCanvas::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // A mouse click gives the focus without the frame; only keyboard-driven focus shows it.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
        || event->reason() == Qt::ShortcutFocusReason)
        m_showFocus = true;
    update();
    announceFocus();
}

void TreeCanvas::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // paintEvent draws the frame only while hasFocus(), so a repaint removes it.
    update();
}

} // namespace vetrama
