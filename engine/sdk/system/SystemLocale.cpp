/*
 * Picks one locale text, from the override or the environment, and reduces it to its bare language
 * and country form. The mutex guards the override, which any thread may set or read.
 */
#include "engine/sdk/system/SystemLocale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

namespace engine::sdk {
namespace {

constexpr const char* Fallback = "en_US";

std::mutex g_overrideMutex;
std::string g_override;

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// The cast matters because isalnum is undefined for negative char values.
bool IsLocaleCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

}  // namespace

std::string SystemLocale::Current() {
    {
        std::lock_guard lock(g_overrideMutex);
        // Parsed while the lock is held, because the view points into g_override.
        if (!g_override.empty()) return FromValues(g_override, {}, {});
    }
    return FromValues(Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"));
}

void SystemLocale::SetOverride(std::string locale) {
    std::lock_guard lock(g_overrideMutex);
    g_override = std::move(locale);
}

std::string SystemLocale::FromValues(std::string_view lcAll, std::string_view lcMessages, std::string_view lang) {
    // Only the first non-empty text counts: LC_ALL set to "C" gives the fallback even when LANG
    // names a locale.
    std::string_view text = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    // "de_DE.UTF-8@euro" becomes "de_DE.UTF-8" here and "de_DE" on the next line; without a match
    // the text stays whole.
    text = text.substr(0, text.find('@'));
    text = text.substr(0, text.find('.'));
    if (text.empty() || text == "C" || text == "POSIX") return Fallback;
    if (!std::all_of(text.begin(), text.end(), IsLocaleCharacter)) return Fallback;
    return std::string(text);
}

}  // namespace engine::sdk
