#pragma once

#include "ui/widgets/TreePicture.h"
#include "ui/windows/Main.h"

#include <QTextEdit>

namespace vetrama::test {

// The main window's panes, found by the names the windows give them.
inline QTextEdit &resultsOf(const TMainForm &main)
{
    auto *pane = main.findChild<QTextEdit *>(QStringLiteral("Results"));
    Q_ASSERT(pane);
    return *pane;
}

inline TreePicture &graphOf(const TMainForm &main)
{
    auto *picture = main.findChild<TreePicture *>(QStringLiteral("Graph"));
    Q_ASSERT(picture);
    return *picture;
}

} // namespace vetrama::test
