/*
 * Number formats built from the default QLocale of the moment.
 */
#include "ui/app/LocaleFormat.h"

#include <QLocale>

namespace vetrama {

NumberFormat LocaleNumberFormat()
{
    return NumberFormat{QLocale().decimalPoint().toStdString()};
}

NumberFormat LocaleCellFormat()
{
    const QLocale locale;
    NumberFormat format = LocaleNumberFormat();
    // The first of "." and "," that the locale uses neither as decimal point nor group separator;
    // a locale using both adds none.
    for (const QString &other : {QStringLiteral("."), QStringLiteral(",")}) {
        if (other != locale.decimalPoint() && other != locale.groupSeparator()) {
            format.alsoReadSeparator = other.toStdString();
            break;
        }
    }
    return format;
}

} // namespace vetrama
