/*
 * Builds the flat node lists that tree widgets expose, and the Qt accessibility interfaces that
 * read them. SearchTreeNodes and PictureTreeNodes fill AccessibleTreeNode vectors with names from
 * TreeNodeWords, and inReadingOrder renumbers them. The factory installed by
 * InstallTreeAccessibility gives every widget that is an AccessibleTreeSource a
 * TreePictureAccessible. That interface lazily creates one TreeNodeAccessible per index and caches
 * its id. Node interfaces hold only an index and query the source on every call, so they follow
 * list changes.
 */
#include "ui/widgets/TreeAccessible.h"

#include "core/ArithmeticLog.h"
#include "core/Problem.h"
#include "core/TreeDrawing.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <optional>

namespace vetrama {

namespace {

QString cellText(int row, int col)
{
    return QString::fromStdString(CellName(row, col));
}

QString boundText(double bound, const NumberFormat &format)
{
    return QString::fromStdString(ArithmeticNumber(bound, format));
}

// Children listed left to right and every node after its parent: the
// order of a walk from the root, each subtree whole before the next.
std::vector<AccessibleTreeNode> inReadingOrder(std::vector<AccessibleTreeNode> nodes)
{
    const auto count = static_cast<int>(nodes.size());
    for (AccessibleTreeNode &node : nodes) {
        // Children are ordered by the left edge of their rectangles.
        std::sort(node.children.begin(), node.children.end(), [&](int a, int b) {
            return nodes[static_cast<std::size_t>(a)].rect.x() < nodes[static_cast<std::size_t>(b)].rect.x();
        });
    }
    std::vector<int> order;
    std::vector<int> pending;
    // pending is a stack, so roots are pushed in reverse and the lowest index pops first. Children
    // are pushed reversed so the leftmost is visited next: a root with children [1,2] pushes 2
    // then 1, and the whole subtree of 1 comes before 2.
    for (int i = count - 1; i >= 0; --i)
        if (nodes[static_cast<std::size_t>(i)].parent < 0)
            pending.push_back(i);
    while (!pending.empty()) {
        const int at = pending.back();
        pending.pop_back();
        order.push_back(at);
        const auto &children = nodes[static_cast<std::size_t>(at)].children;
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    // Maps each old index to its place in order; the loop below rewrites parent and child links
    // through it.
    std::vector<int> newIndex(static_cast<std::size_t>(count), -1);
    for (std::size_t i = 0; i < order.size(); ++i)
        newIndex[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    std::vector<AccessibleTreeNode> ordered;
    ordered.reserve(order.size());
    for (const int old : order) {
        AccessibleTreeNode node = nodes[static_cast<std::size_t>(old)];
        node.parent = node.parent < 0 ? -1 : newIndex[static_cast<std::size_t>(node.parent)];
        for (int &child : node.children)
            child = newIndex[static_cast<std::size_t>(child)];
        ordered.push_back(std::move(node));
    }
    return ordered;
}

// One node of a tree picture; it holds no object of its own and asks the
// picture for its node each time, so it reads what the picture shows now.
class TreeNodeAccessible final : public QAccessibleInterface
{
public:
    TreeNodeAccessible(QWidget *picture, const AccessibleTreeSource *source, int index)
        : m_picture(picture)
        , m_source(source)
        , m_index(index)
    {
    }

    [[nodiscard]] bool isValid() const override
    {
        // The QPointer becomes null when the widget is destroyed; an index past the list's end
        // means the list has shrunk.
        return m_picture && m_index < static_cast<int>(m_source->accessibleNodes().size());
    }
    // A node has no QObject; it is known to Qt only by its registered id.
    [[nodiscard]] QObject *object() const override { return nullptr; }
    [[nodiscard]] QWindow *window() const override
    {
        return m_picture ? m_picture->window()->windowHandle() : nullptr;
    }
    [[nodiscard]] QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface *parent() const override
    {
        return m_picture ? QAccessible::queryAccessibleInterface(m_picture) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface *child(int) const override { return nullptr; }
    // Nodes are leaves here; their hierarchy is told through the description text instead.
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const auto &nodes = m_source->accessibleNodes();
        if (t == QAccessible::Name)
            return nodes[static_cast<std::size_t>(m_index)].name;
        if (t == QAccessible::Description)
            return TreeNodeWords::place(nodes, m_index);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    [[nodiscard]] QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_source->accessibleNodes()[static_cast<std::size_t>(m_index)].rect;
        // Screen coordinates are expected, so the widget-local corner is mapped to global and the
        // size is kept.
        return {m_picture->mapToGlobal(local.topLeft()), local.size()};
    }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::TreeItem; }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = m_picture->focusPolicy() != Qt::NoFocus;
        state.selectable = state.focusable;
        const bool current = m_source->focusedNode() == m_index;
        state.focused = current && m_picture->hasFocus();
        // Selected follows the source's focused node even without widget focus; focused also needs
        // the widget to have the focus.
        state.selected = current;
        const auto &node = m_source->accessibleNodes()[static_cast<std::size_t>(m_index)];
        state.expandable = !node.children.empty();
        // The picture never collapses a node, so every node with children reports as expanded.
        state.expanded = state.expandable;
        state.invisible = !m_picture->isVisible();
        return state;
    }

private:
    QPointer<QWidget> m_picture;
    const AccessibleTreeSource *m_source;
    int m_index;
};

// The picture: a tree whose children are its nodes, in reading order.
class TreePictureAccessible final : public QAccessibleWidget
{
public:
    TreePictureAccessible(QWidget *picture, const AccessibleTreeSource *source)
        : QAccessibleWidget(picture, QAccessible::Tree)
        , m_source(source)
    {
    }
    ~TreePictureAccessible() override
    {
        // Deletes every node interface this picture registered.
        for (const auto &[index, id] : m_children)
            QAccessible::deleteAccessibleInterface(id);
    }

