#pragma once

#include <string>
#include <string_view>

#include "ui/LanguageFile.h"

// The game's localised texts by key, from the language file of the device's locale
// ("Localization/" and the language code, among the build's resources; English when there is
// none). The table is loaded at the first use and then kept for the process; a key the table
// lacks reads as itself, and an empty text stays empty. Main thread only.
class Localization {
public:
    static std::string Get(const std::string& key);
    // The same without a copy, for the frame's callers: a view of the kept text, valid until
    // Reload. A key the table lacks reads as itself: the view is then of `key`'s own characters.
    static std::string_view Text(std::string_view key);

    // The system locale's text through the system bridge, such as "de_DE".
    static std::string GetCurrentLocale();

    // The language code of a locale text: the part before its first "_" (when that is not at the
    // start), else the whole text.
    static std::string LanguageCode(std::string_view locale);
    // Only a plain code (ASCII letters, at least one) names a file; any other has none.
    static bool IsPlainLanguageCode(std::string_view code);

    // Loads the table again from the locale now. The game never does: it is for a run that sets
    // the device's language in-process and for tests.
    static void Reload();

private:
    struct Table {
        LanguageFile::Table values;
        bool loaded = false;
    };
    static Table& Storage();
    static const LanguageFile::Table& Values();
    static void Load(LanguageFile::Table& values);
};
