/*
 * Keeps the list of recently opened task files and stores it as keys "File1", "File2" and so on in
 * section "Recent". A name that would not read back as it is from a plain INI value is written in
 * quotes with escapes. decodedName reverses the quoting and leaves any value it does not recognise
 * as it stands. RecentTaskList holds distinct non-empty names, newest first, up to MaxRecentTasks.
 * Utf8CharacterLength drives both the plain check and the escaping.
 */
#include "io/RecentTasks.h"

#include <algorithm>

namespace vetrama {

namespace {

constexpr const char *Recent = "Recent";

std::string keyOf(std::size_t index)
{
    // Index 0 gives "File1".
    return "File" + std::to_string(index + 1);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isControl(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

// True when the name, written as it is, reads back as it is.
bool storedPlain(std::string_view name)
{
    // The INI parser trims blanks at the ends, and a leading quote would be taken for quoting on
    // reading, so such names must be quoted.
    if (name.empty() || isBlank(name.front()) || isBlank(name.back()) || name.front() == '"')
        return false;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = Utf8CharacterLength(name.substr(i));
        // A length of 0 marks a byte that starts no valid UTF-8 character. Like a control byte, it
        // forces quoting.
        if (length == 0 || (length == 1 && isControl(static_cast<unsigned char>(name[i]))))
            return false;
        i += length;
    }
    return true;
}

std::string quoted(std::string_view name)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string value = "\"";
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = Utf8CharacterLength(name.substr(i));
        const char c = name[i];
        const auto byte = static_cast<unsigned char>(c);
        // A valid multi-byte character is copied unchanged.
        if (length > 1) {
            value.append(name.substr(i, length));
            i += length;
            continue;
        }
        if (c == '\\' || c == '"')
            value += std::string("\\") + c;
        else if (c == '\n')
            value += "\\n";
        else if (c == '\r')
            value += "\\r";
        else if (c == '\t')
            value += "\\t";
        else if (length == 0 || isControl(byte))
            value += std::string("\\x") + digits[byte >> 4] + digits[byte & 0xF];
        else
            value += c;
        ++i;
    }
    return value + '"';
}

std::string encodedName(std::string_view name)
{
    // "a b.tsp" stays plain, while " a.tsp" is written as "\" a.tsp\"".
    return storedPlain(name) ? std::string(name) : quoted(name);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The name a value holds: what its quotes enclose when it is quoted whole
// and every escape in it is one of ours, otherwise the value as it is.
std::string decodedName(std::string_view value)
{
    // A value that is not wrapped in quotes is the name as it stands.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return std::string(value);
    const std::string_view inside = value.substr(1, value.size() - 2);
    std::string name;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const char c = inside[i];
        // An unescaped quote inside means the value is not in this encoding, so the whole value is
        // kept literally.
        if (c == '"')
            return std::string(value);
        if (c != '\\') {
            name += c;
            continue;
        }
        // A backslash at the very end is not an escape, and the value is kept literally.
        if (++i == inside.size())
            return std::string(value);
        switch (inside[i]) {
        case '\\':
        case '"':
            name += inside[i];
            break;
        case 'n':
            name += '\n';
            break;
        case 'r':
            name += '\r';
            break;
        case 't':
            name += '\t';
            break;
        case 'x': {
            // "\x" needs two hex digits before the closing quote. Otherwise the value is kept as
            // typed.
            const int high = i + 2 < inside.size() ? hexDigit(inside[i + 1]) : -1;
            const int low = high >= 0 ? hexDigit(inside[i + 2]) : -1;
            if (low < 0)
                return std::string(value);
            // "\x7F" gives 7 * 16 + 15 = 127.
            name += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::string(value);
        }
    }
    return name;
}

} // namespace

RecentTaskList::RecentTaskList(const std::vector<std::string> &files)
{
    for (const std::string &file : files) {
        // Names are kept in their order of first appearance, skipping empty ones and repeats:
        // {"a", "", "a", "b"} gives {"a", "b"}.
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
    // Removing first moves a name already in the list to the front instead of doubling it. The cut
    // then drops the oldest entry.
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

RecentTaskList ReadRecentTasks(const IniKeys &ini)
{
    std::vector<std::string> files;
    for (std::size_t i = 0; i < RecentTaskList::MaxRecentTasks; ++i)
        files.push_back(decodedName(ini.readString(Recent, keyOf(i), "")));
    return RecentTaskList(files);
}

RecentTaskList ReadRecentTasks(const IniFile &ini)
{
    return ReadRecentTasks(ini.keys());
}

void WriteRecentTasks(IniText &ini, const RecentTaskList &list)
{
    // An unchanged list writes nothing, which leaves the text byte for byte as it was.
    if (ReadRecentTasks(IniKeys(ini.text())) == list)
        return;
    for (std::size_t i = 0; i < RecentTaskList::MaxRecentTasks; ++i) {
        // Slots past the end of the list are written empty rather than left alone, so older
        // entries are cleared.
        const std::string file = i < list.files().size() ? encodedName(list.files()[i]) : std::string();
        ini.setValue(Recent, keyOf(i), file);
    }
}

Result<Done, IniWriteError> WriteRecentTasks(IniFile &ini, const RecentTaskList &list)
{
    return ini.update([&](IniText &text) { WriteRecentTasks(text, list); });
}

std::size_t Utf8CharacterLength(std::string_view text)
{
    // Empty text gives 0, the same as an invalid sequence.
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    char32_t code = 0;
    char32_t lowest = 0;
    // The lead byte's high bits set the length: 110xxxxx gives 2, 1110xxxx gives 3 and 11110xxx
    // gives 4. A continuation byte or a byte from 0xF8 up as lead gives 0.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (next & 0x3F);
    }
    // This rejects overlong forms, values above U+10FFFF and surrogates. 0xC0 0x80 decodes to 0,
    // which is below 0x80, so it is invalid.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace vetrama
