/*
 * Files each handler in m_pending under its request id and posts a main-thread task that looks the
 * id up and passes the outcome on. Complete posts a ready outcome, Await a future that the worker
 * fills.
 */
#include "engine/sdk/storage/DatabaseRequests.h"

namespace engine::sdk {

DatabaseRequests::DatabaseRequests(std::shared_ptr<MainThreadQueue> queue, std::filesystem::path path,
                                   DatabaseWorker::Work setup)
    : m_channel(std::move(queue), m_lifetime.Watch()),
      m_worker(std::make_unique<DatabaseWorker>(std::move(path), std::move(setup))) {}

DatabaseRequests::~DatabaseRequests() { m_worker.reset(); }

void DatabaseRequests::Complete(std::uint64_t id, int delayFrames, std::any outcome) {
    m_channel.Post(delayFrames, [this, id, outcome = std::move(outcome)] { Deliver(id, outcome); });
}

void DatabaseRequests::Await(std::uint64_t id, int delayFrames, std::shared_future<std::any> outcome) {
    m_channel.Post(delayFrames, [this, id, outcome = std::move(outcome)] { Deliver(id, outcome.get()); });
}

void DatabaseRequests::Deliver(std::uint64_t id, const std::any& outcome) {
    const auto found = m_pending.find(id);
    if (found == m_pending.end()) return;
    // Moved out and erased before it runs, so the handler may add requests and an id is delivered
    // at most once.
    const auto deliver = std::move(found->second);
    m_pending.erase(found);
    deliver(outcome);
}

}  // namespace engine::sdk
