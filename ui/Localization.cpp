/*
 * Looks up texts in one table that the first lookup fills from a resource file. Loading takes the
 * system locale, cuts it to its language code and reads the file of that name, falling back to
 * English when that gives nothing. Both lookups go through Values, which triggers the load, while
 * Reload refills the same table in place.
 */
#include "ui/Localization.h"

#include <algorithm>

#include "engine/platform/FileReader.h"
#include "engine/platform/Log.h"
#include "engine/sdk/system/SystemBridge.h"
#include "ui/LanguageFile.h"

namespace {

constexpr const char* kFolder = "Localization/";
constexpr const char* kFallback = "en";
// Far above any language file, so that a stray huge resource is refused rather than held.
constexpr std::size_t kFileLimit = std::size_t{4} << 20;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// A function-local static is built on the first call, so lookups do not depend on the
// initialisation order of other globals.
Localization::Table& Localization::Storage() {
    static Table s_values;
    return s_values;
}

const LanguageFile::Table& Localization::Values() {
    Table& table = Storage();
    if (!table.loaded) {
        // Set before loading and whatever the outcome, so a failed load is not tried again on each
        // lookup; only Reload tries again.
        table.loaded = true;
        Load(table.values);
    }
    return table.values;
}

std::string Localization::Get(const std::string& key) {
    const auto& values = Values();
    const auto found = values.find(key);
    return found == values.end() ? key : found->second;
}

std::string_view Localization::Text(std::string_view key) {
    const auto& values = Values();
    const auto found = values.find(key);
    return found == values.end() ? key : std::string_view(found->second);
}

std::string Localization::GetCurrentLocale() {
    const engine::sdk::SystemObject locale =
        engine::sdk::SystemClass(engine::sdk::SystemClass::LocaleClass).CallStatic("getDefault");
    return locale.Call("toString");
}

std::string Localization::LanguageCode(std::string_view locale) {
    const std::size_t underscore = locale.find('_');
    // "de_DE" has its underscore at 2 and gives "de". "_DE" has it at 0 and stays whole, and
    // IsPlainLanguageCode then rejects it for the underscore.
    const std::string_view code =
        underscore != std::string_view::npos && underscore > 0 ? locale.substr(0, underscore) : locale;
    return std::string(code);
}

bool Localization::IsPlainLanguageCode(std::string_view code) {
    return !code.empty() && std::all_of(code.begin(), code.end(), IsAsciiLetter);
}

void Localization::Reload() {
    Table& table = Storage();
    // Emptied first, so that no text of the previous language remains under a key the new file
    // lacks.
    table.values.clear();
    table.loaded = true;
    Load(table.values);
}

void Localization::Load(LanguageFile::Table& values) {
    const std::string code = LanguageCode(GetCurrentLocale());
    engine::FileContents file;
    // A locale text is never trusted to name a path: only letters make a file name.
    if (IsPlainLanguageCode(code)) file = engine::FileReader::ReadResource(kFolder + code, kFileLimit);
    if (!file.ok()) {
        engine::Log::Warning("Can'f find " + code + " data. Defaulting to English.");
        file = engine::FileReader::ReadResource(std::string(kFolder) + kFallback, kFileLimit);
    }
    if (!file.ok() || !LanguageFile::Read(file.bytes, values)) {
        engine::Log::Warning("Unable to load localization data.");
    }
}
