#include "io/IniFile.h"

#include "core/NumberText.h"
#include "io/FileIo.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <variant>

namespace vetrama {

namespace {

namespace fs = std::filesystem;

// A file that does not exist is an empty INI; a file that exists and cannot
// be read is a failure, so that a write never replaces it with a file that
// lacks its other sections.
bool loadIni(const std::string &fileName, CSimpleIniA &ini)
{
    auto data = ReadFileText(fileName);
    if (const auto *error = std::get_if<FileError>(&data))
        return error->systemError == ENOENT;
    return ini.LoadData(std::get<std::string>(data)) >= 0;
}

std::string fullPath(const std::string &fileName)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(fileName, ec);
    return ec ? fileName : absolute.lexically_normal().string();
}

} // namespace

IniFile::IniFile(std::string fileName)
    : m_fileName(std::move(fileName))
{
}

std::optional<std::string> IniFile::readValue(std::string_view section, std::string_view key) const
{
    CSimpleIniA ini(false, false, false);
    if (!loadIni(m_fileName, ini))
        return std::nullopt;
    const char *value = ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) const
{
    const std::optional<std::string> text = readValue(section, key);
    if (!text)
        return defaultValue;
    const Parsed<std::int32_t> parsed = ParseInteger(*text);
    if (const auto *value = std::get_if<std::int32_t>(&parsed))
        return *value;
    return defaultValue;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    return readValue(section, key).value_or(std::string(defaultValue));
}

std::optional<IniWriteError> IniFile::writeInteger(std::string_view section, std::string_view key,
                                                   std::int32_t value)
{
    return writeString(section, key, std::to_string(value));
}

std::optional<IniWriteError> IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    return writeString(section, key, value ? "1" : "0");
}

std::optional<IniWriteError> IniFile::writeString(std::string_view section, std::string_view key,
                                                  std::string_view value)
{
    CSimpleIniA ini(false, false, false);
    ini.SetSpaces(false);
    std::string data;
    const bool ok
        = loadIni(m_fileName, ini)
          && ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), std::string(value).c_str())
                 >= 0
          && ini.Save(data) >= 0 && !WriteFileAtomically(m_fileName, data);
    if (!ok)
        return IniWriteError{"Unable to write to " + fullPath(m_fileName)};
    return std::nullopt;
}

} // namespace vetrama
