/*
 * Keeps an INI text byte for byte and edits it line by line. splitLines cuts the text into lines
 * that include their breaks, and parseLine tells sections, keys and other lines apart. IniText
 * looks up and rewrites keys by walking those lines, while IniKeys turns the text into a
 * lower-case map in one pass for reading many keys. ReadIniFile and UpdateIniFile load files
 * through loadText with a size bound, and an update writes atomically only when the edit changed
 * the text. IniFile holds just a name and a protection check, and reads the file again on every
 * call.
 */
#include "io/IniFile.h"

#include "core/NumberText.h"
#include "io/FileIo.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vetrama {

namespace {

namespace fs = std::filesystem;

bool isBlank(char c)
{
    // Only space and tab are blanks, so any other whitespace byte stays part of a name or value.
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char lowerAscii(char c)
{
    // Only A to Z are lowered, and bytes of 0x80 and above pass through unchanged, so names
    // outside ASCII must match exactly.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    // Lowering maps one byte to one byte, so names of different lengths can never match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

// One line of the text: where its characters are and how long its line
// break is (0 only for a last line without one).
struct Line
{
    std::size_t begin = 0;
    std::size_t length = 0;
    std::size_t breakLength = 0;

    // The offset just past the line break, where the next line begins. An inserted line goes here.
    [[nodiscard]] std::size_t end() const { return begin + length + breakLength; }
};

// Every byte of the text belongs to exactly one line, so lines put back
// together give the text again.
std::vector<Line> splitLines(std::string_view text)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    // An empty text gives no lines, and a final break makes no empty last line. "a\n" gives one
    // line {0, 1, 1}; "a\r\nb" gives {0, 1, 2} and {3, 1, 0}.
    while (pos < text.size()) {
        std::size_t stop = pos;
        while (stop < text.size() && text[stop] != '\n' && text[stop] != '\r')
            ++stop;
        std::size_t breakLength = 0;
        if (stop < text.size())
            breakLength = text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n' ? 2 : 1;
        lines.push_back({pos, stop - pos, breakLength});
        pos = stop + breakLength;
    }
    return lines;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine
{
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::string_view value;
};

ParsedLine parseLine(std::string_view line)
{
    std::string_view rest = trimmed(line);
    // The comment test comes after trimming, so an indented ";" line is a comment too. Blank lines
    // are Other.
    if (rest.empty() || rest.front() == ';' || rest.front() == '#')
        return {};
    if (rest.front() == '[') {
        // A header without its "]" still names the section: the keys under
        // it are the user's and are read where the user put them.
        rest.remove_prefix(1);
        // find gives npos when there is no "]", and substr then takes the rest of the line.
        // Anything after the "]" is ignored, so "[ Main ]x" names "Main".
        return {LineKind::Section, trimmed(rest.substr(0, rest.find(']'))), {}};
    }
    const std::size_t equals = rest.find('=');
    // A line without "=" stays in the text but is never a key.
    if (equals == std::string_view::npos)
        return {};
    // The first "=" splits the line, so a name cannot hold "=" but a value can: "a = b=c" gives
    // name "a" and value "b=c".
    const std::string_view name = trimmed(rest.substr(0, equals));
    // A line such as " = x" has no name and is Other.
    if (name.empty())
        return {};
    return {LineKind::Key, name, trimmed(rest.substr(equals + 1))};
}

std::string_view textOf(std::string_view text, const Line &line)
{
    return text.substr(line.begin, line.length);
}

// Reads at most one byte more than the bound, so that a larger file is
// told without reading it all. A file that does not exist is an empty INI.
std::variant<std::string, FileError> loadText(const std::string &fileName)
{
    // Asking for one byte past the bound is how an over-large file shows up: it returns more than
    // MaxIniFileSize bytes.
    auto data = ReadFileText(fileName, MaxIniFileSize + 1);
    if (auto *error = std::get_if<FileError>(&data)) {
        // Only a missing file counts as empty text. Every other read error is returned, so the
        // caller neither reads keys nor writes.
        if (error->systemError == ENOENT)
            return std::string();
        return std::move(*error);
    }
    if (std::get<std::string>(data).size() > MaxIniFileSize)
        return FileError{fileName + ": " + FileTooLargeReason, FileTooLargeReason, EFBIG, fileName};
    return data;
}

std::string lowerAscii(std::string_view name)
{
    std::string lowered(name);
    for (char &c : lowered)
        c = lowerAscii(c);
    return lowered;
}

std::string fullPath(const std::string &fileName)
{
    std::error_code ec;
    // When absolute fails, the name is shown as given. lexically_normal drops "." and "x/.." parts
    // without touching the disk, so "/a/./b/../c.ini" becomes "/a/c.ini".
    const fs::path absolute = fs::absolute(fileName, ec);
    return ec ? fileName : absolute.lexically_normal().string();
}

} // namespace

IniText::IniText(std::string text)
    : m_text(std::move(text))
{
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const
{
    // inSection starts false, so keys before the first header never match. The first matching key
    // in any occurrence of the section wins.
    bool inSection = false;
    for (const Line &line : splitLines(m_text)) {
        const ParsedLine parsed = parseLine(textOf(m_text, line));
        if (parsed.kind == LineKind::Section)
            inSection = sameName(parsed.name, section);
        else if (parsed.kind == LineKind::Key && inSection && sameName(parsed.name, key))
            return std::string(parsed.value);
    }
    return std::nullopt;
}

void IniText::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    std::string oneLine(value);
    // Each break byte becomes one blank, so "a\r\nb" is stored as "a  b" with two blanks.
    for (char &c : oneLine) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }

    // Offsets are taken once. Each path makes a single edit and returns, so the offsets never go
    // stale.
    const std::vector<Line> lines = splitLines(m_text);
    // Where a missing key goes: after the last key of the section's first
    // occurrence, or after its header. The key is looked for in every
    // occurrence first, so the line written is the line read back.
    std::optional<std::size_t> anchor;
    bool inSection = false;
    bool inFirstOccurrence = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = parseLine(textOf(m_text, lines[i]));
        if (parsed.kind == LineKind::Section) {
            inSection = sameName(parsed.name, section);
            // anchor is set at the first matching header, so only that occurrence moves the
            // anchor. Later occurrences are still searched for the key through inSection.
            inFirstOccurrence = inSection && !anchor;
            if (inFirstOccurrence)
                anchor = i;
        } else if (parsed.kind == LineKind::Key && inSection) {
            if (sameName(parsed.name, key)) {
                // The whole line, including its indentation and the blanks around "=", is replaced
                // while its break stays. "  Width = 5\r\n" becomes "Width=7\r\n".
                const std::string replaced = std::string(parsed.name) + '=' + oneLine;
                m_text.replace(lines[i].begin, lines[i].length, replaced);
                return;
            }
            if (inFirstOccurrence)
                anchor = i;
        }
    }

