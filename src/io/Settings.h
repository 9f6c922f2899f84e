#pragma once

#include "core/Branching.h"

#include <cstdint>
#include <string>

namespace vetrama {

// Font styles as the settings file stores them: a bit set.
enum FontStyleBits : std::uint8_t {
    FontBold = 1,
    FontItalic = 2,
    FontUnderline = 4,
    FontStrikeOut = 8,
};

// The print font: face (empty: the toolkit's default face), height
// (negative = character height in pixels), colour as 0x00BBGGRR, style bits.
// The style is never stored: it lasts until the program ends.
struct FontSpec
{
    std::string name = "Courier New";
    int height = -12;
    std::uint32_t colour = 0;
    std::uint8_t style = 0;

    friend bool operator==(const FontSpec &, const FontSpec &) = default;
};

// The language of the windows and texts: the desktop's (Russian for a
// Russian locale, English otherwise) or one chosen. Applied at the next start.
enum class LanguageChoice : std::uint8_t {
    Automatic,
    Russian,
    English,
};

// The program-wide settings, read at start-up and written at close. One
// instance is owned by the application.
struct Settings
{
    bool SavePosition = true;
    std::int32_t RandMin = 1;
    std::int32_t RandMax = 10;
    std::uint16_t PrintOffset = 100;
    FontSpec PrintFont{};
    // How long the replay's show stays on each step, in milliseconds.
    std::int32_t ReplayInterval = 1000;
    // The detailed log ("Подробный журнал"): numbered tables and the
    // arithmetic of every step, from the next solve on.
    bool DetailedLog = false;
    // The conventions of the solve (BranchRules), from the next solve on; a
    // solve's continuation keeps those it was solved with.
    BranchRules Rules{};
    LanguageChoice Language = LanguageChoice::Automatic;

    friend bool operator==(const Settings &, const Settings &) = default;
};

} // namespace vetrama
