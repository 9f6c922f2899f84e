#pragma once

#include <QWidget>

class QLineEdit;

namespace vetrama {

class TUpDown;

// A whole number typed in a box or stepped by the program's up-down spin
// beside it (the one the task editor uses), within a range. The box takes
// only digits; a number typed beyond the range, or none, is read as the
// nearest number in it, and the box shows that number once it loses the
// focus or Enter is pressed. The arrows step it by one, and so do the Up
// and Down keys in the box; the spin itself is left out of the Tab order,
// as its keys are the box's.
class TSpinField final : public QWidget
{
    Q_OBJECT

public:
    explicit TSpinField(QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    [[nodiscard]] int minimum() const;
    [[nodiscard]] int maximum() const;

    // The number the box shows, brought into the range.
    [[nodiscard]] int value() const;
    void setValue(int value);

    // The name a screen reader gives the box; the arrows are named after it.
    void setFieldName(const QString &name);

    [[nodiscard]] QLineEdit *edit() const { return m_edit; }
    [[nodiscard]] TUpDown *upDown() const { return m_upDown; }

private:
    // Writes the value read back into the box.
    void tidy();

    QLineEdit *m_edit;
    TUpDown *m_upDown;
};

} // namespace vetrama
