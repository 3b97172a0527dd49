#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The snowfight program's command line.
struct Options {
    int scene = 0;
    std::optional<int> level;
    std::optional<float> seconds;
    int frames = 60;
    std::string dataFolder;
    bool verbose = false;
    bool help = false;
    std::string error;  // empty when the line was understood

    static Options Parse(const std::vector<std::string_view>& args);
    static const char* Usage();
};
