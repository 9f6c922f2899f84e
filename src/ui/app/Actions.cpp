#include "ui/app/Actions.h"

#include "ui/app/Hints.h"

#include "render/Images.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolButton>

namespace vetrama {

QList<QKeySequence> CommandKeys(const QList<QKeySequence> &own, QKeySequence::StandardKey standard)
{
    QList<QKeySequence> keys = own;
    for (const QKeySequence &key : QKeySequence::keyBindings(standard)) {
        if (!keys.contains(key))
            keys.append(key);
    }
    return keys;
}

QAction *MakeAction(QObject *parent, const char *name, const QString &caption, const QString &hint,
                    const QIcon &icon, const QList<QKeySequence> &keys)
{
    auto *action = new QAction(icon, caption, parent);
    action->setObjectName(QLatin1String(name));
    SetHint(*action, hint);
    if (!keys.isEmpty())
        action->setShortcuts(keys);
    return action;
}

QToolButton *MakeHelpButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("tbContextHelp"));
    button->setIcon(ImageListIcon(ImageIndex::HelpContext));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    SetHint(*button, QCoreApplication::translate("Actions", "Справка|Вызов контекстной справки"),
            Tooltip::Shown);
    button->setAccessibleName(QCoreApplication::translate("Actions", "Справка"));
    return button;
}

} // namespace vetrama
