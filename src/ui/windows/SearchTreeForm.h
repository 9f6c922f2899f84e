#pragma once

#include "core/NumberText.h"
#include "core/Search.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QAction;
class QLabel;
class QStackedWidget;

namespace vetrama {

class Dialogs;
class SearchTreePainter;
class LegendStrip;
class TreeCanvas;
class ZoomScrollArea;

// The window "Дерево поиска": the whole search tree of the last solve,
// painted as vectors at the chosen scale, so it is sharp at any zoom and
// on any screen, with the colour code under it. It scrolls, zooms
// (Ctrl+wheel, Ctrl++ or Ctrl+=, Ctrl+-, Ctrl+0 for 100 %, Ctrl+9 to fit the
// whole tree) and saves the tree as PNG or SVG, headed by the task's title
// and with the colour code. It is not modal; the application owns it and
// fills it after each solve.
class TSearchTreeForm final : public QMainWindow
{
    Q_OBJECT

public:
    // The zoom's range.
    static constexpr qreal MinScale = 0.1;
    static constexpr qreal MaxScale = 8.0;

    explicit TSearchTreeForm(Dialogs &dialogs, QWidget *parent = nullptr);
    ~TSearchTreeForm() override;

    // Shows the tree of this search, scaled to fit the window but not above
    // 100 % until the user zooms; a search without a tree (one that failed
    // at once) shows the empty picture. title names the saved files and
    // follows "Дерево поиска" in the window's caption and heads the saved
    // pictures; empty for none.
    void showSearch(const SearchOutcome &outcome, const NumberFormat &format, const QString &title = {});
    // Back to the empty picture and the note that no search was made yet.
    void clearSearch();
    [[nodiscard]] bool hasSearch() const { return m_picture != nullptr; }

    // Shows the window, brings it to the front and gives it the focus.
    void present();

    // The scale the tree is painted at (1 = 100 %).
    [[nodiscard]] qreal scale() const { return m_scale; }

    void mmSavePngClick();
    void mmSaveSvgClick();
    void mmZoomInClick();
    void mmZoomOutClick();
    void mmZoomFitClick();
    void mmZoomActualClick();

signals:
    // Enter on the node of this id in the search's tree: the main window
    // shows its step in the log.
    void nodeActivated(int id);

private:
    // How the scale follows the view's size: Initial fits the tree but not
    // above 100 %, Fit fits it at any scale; both follow resizes until the
    // user picks a scale (Manual).
    enum class ZoomMode {
        Initial,
        Fit,
        Manual,
    };

    void buildActions();
    void buildMenu();
    void buildToolBar();
    void buildView();
    void updateCommands();
    [[nodiscard]] qreal fitScale() const;
    void applyModeScale();
    // Sets the scale, keeping the picture's point under anchor (in the
    // view's viewport) where it is.
    void setScale(qreal scale, QPointF anchor);
    void zoomSteps(int steps, QPointF anchor);
    [[nodiscard]] QPointF viewCentre() const;
    [[nodiscard]] QString offeredName() const;

    Dialogs &m_dialogs;
    std::unique_ptr<SearchTreePainter> m_picture;
    QString m_title;
    qreal m_scale = 1.0;
    ZoomMode m_mode = ZoomMode::Initial;

    QAction *mmSavePng = nullptr;
    QAction *mmSaveSvg = nullptr;
    QAction *mmClose = nullptr;
    QAction *mmZoomIn = nullptr;
    QAction *mmZoomOut = nullptr;
    QAction *mmZoomFit = nullptr;
    QAction *mmZoomActual = nullptr;
    QStackedWidget *Pages = nullptr;
    QLabel *lbNote = nullptr;
    QWidget *TreePage = nullptr;
    ZoomScrollArea *ScrollBox = nullptr;
    TreeCanvas *Picture = nullptr;
    LegendStrip *Legend = nullptr;
    QLabel *lbSummary = nullptr;
    QLabel *lbScale = nullptr;
};

} // namespace vetrama