    [[nodiscard]] int childCount() const override
    {
        return static_cast<int>(m_source->accessibleNodes().size());
    }
    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // One interface per index is kept, so a reader gets the same object each time it asks.
        const auto known = m_children.find(index);
        if (known != m_children.end())
            return QAccessible::accessibleInterface(known->second);
        auto *node = new TreeNodeAccessible(widget(), m_source, index);
        // Registration hands the interface to Qt; only its id is kept here.
        m_children[index] = QAccessible::registerAccessibleInterface(node);
        return node;
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Searches only cached children, which is enough because child() is their only creator.
        for (const auto &[index, id] : m_children)
            if (QAccessible::accessibleInterface(id) == child)
                return index;
        return -1;
    }
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override
    {
        // Converts the global point to widget coordinates to test the rectangles; the first node
        // in reading order that contains it wins.
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        const auto &nodes = m_source->accessibleNodes();
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].rect.contains(at))
                return child(static_cast<int>(i));
        return nullptr;
    }
    [[nodiscard]] QAccessibleInterface *focusChild() const override
    {
        const int focused = m_source->focusedNode();
        // No focused child while the widget lacks focus, matching the focused state.
        return widget()->hasFocus() && focused >= 0 ? child(focused) : nullptr;
    }

private:
    const AccessibleTreeSource *m_source;
    // mutable because the const child() fills it.
    mutable std::map<int, QAccessible::Id> m_children;
};

QAccessibleInterface *treeFactory(const QString &className, QObject *object)
{
    // Asked once for each class from the object's own up: the first is enough.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    // dynamic_cast is needed because AccessibleTreeSource is a second base, not reachable from
    // QObject by static_cast.
    const auto *source = dynamic_cast<const AccessibleTreeSource *>(object);
    if (!source)
        return nullptr;
    return new TreePictureAccessible(static_cast<QWidget *>(object), source);
}

} // namespace

QString TreeNodeWords::searchNode(const SearchNode &node, const NumberFormat &format)
{
    const QString bound = boundText(node.bound, format);
    // A node with a parent names its cell as included or excluded, and its bound; the root gives
    // only its bound.
    QString name = node.parent
                       ? (node.included ? tr("включено %1, граница %2") : tr("исключено %1, граница %2"))
                             .arg(cellText(node.row, node.col), bound)
                       : tr("корень, граница %1").arg(bound);
    // Followed adds nothing; each other status appends its word.
    switch (node.status) {
    case SearchNodeStatus::Followed:
        break;
    case SearchNodeStatus::Record:
        name += tr(", рекорд");
        break;
    case SearchNodeStatus::Cut:
        name += tr(", отсечено");
        break;
    case SearchNodeStatus::Dead:
        name += tr(", тупик");
        break;
    case SearchNodeStatus::Open:
        name += tr(", открыто");
        break;
    }
    return name;
}

QString TreeNodeWords::pictureNode(const TTreeNodeRec &node, const NumberFormat &format)
{
    const QString bound = boundText(node.Bound, format);
    // Level 0 is the root. A right-side node gets ", продолжено" appended.
    if (node.Level == 0)
        return tr("корень, граница %1").arg(bound);
    QString name = (node.Included ? tr("включено %1, граница %2") : tr("исключено %1, граница %2"))
                       .arg(cellText(node.Row, node.Col), bound);
    if (node.IsRight)
        name += tr(", продолжено");
    return name;
}

