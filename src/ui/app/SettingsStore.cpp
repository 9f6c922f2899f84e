#include "ui/app/SettingsStore.h"

#include "ui/app/FormPropSaver.h"

#include "io/SettingsFile.h"

#include <QMainWindow>

namespace vetrama {

SettingsStore::SettingsStore(SettingsFiles files)
    : m_files(std::move(files))
    , m_ini(m_files.settingsFile.toStdString())
{
}

void SettingsStore::readSettings(Settings &settings)
{
    ReadSettings(m_ini, settings);
}

void SettingsStore::loadPlacement(QMainWindow &window)
{
    placementSaver(window).LoadFormProps();
}

std::optional<QString> SettingsStore::writeSettings(const Settings &settings)
{
    if (std::optional<IniWriteError> error = WriteSettings(m_ini, settings))
        return QString::fromStdString(error->message);
    return std::nullopt;
}

std::optional<QString> SettingsStore::savePlacement(QMainWindow &window)
{
    if (std::optional<IniWriteError> error = placementSaver(window).SaveFormProps())
        return QString::fromStdString(error->message);
    return std::nullopt;
}

TFormPropSaver &SettingsStore::placementSaver(QMainWindow &window) const
{
    if (auto *saver
        = window.findChild<TFormPropSaver *>(QStringLiteral("FormPropSaver"), Qt::FindDirectChildrenOnly))
        return *saver;
    auto *saver = new TFormPropSaver(window, m_files.folder);
    saver->setObjectName(QStringLiteral("FormPropSaver"));
    saver->FileName = QString::fromLatin1(PlacementFileName);
    saver->Section = QStringLiteral("Main Form");
    saver->WorkWith = TProps::All;
    return *saver;
}

} // namespace vetrama
