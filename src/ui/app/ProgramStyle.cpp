#include "ui/app/ProgramStyle.h"

#include "render/Images.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleOption>

namespace vetrama {

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                 const QWidget *widget) const
{
    if (standardIcon != SP_ToolBarHorizontalExtensionButton
        && standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The arrow points the way the layout runs, which is the application's
    // (the bars ask with no option).
    const QPointer<QStyle> base(baseStyle());
    const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
    return DeferredIcon([base, standardIcon, direction] {
        if (!base)
            return QIcon();
        QStyleOption made;
        made.direction = direction;
        return base->standardIcon(standardIcon, &made, nullptr);
    });
}

} // namespace vetrama
