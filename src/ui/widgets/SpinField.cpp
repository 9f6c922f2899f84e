/*
 * Joins a digit-only line edit with a TUpDown, which holds the range. setValue goes through the
 * up-down's position, and the edit is the up-down's associate. value() parses the edit's text and
 * clamps it to the up-down's range. tidy writes that clamped value back.
 */
#include "ui/widgets/SpinField.h"

#include "ui/widgets/UpDown.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <limits>

namespace vetrama {

TSpinField::TSpinField(QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_upDown(new TUpDown(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_upDown);
    m_edit->setObjectName(QStringLiteral("edit"));
    m_upDown->setObjectName(QStringLiteral("upDown"));
    // Digits only: a sign or a separator is no number of variants or cities.
    m_edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_edit));
    m_edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_upDown->setAssociate(m_edit);
    m_upDown->setFocusPolicy(Qt::NoFocus);
    m_upDown->setFixedWidth(17);
    setFocusProxy(m_edit);
    // Finishing an edit rewrites the box with the clamped number.
    connect(m_edit, &QLineEdit::editingFinished, this, &TSpinField::tidy);
    setValue(0);
}

void TSpinField::setRange(int minimum, int maximum)
{
    m_upDown->setRange(minimum, maximum);
    // After a range change, the box is brought inside the new range.
    tidy();
}

int TSpinField::minimum() const
{
    return m_upDown->minimum();
}

int TSpinField::maximum() const
{
    return m_upDown->maximum();
}

int TSpinField::value() const
{
    bool ok = false;
    // Read as long long, then clamped: with range 1..50, "75" gives 50, and empty text fails to
    // parse and gives 1.
    const qlonglong typed = m_edit->text().trimmed().toLongLong(&ok);
    if (!ok)
        return minimum();
    return static_cast<int>(std::clamp<qlonglong>(typed, minimum(), maximum()));
}

void TSpinField::setValue(int value)
{
    m_upDown->setPosition(value);
}

void TSpinField::setFieldName(const QString &name)
{
    m_edit->setAccessibleName(name);
    m_upDown->setAccessibleName(name);
}

void TSpinField::tidy()
{
    setValue(value());
}

} // namespace vetrama
