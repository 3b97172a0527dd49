/*
 * Queue appends a job under the mutex and wakes Run, which takes the front job and runs it with
 * the mutex released, so callers can queue more meanwhile.
 */
#include "engine/sdk/storage/DatabaseWorker.h"

#include <exception>
#include <utility>

namespace engine::sdk {

DatabaseWorker::DatabaseWorker(std::filesystem::path path, Work setup)
    : m_path(std::move(path)), m_setup(std::move(setup)), m_thread([this] { Run(); }) {}

DatabaseWorker::~DatabaseWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void DatabaseWorker::Queue(Work work, Failure failure) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(Job{std::move(work), std::move(failure)});
    }
    m_wake.notify_one();
}

void DatabaseWorker::WaitIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void DatabaseWorker::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        // The wait ends on a stop or a job, so an empty queue here means stopping.
        if (m_jobs.empty()) return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Set before unlocking: the queue may already be empty while this job runs, and WaitIdle
        // must not return yet.
        m_busy = true;
        lock.unlock();
        RunJob(job);
        lock.lock();
        m_busy = false;
        if (m_jobs.empty()) m_idle.notify_all();
    }
}

void DatabaseWorker::RunJob(Job& job) {
    try {
        if (!m_db) {
            auto db = std::make_unique<Database>(m_path);
            m_setup(*db);
            // Kept only after setup succeeds; if setup throws, m_db stays null and this job's
            // failure handler gets the message.
            m_db = std::move(db);
        }
        job.work(*m_db);
    } catch (const std::exception& e) {
        job.failure(e.what());
    }
}

}  // namespace engine::sdk
