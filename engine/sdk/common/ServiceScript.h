#pragma once

#include <map>
#include <set>
#include <string>

namespace engine::sdk {

// What a stand-in does with one call, as scripted by a test.
struct ScriptedAnswer {
    enum class Kind { Answer, Fail, NeverAnswer };
    Kind kind = Kind::Answer;
    int delayFrames = 0;  // extra frames before the answer (or the failure) arrives
    std::string message;  // the failure's message
};

// Test scripting of a stand-in's calls, by call name (the stand-in's method name, such as
// "GetLeaderboard"); AllCalls stands for every call. Nothing is scripted by default: every call is
// answered in the next frame. Main thread only.
class ServiceScript {
public:
    static constexpr const char* AllCalls = "*";

    // Every later call of `call` fails with `message` until Reset.
    void Refuse(const std::string& call, std::string message);
    // The `number`-th call of `call` (1 for the first, counted since construction or Reset) fails.
    void FailCall(const std::string& call, int number, std::string message);
    // Later calls of `call` are never answered.
    void NeverAnswer(const std::string& call);
    // Later answers of `call` arrive `frames` frames later than they would.
    void Delay(const std::string& call, int frames);
    void Reset();

    // For the stand-ins: counts the call and says how to answer it.
    ScriptedAnswer Next(const std::string& call);
    int CallCount(const std::string& call) const;

private:
    template <class Map>
    static const typename Map::mapped_type* Find(const Map& map, const std::string& call);

    std::map<std::string, std::string> m_refusals;
    std::map<std::pair<std::string, int>, std::string> m_failures;
    std::set<std::string> m_silenced;
    std::map<std::string, int> m_delays;
    std::map<std::string, int> m_counts;
};

}  // namespace engine::sdk
