#include "Options.h"

#include <charconv>
#include <cmath>

namespace {

template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* Options::Usage() {
    return "usage: snowfight [options]\n"
           "  --scene N     load scene N: 0 lobby (default), 1 town, 2 survival\n"
           "  --level N     in the town, start level N (0 to 23), play it, return to the menu\n"
           "  --seconds S   run S seconds of game time (in a level: the level's play time)\n"
           "  --frames N    run N frames when no --seconds is given (default 60)\n"
           "  --data DIR    keep the saved record and settings in DIR\n"
           "                (default $XDG_DATA_HOME/snowfight)\n"
           "  --verbose     print the game's information log lines\n"
           "  --help        show this text\n";
}

Options Options::Parse(const std::vector<std::string_view>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size() && options.error.empty(); ++i) {
        const std::string_view arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--frames" && hasValue) {
            if (!ParseNumber(args[++i], options.frames) || options.frames < 0) options.error = "--frames takes a count";
        } else if (arg == "--scene" && hasValue) {
            if (!ParseNumber(args[++i], options.scene) || options.scene < 0 || options.scene > 2) {
                options.error = "--scene takes 0, 1 or 2";
            }
        } else if (arg == "--level" && hasValue) {
            int level = 0;
            if (!ParseNumber(args[++i], level) || level < 0) options.error = "--level takes a level number";
            options.level = level;
        } else if (arg == "--seconds" && hasValue) {
            float seconds = 0.0f;
            if (!ParseNumber(args[++i], seconds) || !std::isfinite(seconds) || seconds < 0.0f) {
                options.error = "--seconds takes a duration";
            }
            options.seconds = seconds;
        } else if (arg == "--data" && hasValue) {
            options.dataFolder = args[++i];
        } else {
            options.error = "unknown option: " + std::string(arg);
        }
    }
    if (options.error.empty() && options.level && options.scene != 1) options.error = "--level needs --scene 1";
    return options;
}
