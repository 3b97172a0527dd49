#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdk {

// Records of the headset platform's user and leaderboard service, named as its library names them.

enum class LeaderboardFilterType { None = 0, Friends = 1, Unknown = 2 };
enum class LeaderboardStartAt { Top = 0, CenteredOnViewer = 1, CenteredOnViewerOrTop = 2, Unknown = 3 };

struct HeadsetUser {
    std::uint64_t ID = 0;
    std::string OculusID;  // the user's platform name
};

struct HeadsetLeaderboardEntry {
    int Rank = 0;  // 1 for the first place
    std::int64_t Score = 0;
    std::chrono::system_clock::time_point Timestamp;
    HeadsetUser User;
};

struct HeadsetError {
    int Code = 0;
    std::string Message;
};

// An answer: an error, or the data of its request.
template <class T>
struct HeadsetMessage {
    std::uint64_t RequestID = 0;
    bool IsError = false;
    HeadsetError Error;
    T Data{};

    const HeadsetError& GetError() const { return Error; }
};

using HeadsetEntryList = std::vector<HeadsetLeaderboardEntry>;

}  // namespace engine::sdk
