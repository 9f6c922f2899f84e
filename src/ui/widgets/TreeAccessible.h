#pragma once

#include "core/NumberText.h"
#include "core/Search.h"
#include "core/SearchLayout.h"
#include "core/Solver.h"

#include <QCoreApplication>
#include <QRect>
#include <QString>

#include <span>
#include <vector>

class QWidget;

namespace vetrama {

// One node of a tree picture as a screen reader is told of it: its name
// ("включено (2;3), граница 35"), its place among the others (indices
// into the same list) and where it is drawn, in the widget's coordinates.
struct AccessibleTreeNode
{
    QString name;
    int id = -1;     // the node's own number where its tree has one
    int parent = -1; // -1 for the root
    std::vector<int> children;
    int level = 0;
    QRect rect;
};

// A widget that draws a tree and tells its nodes: the accessible interface
// of its kind (TreeAccessibleFactory) asks it for them each time.
class AccessibleTreeSource
{
public:
    virtual ~AccessibleTreeSource() = default;
    // Parents come before their children, siblings left to right: the order
    // a reader goes through the tree.
    [[nodiscard]] virtual const std::vector<AccessibleTreeNode> &accessibleNodes() const = 0;
    // The node with the keyboard's focus, -1 for none.
    [[nodiscard]] virtual int focusedNode() const { return -1; }
};

// The words a tree's nodes are read with.
class TreeNodeWords
{
    Q_DECLARE_TR_FUNCTIONS(TreeNodeWords)

public:
    // "включено (2;3), граница 35", "исключено (2;3), граница 41, отсечено";
    // the root "корень, граница 11".
    [[nodiscard]] static QString searchNode(const SearchNode &node, const NumberFormat &format);
    [[nodiscard]] static QString pictureNode(const TTreeNodeRec &node, const NumberFormat &format);
    // What the node's place adds: its level, its parent, its children.
    [[nodiscard]] static QString place(const std::vector<AccessibleTreeNode> &nodes, int index);
};

// The nodes of a whole search tree, drawn at scale over layout.
[[nodiscard]] std::vector<AccessibleTreeNode> SearchTreeNodes(const std::vector<SearchNode> &tree,
                                                              const SearchTreeLayout &layout, qreal scale,
                                                              const NumberFormat &format);

// The small picture's nodes: each level shows the last pair drawn on it,
// the followed node on the right; nodes lists every node drawn, in order.
[[nodiscard]] std::vector<AccessibleTreeNode> PictureTreeNodes(std::span<const TTreeNodeRec> nodes,
                                                               const NumberFormat &format);

// Installs the accessible interfaces of the tree pictures (once; later
// calls do nothing). Qt asks the factory for every widget a reader meets.
void InstallTreeAccessibility();

} // namespace vetrama
