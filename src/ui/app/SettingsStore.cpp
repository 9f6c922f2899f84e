#include "ui/app/SettingsStore.h"

#include "ui/app/FormPropSaver.h"

#include "io/SettingsFile.h"

#include <QMainWindow>

namespace vetrama {

void ConfigureMainFormSaver(TFormPropSaver &saver)
{
    saver.setObjectName(QStringLiteral("FormPropSaver"));
    saver.FileName = QString::fromLatin1(PlacementFileName);
    saver.Section = QStringLiteral("Main Form");
    saver.WorkWith = TProps::All;
}

SettingsStore::SettingsStore(SettingsFiles files, const TFormPropSaver &placementSaver,
                             WriteProtectionCheck isProtected)
    : m_files(std::move(files))
    , m_ini(m_files.settingsFile.toStdString(), isProtected)
    , m_placementSaver(placementSaver)
{
}

void SettingsStore::readSettings(Settings &settings)
{
    ReadSettings(m_ini, settings);
}

void SettingsStore::loadPlacement(QMainWindow &window)
{
    m_placementSaver.LoadFormProps(window);
}

std::optional<QString> SettingsStore::writeSettings(const Settings &settings)
{
    if (std::optional<IniWriteError> error = WriteSettings(m_ini, settings))
        return QString::fromStdString(error->message);
    return std::nullopt;
}

std::optional<QString> SettingsStore::savePlacement(QMainWindow &window)
{
    if (std::optional<IniWriteError> error = m_placementSaver.SaveFormProps(window))
        return QString::fromStdString(error->message);
    return std::nullopt;
}

RecentTaskList SettingsStore::readRecentTasks()
{
    return ReadRecentTasks(m_ini);
}

std::optional<QString> SettingsStore::writeRecentTasks(const RecentTaskList &list)
{
    if (std::optional<IniWriteError> error = WriteRecentTasks(m_ini, list))
        return QString::fromStdString(error->message);
    return std::nullopt;
}

} // namespace vetrama
