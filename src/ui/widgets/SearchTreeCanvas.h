#pragma once

#include "ui/widgets/TreeAccessible.h"

#include <QWidget>

#include <vector>

namespace vetrama {

class SearchTreePainter;

// The whole search tree at its window's scale: the picture painted afresh
// through a scaled painter on every paint, never a scaled bitmap. Its
// colours are the picture's own, whatever the desktop's palette.
//
// The keyboard walks its nodes: Up goes to the parent, Down to the first
// child, Left and Right to the siblings, Home to the root; the node with
// the focus is framed in the palette's highlight (once the keyboard has
// brought the focus there or moved it: a window opened by a command shows
// the picture as it is) and scrolled into view,
// and Enter or Space asks for it (nodeActivated). A screen reader reads the
// nodes as the tree's items (AccessibleTreeSource).
class TreeCanvas final : public QWidget, public AccessibleTreeSource
{
    Q_OBJECT

public:
    explicit TreeCanvas(QWidget *parent);

    // A new picture puts the focus on its root; the same one at another
    // scale keeps it where it was.
    void setPicture(const SearchTreePainter *picture, qreal scale);

    [[nodiscard]] const std::vector<AccessibleTreeNode> &accessibleNodes() const override { return m_nodes; }
    [[nodiscard]] int focusedNode() const override { return m_focused; }
    // Moves the focus to the node of that index in accessibleNodes().
    void focusNode(int index);

signals:
    // The node of this id in the search's tree was asked for.
    void nodeActivated(int id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The node the key leads to from the focused one; -1 for none.
    [[nodiscard]] int nodeTowards(int key) const;
    void announceFocus();

    const SearchTreePainter *m_picture = nullptr;
    qreal m_scale = 1.0;
    std::vector<AccessibleTreeNode> m_nodes;
    int m_focused = -1;
    // The focused node is framed: the keyboard has used the picture.
    bool m_showFocus = false;
};

} // namespace vetrama
