#pragma once

#include "ui/widgets/FlatDialog.h"

#include <QRect>
#include <QString>

class QPropertyAnimation;
class QPushButton;

namespace vetrama {

// Where the about window goes over the main window: centred on its bounds,
// with division truncating toward zero and no clamping to the screen.
[[nodiscard]] QPoint CentredOver(const QRect &mainBounds, QSize ownSize);

// "Версия 2.0, декабрь 2026 г.": the version and the month of a release
// date written YYYY-MM-DD; the version alone when the date is not one.
[[nodiscard]] QString VersionLine(const QString &version, const QString &releaseDate);

// The about window: the program's title, version and authorship. It fades
// in when shown and out when closed, where the window system can make a
// window translucent; elsewhere it appears and goes at once. Its places are
// designed for an 11-pixel face (DialogMetrics) and grow with the face and
// with a text that needs more room.
class TAboutForm final : public FlatDialog
{
    Q_OBJECT

public:
    // Placed once, here, over the main window as it is now.
    explicit TAboutForm(QWidget &mainWindow, Building building = Building::AtOnce);

    static constexpr int FadeMilliseconds = 300;

    // Whether showing and closing fade; on by default where the platform
    // has window opacity.
    void setFading(bool fading) { m_fading = fading; }

protected:
    void buildContent() override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void layOut();
    void FormCreate(const QWidget &mainWindow);
    void FormShow();
    void bbCloseClick();

    QString m_text;
    QString m_closeText;
    QSize m_size;
    QRect m_textPlace;
    QRect m_closePlace;
    int m_clientBottom = 0;
    QPushButton *bbClose = nullptr;
    QPropertyAnimation *m_fade = nullptr;
    bool m_fading = false;
};

} // namespace vetrama
