#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

namespace vetrama {

// The 16 x 16 pictures of the main window's image list, shared by the
// dialogs' tool bars.
enum class ImageIndex {
    BlankSheet = 0,     // the task
    Diskette = 1,       // save
    Printer = 2,        // print
    WindowTool = 3,     // parameters
    Prohibition = 4,    // exit
    FramedPage = 5,     // print set-up
    HelpContext = 6,    // context help
    InfoBubble = 7,     // about
    OpenBook = 8,       // help contents
    OpenFolder = 9,     // load a task
    Continue = 10,      // continue the iterations
    SearchTree = 11,    // the whole search tree
    FirstStep = 12,     // replay: to the start
    PreviousStep = 13,  // replay: a step back
    NextStep = 14,      // replay: a step on
    LastStep = 15,      // replay: to the end
    ReplayShow = 16,    // replay: one step after another
    CheckYourself = 17, // replay: answer before each step
};

inline constexpr int ImageListCount = 18;

// An SVG from the resources drawn at the given size, on transparency. Each
// picture is drawn once per size and kept for the run (in Qt's pixmap
// cache): asking again gives the same image.
[[nodiscard]] QPixmap RenderSvg(const QString &resource, QSize size);
// A picture from the resources (an SVG) at its own size, scaled down
// proportionally when it is larger than the box; kept as RenderSvg keeps
// its images.
[[nodiscard]] QPixmap RenderPicture(const QString &resource, QSize box);

// The glyphs are drawn at their size (16 pixels square unless a dialog's
// larger face asks for more), or smaller where the place asks for less.
[[nodiscard]] QIcon ImageListIcon(ImageIndex index, int pixels = 16);

// The task editor's picture, designed 55 x 63 for its 11-pixel face.
[[nodiscard]] QPixmap TaskPicture(QSize size = {55, 63});
// The glyphs of the solve (16 x 16) and close (15 x 15) buttons.
[[nodiscard]] QIcon SolveGlyph(int pixels = 16);
[[nodiscard]] QIcon CloseGlyph(int pixels = 15);

// The program's icon, the one the desktop entry names: every window shows
// it. Drawn from the SVG at each size a window system asks for, so no icon
// engine plugin is needed.
inline constexpr char ProgramIconResource[] = ":/images/program-icon.svg";
inline constexpr int ProgramIconSizes[] = {16, 24, 32, 48, 64, 128};
[[nodiscard]] QIcon ProgramIcon();

// An icon that make makes when it is first painted or asked for a pixmap or
// its sizes, and that answers as that icon from then on.
[[nodiscard]] QIcon DeferredIcon(std::function<QIcon()> make);

} // namespace vetrama