    // A new key line always ends in "\n", even in a text that uses "\r\n".
    const std::string keyLine = std::string(key) + '=' + oneLine + '\n';
    if (anchor) {
        const Line &line = lines[*anchor];
        // Only the text's last line can lack a break, so a "\n" goes first and the key starts a
        // line of its own.
        if (line.breakLength == 0)
            m_text.insert(line.end(), "\n" + keyLine);
        else
            m_text.insert(line.end(), keyLine);
        return;
    }

    std::string added;
    if (!m_text.empty()) {
        // A text ending without a break gets one, and then two empty lines follow. "[A]\nx=1"
        // becomes "[A]\nx=1\n\n\n[B]\nk=v\n".
        if (m_text.back() != '\n' && m_text.back() != '\r')
            added += '\n';
        added += "\n\n";
    }
    added += '[' + std::string(section) + "]\n" + keyLine;
    m_text += added;
}

bool IsWriteProtected(const std::string &fileName)
{
    struct stat info
    {
    };
    // stat follows links. A missing file or one that is not regular counts as unprotected, so the
    // write is tried and reports its own failure.
    if (::stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // No write permission for anyone: whoever set it up meant the file to
    // stay, and the file writer keeps it even from root, who passes the
    // system's check.
    if ((info.st_mode & 0222) == 0)
        return true;
    // faccessat with AT_EACCESS checks with the effective ids, and success means the file may be
    // written.
    if (::faccessat(AT_FDCWD, fileName.c_str(), W_OK, AT_EACCESS) == 0)
        return false;
    // Any other failure, such as a read-only file system, is not protection, and the write goes
    // ahead to report it.
    return errno == EACCES || errno == EPERM;
}

std::string EscapeForMessage(std::string_view text)
{
    // Only control bytes are escaped as two upper-case hex digits, so byte 0x01 becomes "\x01".
    // Bytes of 0x80 and above pass unchanged.
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '\t')
            escaped += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            escaped += std::string("\\x") + digits[byte >> 4] + digits[byte & 0xF];
        else
            escaped += c;
    }
    return escaped;
}

