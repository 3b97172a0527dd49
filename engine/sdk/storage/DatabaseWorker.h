#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/sdk/storage/Database.h"

namespace engine::sdk {

// One worker thread that owns one database connection and runs jobs on it in the order they were
// queued. The connection is opened, and `setup` run on it, at the first job (and again at the next
// one if that failed).
class DatabaseWorker {
public:
    using Work = std::function<void(Database&)>;
    // Called on the worker thread with the message when the work (or the opening) throws.
    using Failure = std::function<void(const std::string& message)>;

    DatabaseWorker(std::filesystem::path path, Work setup);
    DatabaseWorker(const DatabaseWorker&) = delete;
    DatabaseWorker& operator=(const DatabaseWorker&) = delete;
    // Runs the jobs still queued, then ends the thread.
    ~DatabaseWorker();

    // Any thread.
    void Queue(Work work, Failure failure);
    // Blocks until every job queued before the call has run (for tests and shutdown).
    void WaitIdle();

private:
    struct Job {
        Work work;
        Failure failure;
    };

    void Run();
    void RunJob(Job& job);

    std::filesystem::path m_path;
    Work m_setup;
    std::unique_ptr<Database> m_db;  // worker thread only
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace engine::sdk
