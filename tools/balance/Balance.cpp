// The balance tool: autoplays every town level over a set of seeds, and lets an idle player try
// each, in parallel processes, then prints the per-level table that the levels are tuned by.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"
#include "tools/balance/LevelFigures.h"
#include "tools/balance/RunPool.h"

namespace {

constexpr int kLevels = 24;

struct Settings {
    int seeds = 20;
    int processes = 6;
    int firstLevel = 0;
    int lastLevel = kLevels - 1;
    float timeCap = 600.0f;
    float idleCap = 180.0f;
};

bool ParseInt(std::string_view text, int& out, int least) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= least;
}

bool Parse(int argc, char** argv, Settings& settings) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const std::string_view value = argv[i + 1];
        int number = 0;
        if (!ParseInt(value, number, 0)) return false;
        if (option == "--seeds" && number > 0) {
            settings.seeds = number;
        } else if (option == "--processes" && number > 0) {
            settings.processes = number;
        } else if (option == "--level" && number < kLevels) {
            settings.firstLevel = settings.lastLevel = number;
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!Parse(argc, argv, settings)) {
        std::fputs("usage: balance [--seeds N (20)] [--processes N (6)] [--level N (all)]\n", stderr);
        return 2;
    }
    // Only the table on stdout; the game's warnings and errors still show.
    engine::Log::SetSink([](const engine::LogMessage& message) {
        if (message.type != engine::LogType::Log) std::fprintf(stderr, "%s\n", message.text.c_str());
    });
    std::vector<RunJob> jobs;
    for (int level = settings.firstLevel; level <= settings.lastLevel; ++level) {
        for (int seed = 1; seed <= settings.seeds; ++seed) {
            jobs.push_back({level, static_cast<std::uint32_t>(seed), false, settings.timeCap});
            jobs.push_back({level, static_cast<std::uint32_t>(seed), true, settings.idleCap});
        }
    }
    const std::vector<RunFigures> runs = PlayInProcesses(jobs, settings.processes);
    std::fputs(LevelTable(runs).c_str(), stdout);
    return runs.size() == jobs.size() ? 0 : 1;
}
