#include "ui/app/LocaleFormat.h"

#include <QLocale>

namespace vetrama {

NumberFormat LocaleNumberFormat()
{
    return NumberFormat{QLocale().decimalPoint().toStdString()};
}

} // namespace vetrama
