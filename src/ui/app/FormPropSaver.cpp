#include "ui/app/FormPropSaver.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdint>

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

// The primary screen's area first.
QList<QRect> availableAreas()
{
    QList<QRect> areas;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        areas << primary->availableGeometry();
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas << screen->availableGeometry();
    }
    return areas;
}

} // namespace

FormPlacement FitToScreens(const FormPlacement &restored, const QList<QRect> &availableAreas,
                           QSize minimumSize)
{
    if (availableAreas.isEmpty())
        return restored;

    // Read values reach 2^31 - 1 and their sums overflow an int (QRect's
    // arithmetic): the window's extent is worked out in 64 bits.
    const std::int64_t left = restored.left;
    const std::int64_t top = restored.top;
    const std::int64_t width = std::max<std::int64_t>({restored.width, minimumSize.width(), 1});
    const std::int64_t height = std::max<std::int64_t>({restored.height, minimumSize.height(), 1});

    qsizetype best = -1;
    std::int64_t bestOverlap = 0;
    for (qsizetype i = 0; i < availableAreas.size(); ++i) {
        const QRect &area = availableAreas[i];
        const std::int64_t overlapWidth
            = std::min<std::int64_t>(left + width, area.x() + std::int64_t(area.width()))
              - std::max<std::int64_t>(left, area.x());
        const std::int64_t overlapHeight
            = std::min<std::int64_t>(top + height, area.y() + std::int64_t(area.height()))
              - std::max<std::int64_t>(top, area.y());
        if (overlapWidth > 0 && overlapHeight > 0 && overlapWidth * overlapHeight > bestOverlap) {
            best = i;
            bestOverlap = overlapWidth * overlapHeight;
        }
    }

    const QRect &area = availableAreas[best < 0 ? 0 : best];
    FormPlacement fitted = restored;
    fitted.width = std::max(std::min(restored.width, area.width()), minimumSize.width());
    fitted.height = std::max(std::min(restored.height, area.height()), minimumSize.height());
    if (best < 0) {
        // Centred; a window larger than the screen (its minimum) keeps its
        // top-left corner, where its caption is, on the screen.
        fitted.left = area.x() + std::max(0, (area.width() - fitted.width) / 2);
        fitted.top = area.y() + std::max(0, (area.height() - fitted.height) / 2);
    }
    return fitted;
}

TFormPropSaver::TFormPropSaver(QString folder, QObject *parent, WriteProtectionCheck isProtected)
    : QObject(parent)
    , m_folder(std::move(folder))
    , m_isProtected(isProtected)
{
}

QString TFormPropSaver::filePath() const
{
    return QDir(m_folder).filePath(FileName);
}

void TFormPropSaver::LoadFormProps(QWidget &window) const
{
    const IniFile ini(filePath().toStdString(), m_isProtected);
    const FormPlacement current = currentPlacement(window);
    const LoadedPlacement loaded = ReadFormProps(ini, Section.toStdString(), WorkWith, current);

    FormPlacement restored = current;
    restored.width = loaded.width.value_or(current.width);
    restored.height = loaded.height.value_or(current.height);
    restored.left = loaded.left.value_or(current.left);
    restored.top = loaded.top.value_or(current.top);
    const FormPlacement fitted = FitToScreens(restored, availableAreas(), window.minimumSize());

    window.resize(fitted.width, fitted.height);
    window.move(fitted.left, fitted.top);
    if (loaded.state) {
        Qt::WindowStates states = window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        if (*loaded.state == WindowPlacementState::Minimized)
            states |= Qt::WindowMinimized;
        else if (*loaded.state == WindowPlacementState::Maximized)
            states |= Qt::WindowMaximized;
        window.setWindowState(states);
    }
}

std::optional<IniWriteError> TFormPropSaver::SaveFormProps(const QWidget &window) const
{
    IniFile ini(filePath().toStdString(), m_isProtected);
    return WriteFormProps(ini, Section.toStdString(), WorkWith, currentPlacement(window));
}

} // namespace vetrama
