#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QObject;
class QToolButton;
class QWidget;

namespace vetrama {

// A command's keys: the program's own first (the menus show the first),
// then those of the platform's standard key for the command that are not
// among them. A command whose standard key another command of the window
// takes is given its own keys alone.
[[nodiscard]] QList<QKeySequence> CommandKeys(const QList<QKeySequence> &own,
                                              QKeySequence::StandardKey standard);

// A command found by its object name (tests, the tool bar's buttons), with
// its caption, hint ("short|long", as SetHint takes it), icon and keys.
QAction *MakeAction(QObject *parent, const char *name, const QString &caption, const QString &hint,
                    const QIcon &icon = {}, const QList<QKeySequence> &keys = {});

// The dialogs' context-help button: the help glyph alone, raised under the
// mouse, named and hinted "Справка" for readers and the status line. The
// caller connects it to its topic.
[[nodiscard]] QToolButton *MakeHelpButton(QWidget *parent = nullptr);

} // namespace vetrama
