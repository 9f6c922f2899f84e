#include "ui/app/FormPropSaver.h"

#include <QDir>
#include <QEvent>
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

// The frame the window system has put around the window's client; none
// before the window has been shown, or where the window system tells none.
QMargins knownFrame(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

void fitToScreens(QWidget &window, QMargins frame)
{
    const FormPlacement current{WindowPlacementState::Normal, window.x(), window.y(), window.width(),
                                window.height()};
    const FormPlacement fitted = FitToScreens(current, availableAreas(), window.minimumSize(), frame);
    if (fitted.width != current.width || fitted.height != current.height)
        window.resize(fitted.width, fitted.height);
    if (fitted.left != current.left || fitted.top != current.top)
        window.move(fitted.left, fitted.top);
}

constexpr char FrameFitterName[] = "FrameFitter";

// A window restored before it is shown is fitted without its frame, which
// the window system puts around it only when it is shown (on X11 some time
// after). This fits it once more, with the frame, when the frame is first
// known in its normal state, and then goes.
class FrameFitter final : public QObject
{
public:
    explicit FrameFitter(QWidget &window)
        : QObject(&window)
        , m_window(window)
    {
        setObjectName(QLatin1String(FrameFitterName));
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched != &m_window || (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize))
            return false;
        if (!m_window.isVisible()
            || (m_window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
            return false;
        const QMargins frame = knownFrame(m_window);
        if (frame.isNull())
            return false;
        m_window.removeEventFilter(this);
        deleteLater();
        fitToScreens(m_window, frame);
        return false;
    }

private:
    QWidget &m_window;
};

} // namespace

FormPlacement FitToScreens(const FormPlacement &restored, const QList<QRect> &availableAreas,
                           QSize minimumSize, QMargins frame)
{
    if (availableAreas.isEmpty())
        return restored;

    // What the frame adds to the client's size.
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    // Read values reach 2^31 - 1 and their sums overflow an int (QRect's
    // arithmetic): the window's extent is worked out in 64 bits.
    const std::int64_t left = restored.left;
    const std::int64_t top = restored.top;
    const std::int64_t width = std::max<std::int64_t>({restored.width, minimumSize.width(), 1}) + frameWidth;
    const std::int64_t height
        = std::max<std::int64_t>({restored.height, minimumSize.height(), 1}) + frameHeight;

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
    fitted.width = std::max(std::min(restored.width, area.width() - frameWidth), minimumSize.width());
    fitted.height = std::max(std::min(restored.height, area.height() - frameHeight), minimumSize.height());
    if (best < 0) {
        // Centred; a window larger than the screen (its minimum) keeps its
        // top-left corner, where its caption is, on the screen.
        fitted.left = area.x() + std::max(0, (area.width() - fitted.width - frameWidth) / 2);
        fitted.top = area.y() + std::max(0, (area.height() - fitted.height - frameHeight) / 2);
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
    LoadFormProps(window, ReadIniFile(filePath().toStdString()).keys);
}

void TFormPropSaver::LoadFormProps(QWidget &window, const IniKeys &keys) const
{
    const FormPlacement current = currentPlacement(window);
    const LoadedPlacement loaded = ReadFormProps(keys, Section.toStdString(), WorkWith, current);

    FormPlacement restored = current;
    restored.width = loaded.width.value_or(current.width);
    restored.height = loaded.height.value_or(current.height);
    restored.left = loaded.left.value_or(current.left);
    restored.top = loaded.top.value_or(current.top);
    const FormPlacement fitted
        = FitToScreens(restored, availableAreas(), window.minimumSize(), knownFrame(window));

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
    if (!window.isVisible()
        && !window.findChild<QObject *>(QLatin1String(FrameFitterName), Qt::FindDirectChildrenOnly))
        new FrameFitter(window);
}

Result<Done, IniWriteError> TFormPropSaver::SaveFormProps(const QWidget &window) const
{
    return UpdateIniFile(
        filePath().toStdString(), [&](IniText &text) { SaveFormProps(window, text); }, m_isProtected);
}

void TFormPropSaver::SaveFormProps(const QWidget &window, IniText &text) const
{
    WriteFormProps(text, Section.toStdString(), WorkWith, currentPlacement(window));
}

} // namespace vetrama
