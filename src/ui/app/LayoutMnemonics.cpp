/*
 * An application-wide event filter that gives each key press a second chance under the other
 * keyboard layout. The typed letter is mapped through two parallel tables to the letter on the
 * same key. In an open menu or the menu bar the press is sent again with that letter. With Alt,
 * the controls whose mnemonic is that letter are gathered by mnemonicOwners and handed to
 * activate, which acts as Qt would. install adds the filter once per application, and it stays
 * owned by the application.
 */
#include "ui/app/LayoutMnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringView>

#include <variant>

namespace vetrama {

namespace {

// The two layouts' letters, key by key, in the same order.
constexpr QStringView Latin = u"qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
constexpr QStringView Cyrillic = u"йцукенгшщзхъфывапролджэячсмитьбюё";
// Letters pair by index, so tables of different lengths would map some letters past the end of the
// shorter one.
static_assert(Latin.size() == Cyrillic.size());

// Qt parses the "&" mnemonic of the text and compares it with Alt plus the letter's upper-case
// code, since Qt::Key codes of letters are upper case; empty text never matches.
bool sameMnemonic(const QString &text, QChar letter)
{
    return !text.isEmpty()
           && QKeySequence::mnemonic(text)
                  == QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter.toUpper().unicode())));
}

// Only visible items count, but disabled ones do, so a disabled item that has the typed letter
// still leaves the key to the menu's own handling.
bool hasMnemonic(const QList<QAction *> &actions, QChar letter)
{
    for (const QAction *action : actions)
        if (action->isVisible() && sameMnemonic(action->text(), letter))
            return true;
    return false;
}

// The letter of a key event's key, lower case: its text where it has one.
QChar typedLetter(const QKeyEvent &event)
{
    // Without printable text, a key code below 0xFFFF is taken as the character itself; the
    // special keys, whose codes are larger, and key 0 give a null QChar.
    if (event.text().size() == 1 && event.text().front().isPrint())
        return event.text().front().toLower();
    const int key = event.key();
    if (key > 0 && key < 0xFFFF)
        return QChar(key).toLower();
    return {};
}

using Candidate = std::variant<QWidget *, QAction *>;

// The controls of window, shown and enabled, whose mnemonic is letter.
QList<Candidate> mnemonicOwners(QWidget &window, QChar letter)
{
    QList<Candidate> owners;
    // Only a QMainWindow's menu bar is searched, and only its top-level actions.
    if (auto *main = qobject_cast<QMainWindow *>(&window); main && main->menuWidget()) {
        if (auto *bar = qobject_cast<QMenuBar *>(main->menuWidget()))
            for (QAction *action : bar->actions())
                if (action->isVisible() && action->isEnabled() && sameMnemonic(action->text(), letter))
                    owners << Candidate(action);
    }
    const QList<QWidget *> widgets = window.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // findChildren descends into nested windows too; their controls are skipped, as are any
        // hidden by a hidden ancestor.
        if (widget->window() != &window || !widget->isVisible() || !widget->isEnabled())
            continue;
        QString text;
        // A label counts only with a buddy, the one thing it could give the focus to; other widget
        // types keep empty text and never match.
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
            text = label->text();
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            text = group->title();
        if (sameMnemonic(text, letter))
            owners << Candidate(widget);
    }
    return owners;
}

void activate(QWidget &window, const Candidate &owner, bool alone)
{
    if (const auto *action = std::get_if<QAction *>(&owner)) {
        // An action candidate only comes from a QMainWindow's menu bar, so this cast matches the
        // window; setting the active action opens that menu.
        if (auto *bar = qobject_cast<QMenuBar *>(static_cast<QMainWindow &>(window).menuWidget()))
            bar->setActiveAction(*action);
        return;
    }
    QWidget *widget = std::get<QWidget *>(owner);
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        // A label is a candidate only when it has a buddy, so buddy() is not null here.
        label->buddy()->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    if (widget->focusPolicy() != Qt::NoFocus)
        widget->setFocus(Qt::ShortcutFocusReason);
    // The button is clicked only when it is the sole owner; among several, Alt just moves the
    // focus.
    if (auto *button = qobject_cast<QAbstractButton *>(widget); button && alone)
        button->click();
}

} // namespace

QChar SameKeyLetter(QChar letter)
{
    // Case is dropped first, so 'Q' finds 'q' at index 0 and gives the first letter of the other
    // table.
    const QChar lower = letter.toLower();
    if (const qsizetype at = Latin.indexOf(lower); at >= 0)
        return Cyrillic[at];
    if (const qsizetype at = Cyrillic.indexOf(lower); at >= 0)
        return Latin[at];
    return {};
}

LayoutMnemonics::LayoutMnemonics(QObject *parent)
    : QObject(parent)
{
}

void LayoutMnemonics::install(QCoreApplication &application)
{
    // The filter is the application's direct child, so finding one means it is installed already.
    if (application.findChild<LayoutMnemonics *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application.installEventFilter(new LayoutMnemonics(&application));
}

bool LayoutMnemonics::activateMnemonic(QWidget &window, QChar letter)
{
    const QList<Candidate> owners = mnemonicOwners(window, letter);
    if (owners.isEmpty())
        return false;
    if (owners.size() == 1) {
        activate(window, owners.front(), true);
        return true;
    }
    // Several: the focus goes to the one after the control that has it.
    qsizetype next = 0;
    // Actions never count as focused; with no focused widget owner next stays 0, the first. With
    // three owners and focus on the second, next is 2; on the third, it wraps to 0.
    for (qsizetype i = 0; i < owners.size(); ++i) {
        const auto *widget = std::get_if<QWidget *>(&owners[i]);
        if (widget && (*widget)->hasFocus())
            next = (i + 1) % owners.size();
    }
    activate(window, owners[next], false);
    return true;
}

bool LayoutMnemonics::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto &press = *static_cast<QKeyEvent *>(event);
    auto *widget = static_cast<QWidget *>(watched);
    // Shift and keypad are ignored, so Alt+Shift+letter counts as Alt+letter; any other modifier
    // stops the handling below.
    const Qt::KeyboardModifiers modifiers = press.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const QChar typed = typedLetter(press);
    const QChar other = typed.isNull() ? QChar() : SameKeyLetter(typed);
    if (other.isNull())
        return false;

    // A letter in an open menu, or in the menu bar while the keyboard
    // walks it, chooses by the menu's own matching of the text.
    if (modifiers == Qt::NoModifier && (qobject_cast<QMenu *>(widget) || qobject_cast<QMenuBar *>(widget))) {
        const QList<QAction *> actions = widget->actions();
        // The resent press with the other letter comes through this filter again, where that
        // letter is now a mnemonic of the menu, so it passes on and does not loop.
        if (hasMnemonic(actions, typed) || !hasMnemonic(actions, other))
            return false;
        QKeyEvent same(QEvent::KeyPress, other.toUpper().unicode(), press.modifiers(), QString(other));
        QCoreApplication::sendEvent(widget, &same);
        return true;
    }
    // Alt with a letter that no shortcut took (the window's shortcuts come
    // first): the same key's other letter, if a control has it.
    if (modifiers == Qt::AltModifier && !press.isAutoRepeat()) {
        QWidget *window = widget->window();
        if (!window || !mnemonicOwners(*window, typed).isEmpty())
            return false;
        // True consumes the press; false lets it go on.
        return activateMnemonic(*window, other);
    }
    return false;
}

} // namespace vetrama
