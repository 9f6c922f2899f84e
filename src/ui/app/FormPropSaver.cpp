#include "ui/app/FormPropSaver.h"

#include <QDir>
#include <QWidget>

namespace vetrama {

namespace {

WindowPlacementState placementState(const QWidget &window)
{
    if (window.isMinimized())
        return WindowPlacementState::Minimized;
    if (window.isMaximized())
        return WindowPlacementState::Maximized;
    return WindowPlacementState::Normal;
}

// The normal geometry as resize() and move() take it: client size, frame
// position.
FormPlacement currentPlacement(const QWidget &window)
{
    const WindowPlacementState state = placementState(window);
    QRect normal = window.geometry();
    QPoint framePosition = window.pos();
    if (state != WindowPlacementState::Normal && window.normalGeometry().isValid()) {
        normal = window.normalGeometry();
        // normalGeometry() gives the client's position; the frame sits
        // around it as it does now.
        framePosition = normal.topLeft() - (window.geometry().topLeft() - window.frameGeometry().topLeft());
    }
    return FormPlacement{state, framePosition.x(), framePosition.y(), normal.width(), normal.height()};
}

} // namespace

TFormPropSaver::TFormPropSaver(QWidget &owner, QString folder)
    : QObject(&owner)
    , m_owner(owner)
    , m_folder(std::move(folder))
{
}

QString TFormPropSaver::filePath() const
{
    return QDir(m_folder).filePath(FileName);
}

void TFormPropSaver::LoadFormProps()
{
    const IniFile ini(filePath().toStdString());
    const LoadedPlacement loaded
        = ReadFormProps(ini, Section.toStdString(), WorkWith, currentPlacement(m_owner));

    if (loaded.width && loaded.height)
        m_owner.resize(*loaded.width, *loaded.height);
    if (loaded.left && loaded.top)
        m_owner.move(*loaded.left, *loaded.top);
    if (loaded.state) {
        Qt::WindowStates states = m_owner.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        if (*loaded.state == WindowPlacementState::Minimized)
            states |= Qt::WindowMinimized;
        else if (*loaded.state == WindowPlacementState::Maximized)
            states |= Qt::WindowMaximized;
        m_owner.setWindowState(states);
    }
}

std::optional<IniWriteError> TFormPropSaver::SaveFormProps()
{
    IniFile ini(filePath().toStdString());
    return WriteFormProps(ini, Section.toStdString(), WorkWith, currentPlacement(m_owner));
}

} // namespace vetrama
