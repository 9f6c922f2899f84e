#include "io/RecentTasks.h"

#include <algorithm>

namespace vetrama {

namespace {

constexpr const char *Recent = "Recent";

std::string keyOf(std::size_t index)
{
    return "File" + std::to_string(index + 1);
}

} // namespace

RecentTaskList::RecentTaskList(const std::vector<std::string> &files)
{
    for (const std::string &file : files) {
        if (m_files.size() == MaxRecentTasks)
            break;
        if (!file.empty() && std::find(m_files.begin(), m_files.end(), file) == m_files.end())
            m_files.push_back(file);
    }
}

void RecentTaskList::add(const std::string &file)
{
    if (file.empty())
        return;
    remove(file);
    m_files.insert(m_files.begin(), file);
    if (m_files.size() > MaxRecentTasks)
        m_files.resize(MaxRecentTasks);
}

bool RecentTaskList::remove(const std::string &file)
{
    const auto found = std::find(m_files.begin(), m_files.end(), file);
    if (found == m_files.end())
        return false;
    m_files.erase(found);
    return true;
}

RecentTaskList ReadRecentTasks(const IniFile &ini)
{
    std::vector<std::string> files;
    for (std::size_t i = 0; i < RecentTaskList::MaxRecentTasks; ++i)
        files.push_back(ini.readString(Recent, keyOf(i), ""));
    return RecentTaskList(files);
}

std::optional<IniWriteError> WriteRecentTasks(IniFile &ini, const RecentTaskList &list)
{
    if (ReadRecentTasks(ini) == list)
        return std::nullopt;
    for (std::size_t i = 0; i < RecentTaskList::MaxRecentTasks; ++i) {
        const std::string file = i < list.files().size() ? list.files()[i] : std::string();
        if (auto error = ini.writeString(Recent, keyOf(i), file))
            return error;
    }
    return std::nullopt;
}

} // namespace vetrama
