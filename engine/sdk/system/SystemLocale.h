#pragma once

#include <string>
#include <string_view>

namespace engine::sdk {

// The system locale in the phone's text form, language "_" country (such as "de_DE"), read from
// the environment. Any thread.
class SystemLocale {
public:
    // The locale set by SetOverride, else from LC_ALL, else LC_MESSAGES, else LANG (the first
    // that is set and not empty).
    static std::string Current();
    // Stands for the device's language setting (the program's --locale option); read as LC_ALL
    // would be. Empty goes back to the environment. Set it before the first text is looked up.
    static void SetOverride(std::string locale);
    // The locale named by the first non-empty text, with its encoding (".UTF-8") and modifier
    // ("@euro") taken off. "C", "POSIX", nothing at all, or a text with anything but letters,
    // digits and "_" reads as "en_US".
    static std::string FromValues(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);
};

}  // namespace engine::sdk
