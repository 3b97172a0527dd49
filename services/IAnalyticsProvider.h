#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Tolvane {

// The values an analytics report may carry; std::monostate is a null value, which no back end
// sends.
using AnalyticsValue = std::variant<std::string, int, std::int64_t, float, double, bool, std::monostate>;
// A report's data in insertion order; reports without data pass a null pointer.
using EventData = std::vector<std::pair<std::string, AnalyticsValue>>;
// A level name; the game passes none.
using LevelName = std::optional<std::string>;

enum class AnalyticsResult {
    Ok,
    NotInitialized,
    AnalyticsDisabled,
    TooManyItems,
    SizeLimitReached,
    TooManyRequests,
    InvalidData,
    UnsupportedPlatform,
};

// One analytics back end. Main thread only; a provider reports failure only through its result.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    virtual AnalyticsResult GameStart(const EventData* eventData) = 0;
    virtual AnalyticsResult LevelQuit(const LevelName& levelName, const EventData* eventData) = 0;
    virtual AnalyticsResult LevelQuit(int levelIndex, const LevelName& levelName, const EventData* eventData) = 0;
    virtual AnalyticsResult LevelStart(const LevelName& levelName, const EventData* eventData) = 0;
    virtual AnalyticsResult LevelStart(int levelIndex, const LevelName& levelName, const EventData* eventData) = 0;
    virtual AnalyticsResult LevelComplete(const LevelName& levelName, const EventData* eventData) = 0;
    virtual AnalyticsResult LevelComplete(int levelIndex, const LevelName& levelName, const EventData* eventData) = 0;
    virtual AnalyticsResult LevelFail(const LevelName& levelName, const EventData* eventData) = 0;
    virtual AnalyticsResult LevelFail(int levelIndex, const LevelName& levelName, const EventData* eventData) = 0;
    virtual AnalyticsResult GameOver(const LevelName& levelName, const EventData* eventData) = 0;
    virtual AnalyticsResult GameOver(int levelIndex, const LevelName& levelName, const EventData* eventData) = 0;
    virtual AnalyticsResult Custom(const std::string& eventName, const EventData* eventData) = 0;
};

}  // namespace Tolvane
