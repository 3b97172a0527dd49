#pragma once

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/sdk/common/AnswerChannel.h"
#include "engine/sdk/storage/DatabaseWorker.h"

namespace engine::sdk {

// A stand-in's requests against its database: the work runs on one worker thread and, on the
// main thread, the caller's handler gets its outcome at a frame fixed when the request was made,
// however fast the worker is: play must not change with the machine's load. Handlers never leave
// the main thread, and none runs once this object is gone. Submit and Answer: main thread only.
class DatabaseRequests {
public:
    DatabaseRequests(std::shared_ptr<MainThreadQueue> queue, std::filesystem::path path,
                     DatabaseWorker::Work setup);
    DatabaseRequests(const DatabaseRequests&) = delete;
    DatabaseRequests& operator=(const DatabaseRequests&) = delete;
    ~DatabaseRequests();

    // Runs `work` on the worker; its outcome (or `onFailure` of a database failure's message) is
    // handed to `deliver` `delayFrames` frames after the next queue run that follows the call. A
    // worker still busy then holds that queue run until the outcome is there.
    // `work` and `onFailure` run on the worker: they must hold only copies of plain data.
    template <class Outcome>
    void Submit(int delayFrames, std::function<Outcome(Database&)> work,
                std::function<Outcome(const std::string&)> onFailure,
                std::function<void(const Outcome&)> deliver) {
        const std::uint64_t id = Remember(std::move(deliver));
        auto outcome = std::make_shared<std::promise<std::any>>();
        Await(id, delayFrames, outcome->get_future().share());
        m_worker->Queue([outcome, work = std::move(work)](Database& db) { outcome->set_value(std::any(work(db))); },
                        [outcome, onFailure = std::move(onFailure)](const std::string& message) {
                            outcome->set_value(std::any(onFailure(message)));
                        });
    }

    // Hands `outcome` to `deliver` without touching the database, `delayFrames` frames after the
    // next queue run.
    template <class Outcome>
    void Answer(int delayFrames, Outcome outcome, std::function<void(const Outcome&)> deliver) {
        Complete(Remember(std::move(deliver)), delayFrames, std::any(std::move(outcome)));
    }

    // Blocks until the worker has run every request submitted before the call.
    void WaitIdle() { m_worker->WaitIdle(); }

private:
    template <class Outcome>
    std::uint64_t Remember(std::function<void(const Outcome&)> deliver) {
        const std::uint64_t id = m_nextId++;
        m_pending.emplace(id, [deliver = std::move(deliver)](const std::any& outcome) {
            if (deliver) deliver(std::any_cast<const Outcome&>(outcome));
        });
        return id;
    }
    // Posts the outcome; `this` is reached on the main thread only while alive.
    void Complete(std::uint64_t id, int delayFrames, std::any outcome);
    // Posts the delivery of an outcome the worker is still making.
    void Await(std::uint64_t id, int delayFrames, std::shared_future<std::any> outcome);
    void Deliver(std::uint64_t id, const std::any& outcome);

    Lifetime m_lifetime;
    AnswerChannel m_channel;
    std::uint64_t m_nextId = 1;
    std::map<std::uint64_t, std::function<void(const std::any&)>> m_pending;
    std::unique_ptr<DatabaseWorker> m_worker;  // last: its thread ends before the rest goes
};

}  // namespace engine::sdk
