#pragma once

#include <QChar>
#include <QObject>

class QCoreApplication;
class QWidget;

namespace vetrama {

// The letter on the same key of the other keyboard layout: the Russian
// ЙЦУКЕН and the US QWERTY layouts ('ф' for 'a', 'b' for 'и', 'ж' for
// ';'), lower case in, lower case out; a null QChar for any other
// character.
[[nodiscard]] QChar SameKeyLetter(QChar letter);

// Makes a mnemonic answer to its key, whichever of the two layouts is on,
// as the window system already makes a shortcut: under a Russian layout
// Qt's X11 keyboard offers a shortcut the Latin letter of the key too, so
// Ctrl+S works on the key "Ы", but a Russian mnemonic (Alt+Ф of "&Файл")
// is only the Cyrillic letter and would not work under the Latin layout.
// This filter gives such a key press (Alt+A) to the control whose mnemonic
// is the same key's other letter, the way Qt would (a button is clicked, a
// label's buddy and a group box take the focus, a menu of the menu bar
// opens; several such controls take the focus in turn), and lets a letter
// typed in an open menu or the menu bar choose the item of the same key.
// A key whose own letter is a mnemonic keeps it.
class LayoutMnemonics final : public QObject
{
    Q_OBJECT

public:
    explicit LayoutMnemonics(QObject *parent = nullptr);

    // Installs one filter on the application (once).
    static void install(QCoreApplication &application);

    // What Alt with letter does in window: true when a control took it.
    static bool activateMnemonic(QWidget &window, QChar letter);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vetrama
