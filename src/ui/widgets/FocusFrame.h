#pragma once

class QWidget;

namespace vetrama {

// Draws a dotted frame inside control, inset pixels from its edges, while it
// has the keyboard's focus and its window shows focus as the style does
// (once a key has moved the focus). For the controls whose style frame
// cannot be seen: a default button, whose outline the style already draws
// in the colour of its focus frame, and a tool button whose icon covers the
// style's frame. The control looks as before whenever it lacks the focus.
void ShowFocusFrame(QWidget &control, int inset);

} // namespace vetrama
