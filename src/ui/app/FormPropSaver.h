#pragma once

#include "io/FormProps.h"
#include "io/IniFile.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace vetrama {

// Stores a window's state, size and position in an INI file and restores
// them. It belongs to the window it serves (its owner and parent) and holds
// nothing between calls: each call reads or writes the file afresh.
class TFormPropSaver final : public QObject
{
public:
    // The file is FileName inside folder: the folder of the settings.
    TFormPropSaver(QWidget &owner, QString folder);

    TProps WorkWith = TProps::All;
    QString FileName;
    QString Section;

    [[nodiscard]] QString filePath() const;

    // Keys the file lacks leave the window as it is. The size is applied
    // before the position and the state last, so a window restored
    // minimized or maximized returns to the stored normal geometry; the
    // window's minimum size still holds.
    void LoadFormProps();

    // A minimized or maximized window stores "State" 2 or 3 with its normal
    // geometry. Width and Height are the client size, Left and Top the
    // frame's top-left corner: what resize() and move() take back.
    [[nodiscard]] std::optional<IniWriteError> SaveFormProps();

private:
    QWidget &m_owner;
    QString m_folder;
};

} // namespace vetrama
