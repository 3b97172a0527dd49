/*
 * Holds scripted behaviour by call name and turns it into one ScriptedAnswer each time Next is
 * called. Next counts the call, looks up its delay and then picks one outcome: silence wins over a
 * numbered failure, which wins over a standing refusal. Reset replaces the whole object, so the
 * counts start again along with the script.
 */
#include "engine/sdk/common/ServiceScript.h"

#include <utility>

namespace engine::sdk {

void ServiceScript::Refuse(const std::string& call, std::string message) {
    m_refusals[call] = std::move(message);
}

void ServiceScript::FailCall(const std::string& call, int number, std::string message) {
    m_failures[{call, number}] = std::move(message);
}

void ServiceScript::NeverAnswer(const std::string& call) { m_silenced.insert(call); }

void ServiceScript::Delay(const std::string& call, int frames) { m_delays[call] = frames; }

void ServiceScript::Reset() { *this = ServiceScript(); }

// An entry for the exact name hides the AllCalls one: with a delay of 5 for AllCalls and 0 for one
// call, that call is not delayed.
template <class Map>
const typename Map::mapped_type* ServiceScript::Find(const Map& map, const std::string& call) {
    auto found = map.find(call);
    if (found == map.end()) found = map.find(AllCalls);
    return found == map.end() ? nullptr : &found->second;
}

ScriptedAnswer ServiceScript::Next(const std::string& call) {
    // Counted before the lookups, so the first call is number 1; silenced and failed calls count
    // too.
    const int number = ++m_counts[call];
    ScriptedAnswer answer;
    if (const int* delay = Find(m_delays, call)) answer.delayFrames = *delay;
    if (m_silenced.count(call) != 0 || m_silenced.count(AllCalls) != 0) {
        answer.kind = ScriptedAnswer::Kind::NeverAnswer;
    } else if (const auto failure = m_failures.find({call, number}); failure != m_failures.end()) {
        answer.kind = ScriptedAnswer::Kind::Fail;
        answer.message = failure->second;
    } else if (const std::string* refusal = Find(m_refusals, call)) {
        answer.kind = ScriptedAnswer::Kind::Fail;
        answer.message = *refusal;
    }
    return answer;
}

int ServiceScript::CallCount(const std::string& call) const {
    const auto found = m_counts.find(call);
    return found == m_counts.end() ? 0 : found->second;
}

}  // namespace engine::sdk
