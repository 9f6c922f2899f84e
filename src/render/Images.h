#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace vetrama {

// The 16 x 16 pictures of the main window's image list, shared by the
// dialogs' tool bars.
enum class ImageIndex {
    BlankSheet = 0,  // the task
    Diskette = 1,    // save
    Printer = 2,     // print
    WindowTool = 3,  // parameters
    Prohibition = 4, // exit
    FramedPage = 5,  // print set-up
    HelpContext = 6, // context help
    InfoBubble = 7,  // about
    OpenBook = 8,    // help contents
    OpenFolder = 9,  // load a task
    Continue = 10,   // continue the iterations
    SearchTree = 11, // the whole search tree
};

inline constexpr int ImageListCount = 12;

// An SVG from the resources drawn at the given size, on transparency.
[[nodiscard]] QPixmap RenderSvg(const QString &resource, QSize size);
// A picture from the resources (an SVG) at its own size, scaled down
// proportionally when it is larger than the box.
[[nodiscard]] QPixmap RenderPicture(const QString &resource, QSize box);

[[nodiscard]] QIcon ImageListIcon(ImageIndex index);

// The task editor's 55 x 63 picture.
[[nodiscard]] QPixmap TaskPicture();
// The glyphs of the solve (16 x 16) and close (15 x 15) buttons.
[[nodiscard]] QIcon SolveGlyph();
[[nodiscard]] QIcon CloseGlyph();

} // namespace vetrama