QString TreeNodeWords::place(const std::vector<AccessibleTreeNode> &nodes, int index)
{
    const AccessibleTreeNode &node = nodes[static_cast<std::size_t>(index)];
    // Example: "уровень 1; родитель: корень, граница 11; потомки: …", with the children joined by
    // "; ".
    QString text = tr("уровень %1").arg(node.level);
    if (node.parent >= 0)
        text += tr("; родитель: %1").arg(nodes[static_cast<std::size_t>(node.parent)].name);
    if (!node.children.empty()) {
        QStringList children;
        for (const int child : node.children)
            children << nodes[static_cast<std::size_t>(child)].name;
        text += tr("; потомки: %1").arg(children.join(QStringLiteral("; ")));
    }
    return text;
}

std::vector<AccessibleTreeNode> SearchTreeNodes(const std::vector<SearchNode> &tree,
                                                const SearchTreeLayout &layout, qreal scale,
                                                const NumberFormat &format)
{
    std::vector<AccessibleTreeNode> nodes(tree.size());
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const SearchNode &node = tree[i];
        AccessibleTreeNode &shown = nodes[i];
        shown.name = TreeNodeWords::searchNode(node, format);
        shown.id = static_cast<int>(i);
        // A parent index outside the tree is ignored, and the node becomes a root. Children are
        // appended in tree order and sorted later.
        if (node.parent && *node.parent >= 0 && static_cast<std::size_t>(*node.parent) < tree.size()) {
            shown.parent = *node.parent;
            nodes[static_cast<std::size_t>(*node.parent)].children.push_back(static_cast<int>(i));
        }
        // A node without a layout circle keeps an empty rectangle.
        if (i < layout.circles.size()) {
            const TreeBox &circle = layout.circles[i];
            // toAlignedRect covers the scaled box: x=10.3, w=20 at scale 1.5 spans 15.45..45.45
            // and becomes x 15, width 31.
            shown.rect
                = QRectF(circle.x * scale, circle.y * scale, circle.width * scale, circle.height * scale)
                      .toAlignedRect();
        }
    }
    // Level counts ancestors by walking up: the root gets 0 and its child 1. Levels do not depend
    // on indices, so they survive the reordering.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (int up = nodes[i].parent; up >= 0; up = nodes[static_cast<std::size_t>(up)].parent)
            ++nodes[i].level;
    return inReadingOrder(std::move(nodes));
}

std::vector<AccessibleTreeNode> PictureTreeNodes(std::span<const TTreeNodeRec> drawn,
                                                 const NumberFormat &format)
{
    // The last node drawn in each place, (level, side), is the one shown.
    std::map<std::pair<int, bool>, TTreeNodeRec> shown;
    for (const TTreeNodeRec &node : drawn)
        shown[{node.Level, node.IsRight}] = node;
    std::vector<AccessibleTreeNode> nodes;
    std::map<std::pair<int, bool>, int> indexOf;
    // The map iterates by (level, IsRight): levels ascend, and the left node comes before the
    // right on each level.
    for (const auto &[place, node] : shown) {
        AccessibleTreeNode item;
        item.name = TreeNodeWords::pictureNode(node, format);
        item.level = node.Level;
        const int x0 = node.IsRight ? 150 : 75;
        // Fixed placement: level 2 on the right gives a 51×51 rectangle at (150,250).
        const int y0 = 100 * node.Level + 50;
        item.rect = QRect(x0, y0, 51, 51);
        indexOf[place] = static_cast<int>(nodes.size());
        nodes.push_back(item);
    }
    // A node hangs from the followed node one level up (the root is drawn
    // on the right).
    for (const auto &[place, index] : indexOf) {
        if (place.first == 0)
            continue;
        // The parent is the right node one level up; with no right node there, the node stays a
        // root.
        const auto parent = indexOf.find({place.first - 1, true});
        if (parent == indexOf.end())
            continue;
        nodes[static_cast<std::size_t>(index)].parent = parent->second;
        nodes[static_cast<std::size_t>(parent->second)].children.push_back(index);
    }
    return inReadingOrder(std::move(nodes));
}

void InstallTreeAccessibility()
{
    // A function-local static initializes once, even across threads, so the factory is installed a
    // single time.
    static const bool installed = [] {
        QAccessible::installFactory(treeFactory);
        return true;
    }();
    (void) installed;
}

} // namespace vetrama
