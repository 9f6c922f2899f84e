#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vetrama {

// An up-down spin bound to a text box: each step reads the number the box
// shows (so a text set from outside counts), moves it within the range and
// writes it back. The Up and Down keys in the box step it too, and so they
// do in the spin itself, which takes the focus by Tab and then shows a
// frame.
class TUpDown final : public QWidget
{
    Q_OBJECT

public:
    explicit TUpDown(QWidget *parent = nullptr);

    void setAssociate(QLineEdit *edit);
    void setRange(int minimum, int maximum);
    [[nodiscard]] int minimum() const { return m_minimum; }
    [[nodiscard]] int maximum() const { return m_maximum; }
    [[nodiscard]] int position() const { return m_position; }
    // Sets the position and the text of the associated box.
    void setPosition(int position);
    // One click of an arrow: +1 up, -1 down.
    void step(int delta);

    [[nodiscard]] QToolButton *upButton() const { return m_up; }
    [[nodiscard]] QToolButton *downButton() const { return m_down; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QToolButton *m_up;
    QToolButton *m_down;
    // Drawn over the arrows while the spin has the focus.
    QWidget *m_focusFrame;
    QLineEdit *m_associate = nullptr;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
};

} // namespace vetrama
