/*
 * Answers platform requests from a database, with failures, delays and silence scripted through
 * m_script. Send numbers each request and hands its work to m_requests; the answer comes back
 * through Arrive into m_inbox and waits there until RunCallbacks passes it to the request's
 * handler. Initialize has to follow Configure, which clears the initialised flag; until it
 * succeeds, requests get an error and their work is not submitted.
 */
#include "engine/sdk/headsetplatform/HeadsetPlatform.h"

#include <cstdlib>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/sdk/headsetplatform/HeadsetStore.h"

namespace engine::sdk {
namespace {

template <class T>
HeadsetMessage<T> ErrorMessage(int code, std::string text) {
    HeadsetMessage<T> message;
    message.IsError = true;
    message.Error = HeadsetError{code, std::move(text)};
    return message;
}

// An error from the store keeps its own code and text.
template <class T>
HeadsetMessage<T> FromOutcome(HeadsetStore::Outcome<T> outcome) {
    if (auto* error = std::get_if<HeadsetError>(&outcome)) return ErrorMessage<T>(error->Code, error->Message);
    HeadsetMessage<T> message;
    message.Data = std::move(std::get<T>(outcome));
    return message;
}

}  // namespace

// Configuring with the defaults gives m_requests a value before the first Send.
HeadsetPlatform::HeadsetPlatform(World& world) : m_world(world) { Configure(Settings{}); }

void HeadsetPlatform::Configure(Settings settings) {
    m_settings = std::move(settings);
    if (m_settings.databasePath.empty()) {
        m_settings.databasePath = std::filesystem::path(Application::persistentDataPath()) / "backend.sqlite3";
    }
    // Answers and handlers that belong to the earlier settings are dropped. Request numbers go on
    // counting, so a new request cannot share a number with an old one.
    m_initialized = false;
    m_inbox.clear();
    m_handlers.clear();
    m_requests = std::make_unique<DatabaseRequests>(m_world.mainThreadQueue(), m_settings.databasePath,
                                                    &HeadsetStore::CreateSchema);
}

void HeadsetPlatform::Initialize() {
    const ScriptedAnswer scripted = m_script.Next("Initialize");
    if (scripted.kind == ScriptedAnswer::Kind::Fail || m_settings.appId.empty()) {
        Log::Error("Headset platform not initialised: " +
                   (m_settings.appId.empty() ? std::string("no application id") : scripted.message));
        return;
    }
    m_initialized = true;
}

std::string HeadsetPlatform::ViewerName() const {
    if (!m_settings.userName.empty()) return m_settings.userName;
    const char* user = std::getenv("USER");
    return user != nullptr && *user != '\0' ? user : "player";
}

template <class T>
HeadsetRequest<T> HeadsetPlatform::Send(const char* call, std::function<HeadsetMessage<T>(Database&)> work) {
    using Message = HeadsetMessage<T>;
    const HeadsetRequest<T> request(*this, m_nextRequest++);
    const ScriptedAnswer scripted = m_script.Next(call);
    // Returns before the work is submitted, so a silenced WriteEntry writes nothing either.
    if (scripted.kind == ScriptedAnswer::Kind::NeverAnswer) return request;
    // The work does not know its request's number, so it is stamped on here; RunCallbacks needs it
    // to find the handler.
    const auto arrive = [this, id = request.RequestID()](const Message& message) {
        Message stamped = message;
        stamped.RequestID = id;
        Arrive(stamped);
    };
    // The work is skipped, so a refused call leaves the database as it was. The error still takes
    // the scripted delay and goes through the inbox, so callers receive it the same way as a
    // success.
    if (!m_initialized || scripted.kind == ScriptedAnswer::Kind::Fail) {
        const std::string text = m_initialized ? scripted.message : "The headset platform is not initialised";
        m_requests->Answer<Message>(scripted.delayFrames, ErrorMessage<T>(503, text), arrive);
        return request;
    }
    m_requests->Submit<Message>(
        scripted.delayFrames, std::move(work),
        [](const std::string& text) { return ErrorMessage<T>(500, text); }, arrive);
    return request;
}

template <class T>
void HeadsetPlatform::Arrive(const HeadsetMessage<T>& message) {
    // The handler is looked up at dispatch and not on arrival, so one registered at any time
    // before RunCallbacks is still found.
    m_inbox.push_back([this, message] {
        const auto found = m_handlers.find(message.RequestID);
        if (found == m_handlers.end()) return;
        const auto handler = std::static_pointer_cast<typename HeadsetRequest<T>::Handler>(found->second);
        // Erased before the call so that it runs at most once; the local shared pointer keeps it
        // alive meanwhile.
        m_handlers.erase(found);
        if (*handler) (*handler)(message);
    });
}

void HeadsetPlatform::RunCallbacks() {
    while (!m_inbox.empty()) {
        // Taken out before the call, because a handler may change the inbox, for instance through
        // Configure. Messages added during the loop are dispatched in the same run.
        const auto dispatch = std::move(m_inbox.front());
        m_inbox.pop_front();
        dispatch();
    }
}

HeadsetRequest<HeadsetUser> HeadsetPlatform::GetLoggedInUser() {
    // The settings are copied into the work, so a later Configure does not change what a submitted
    // request reads.
    return Send<HeadsetUser>("GetLoggedInUser", [appId = m_settings.appId, name = ViewerName()](Database& db) {
        HeadsetMessage<HeadsetUser> message;
        message.Data = HeadsetStore(db, appId).User(name);
        return message;
    });
}

HeadsetRequest<HeadsetEntryList> HeadsetPlatform::GetEntries(const std::string& leaderboardName, int limit,
                                                             LeaderboardFilterType filter,
                                                             LeaderboardStartAt startAt) {
    return Send<HeadsetEntryList>(
        "GetEntries", [appId = m_settings.appId, name = ViewerName(), leaderboardName, limit, filter,
                       startAt](Database& db) {
            return FromOutcome(HeadsetStore(db, appId).Entries(leaderboardName, limit, filter, startAt, name));
        });
}

HeadsetRequest<bool> HeadsetPlatform::WriteEntry(const std::string& leaderboardName, std::int64_t score,
                                                 bool forceUpdate) {
    return Send<bool>("WriteEntry", [appId = m_settings.appId, name = ViewerName(), leaderboardName, score,
                                     forceUpdate](Database& db) {
        HeadsetMessage<bool> message;
        message.Data = HeadsetStore(db, appId).Write(leaderboardName, score, forceUpdate, name);
        return message;
    });
}

}  // namespace engine::sdk