IniWriteError MakeIniWriteError(const std::string &fileName, std::string reason)
{
    // The escaped path is kept both inside the message and on its own.
    std::string shown = EscapeForMessage(fullPath(fileName));
    return IniWriteError{"Unable to write to " + shown, std::move(shown), std::move(reason)};
}

IniKeys::IniKeys(std::string_view text)
{
    // The section stays empty until the first header, so keys before it are skipped, as
    // IniText::value skips them.
    std::optional<std::string> section;
    for (const Line &line : splitLines(text)) {
        const ParsedLine parsed = parseLine(textOf(text, line));
        if (parsed.kind == LineKind::Section)
            section = lowerAscii(parsed.name);
        else if (parsed.kind == LineKind::Key && section)
            m_values.try_emplace({*section, lowerAscii(parsed.name)}, parsed.value);
    }
}

std::optional<std::string> IniKeys::value(std::string_view section, std::string_view key) const
{
    // Both names are lowered, which is the form the map stores them in.
    const auto found = m_values.find({lowerAscii(section), lowerAscii(key)});
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

std::int32_t IniKeys::readInteger(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) const
{
    const std::optional<std::string> text = value(section, key);
    if (!text)
        return defaultValue;
    const Parsed<std::int32_t> parsed = ParseInteger(*text);
    // Any parse result other than a 32-bit number gives the default.
    if (const auto *number = std::get_if<std::int32_t>(&parsed))
        return *number;
    return defaultValue;
}

bool IniKeys::readBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    // The default maps to 1 or 0, so a missing or malformed key keeps it. "2" reads as true.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

std::string IniKeys::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    // value_or gives the default only for a missing key, so an empty value reads as "".
    return value(section, key).value_or(std::string(defaultValue));
}

IniSnapshot ReadIniFile(const std::string &fileName)
{
    auto text = loadText(fileName);
    if (auto *error = std::get_if<FileError>(&text))
        return IniSnapshot{IniKeys(), std::move(*error)};
    return IniSnapshot{IniKeys(std::get<std::string>(text)), std::nullopt};
}

Result<Done, IniWriteError> UpdateIniFile(const std::string &fileName,
                                          const std::function<void(IniText &)> &edit,
                                          WriteProtectionCheck isProtected)
{
    // The protection check comes before any read. A protected file is neither read nor written,
    // and the caller sees Done.
    if (isProtected && isProtected(fileName))
        return Done{};
    auto text = loadText(fileName);
    // An unreadable or over-large file is never written, so its other sections are not replaced by
    // an edit made on an empty text.
    if (const auto *error = std::get_if<FileError>(&text))
        return MakeIniWriteError(fileName, error->reason);
    IniText ini(std::get<std::string>(text));
    edit(ini);
    // An edit that changes nothing writes nothing. A missing file therefore stays missing when the
    // edit adds no keys.
    if (ini.text() == std::get<std::string>(text))
        return Done{};
    if (const auto written = WriteFileAtomically(fileName, ini.text());
        const FileError *error = written.failure())
        return MakeIniWriteError(fileName, error->reason);
    return Done{};
}

IniFile::IniFile(std::string fileName, WriteProtectionCheck isProtected)
    : m_fileName(std::move(fileName))
    , m_isProtected(isProtected)
{
}

IniKeys IniFile::keys() const
{
    // Each call reads the whole file again. A caller reading several keys should keep the IniKeys
    // from one call.
    return ReadIniFile(m_fileName).keys;
}

Result<Done, IniWriteError> IniFile::update(const std::function<void(IniText &)> &edit)
{
    return UpdateIniFile(m_fileName, edit, m_isProtected);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) const
{
    // Each single read costs a full read of the file.
    return keys().readInteger(section, key, defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    return keys().readBool(section, key, defaultValue);
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    return keys().readString(section, key, defaultValue);
}

Result<Done, IniWriteError> IniFile::writeInteger(std::string_view section, std::string_view key,
                                                  std::int32_t value)
{
    // Every write, whatever its type, goes through writeString and one update, so each call
    // replaces the file once.
    return writeString(section, key, std::to_string(value));
}

Result<Done, IniWriteError> IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    return writeString(section, key, value ? "1" : "0");
}

Result<Done, IniWriteError> IniFile::writeString(std::string_view section, std::string_view key,
                                                 std::string_view value)
{
    // update runs the edit before it returns, so the references the lambda captures are used while
    // the arguments still exist.
    return update([&](IniText &text) { text.setValue(section, key, value); });
}

} // namespace vetrama
