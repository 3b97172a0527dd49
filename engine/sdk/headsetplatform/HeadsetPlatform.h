#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/WorldSystem.h"
#include "engine/sdk/common/ServiceScript.h"
#include "engine/sdk/headsetplatform/HeadsetRecords.h"
#include "engine/sdk/storage/DatabaseRequests.h"

namespace engine {
class World;
}

namespace engine::sdk {

class HeadsetPlatform;

// A request sent to the headset platform; OnComplete sets the handler of its answer.
template <class T>
class HeadsetRequest {
public:
    using Handler = std::function<void(const HeadsetMessage<T>&)>;

    HeadsetRequest(HeadsetPlatform& platform, std::uint64_t id) : m_platform(&platform), m_id(id) {}
    std::uint64_t RequestID() const { return m_id; }
    // Sets (or replaces) the handler; an answer that arrives without one is dropped.
    void OnComplete(Handler handler);

private:
    HeadsetPlatform* m_platform;
    std::uint64_t m_id;
};

// Stand-in for the other headset family's platform library: its signed-in user and its
// leaderboards, kept in the shared SQLite database of the data folder. Reached as
// World::Current().GetSystem<HeadsetPlatform>().
//
// Answers are messages: they come back from the worker thread through the main-thread queue into
// an inbox, and RunCallbacks (called after every Update, and by any code that pumps it itself)
// hands each to its request's handler on the main thread. Main thread only.
class HeadsetPlatform : public WorldSystem {
public:
    struct Settings {
        std::string appId = "snowfight";
        std::filesystem::path databasePath;  // empty: "backend.sqlite3" in the data folder
        std::string userName;                // empty: the login name of the system's user
    };

    explicit HeadsetPlatform(World& world);

    // Replaces the settings and ends the initialisation; answers not yet pumped are dropped.
    void Configure(Settings settings);
    const Settings& settings() const { return m_settings; }

    // Takes the application id from the settings. Without one (or when scripted to fail) the
    // platform stays uninitialised, which is logged; requests are then answered with errors.
    void Initialize();
    bool IsInitialized() const { return m_initialized; }

    HeadsetRequest<HeadsetUser> GetLoggedInUser();
    // Up to `limit` (1 to 100) entries; Friends reads the viewer's own entry only; a viewer without
    // an entry reads nothing centred on the viewer, and the top for CenteredOnViewerOrTop.
    HeadsetRequest<HeadsetEntryList> GetEntries(const std::string& leaderboardName, int limit,
                                                LeaderboardFilterType filter, LeaderboardStartAt startAt);
    // Answers whether the stored score changed: a lower score changes nothing unless forceUpdate.
    HeadsetRequest<bool> WriteEntry(const std::string& leaderboardName, std::int64_t score,
                                    bool forceUpdate = false);

    // Hands every message that has arrived to its handler.
    void RunCallbacks();
    void OnAfterUpdate() override { RunCallbacks(); }

    // Scripting by method name ("Initialize", "GetLoggedInUser", "GetEntries", "WriteEntry").
    ServiceScript& script() { return m_script; }
    // Blocks until the worker has run every request sent so far; their messages then arrive at
    // the next World::Step.
    void WaitIdle() { m_requests->WaitIdle(); }

private:
    template <class T>
    friend class HeadsetRequest;

    template <class T>
    HeadsetRequest<T> Send(const char* call, std::function<HeadsetMessage<T>(Database&)> work);
    template <class T>
    void Arrive(const HeadsetMessage<T>& message);
    std::string ViewerName() const;

    World& m_world;
    Settings m_settings;
    ServiceScript m_script;
    bool m_initialized = false;
    std::uint64_t m_nextRequest = 1;
    std::map<std::uint64_t, std::shared_ptr<void>> m_handlers;  // type-erased HeadsetRequest<T>::Handler
    std::deque<std::function<void()>> m_inbox;
    std::unique_ptr<DatabaseRequests> m_requests;
};

template <class T>
void HeadsetRequest<T>::OnComplete(Handler handler) {
    m_platform->m_handlers[m_id] = std::make_shared<Handler>(std::move(handler));
}

}  // namespace engine::sdk
