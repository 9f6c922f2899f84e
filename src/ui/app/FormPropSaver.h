#pragma once

#include "io/FormProps.h"
#include "io/IniFile.h"

#include <QList>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace vetrama {

// Where a restored window goes, given its normal geometry as read (each
// value any 32-bit integer: the frame's top-left corner and the client
// size), the available areas of the screens, the primary one first, and
// the frame the window system puts around the client (none where it is
// not known yet). The window, frame and all, lands on the screen it
// overlaps most; a window that overlaps none is centred on the primary
// screen. Its size is such that the frame is at most that screen's
// available area, and the client at least the window's minimum (the
// minimum wins on a screen smaller than it); a size and a position that
// already fit are kept. Without screens the geometry is kept as it is.
[[nodiscard]] FormPlacement FitToScreens(const FormPlacement &restored, const QList<QRect> &availableAreas,
                                         QSize minimumSize, QMargins frame = {});

// Stores a window's state, size and position in an INI file and restores
// them. It is configured once (file, section, which parts) and serves the
// window handed to each call; it holds nothing between calls: each call
// reads or writes the file afresh.
class TFormPropSaver final : public QObject
{
    Q_OBJECT

public:
    // The file is FileName inside folder: the folder of the settings. A file
    // that isProtected reports is read and never written.
    explicit TFormPropSaver(QString folder, QObject *parent = nullptr,
                            WriteProtectionCheck isProtected = IsWriteProtected);

    TProps WorkWith = TProps::All;
    QString FileName;
    QString Section;

    [[nodiscard]] QString filePath() const;

    // Keys the file lacks leave the window as it is. The size is applied
    // before the position and the state last, so a window restored
    // minimized or maximized returns to the stored normal geometry. The
    // geometry is fitted to the screens (FitToScreens) first: a size saved
    // on a larger screen, or by hand, never makes a window larger than the
    // screen it lands on. The window's frame counts: a window not shown yet
    // has none that is known, so it is fitted again, once, when its frame
    // is first known after it is shown.
    void LoadFormProps(QWidget &window) const;
    // From the keys of the file, read already.
    void LoadFormProps(QWidget &window, const IniKeys &keys) const;

    // A minimized or maximized window stores "State" 2 or 3 with its normal
    // geometry. Width and Height are the client size, Left and Top the
    // frame's top-left corner: what resize() and move() take back.
    [[nodiscard]] Result<Done, IniWriteError> SaveFormProps(const QWidget &window) const;
    // Into the text of the file, to be written with other changes.
    void SaveFormProps(const QWidget &window, IniText &text) const;

private:
    QString m_folder;
    WriteProtectionCheck m_isProtected;
};

} // namespace vetrama
