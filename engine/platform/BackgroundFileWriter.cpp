/*
 * Hands file replacements from the caller to one worker thread through a queue. Write queues a job
 * and starts the thread if needed, Run takes jobs from the front, and Wait sleeps until all are
 * done. m_mutex guards the queue and flags, and m_changed signals changes in both directions.
 */
#include "engine/platform/BackgroundFileWriter.h"

#include <utility>

#include "engine/platform/AtomicFile.h"

namespace engine {

BackgroundFileWriter& BackgroundFileWriter::Instance() {
    static BackgroundFileWriter writer;
    return writer;
}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void BackgroundFileWriter::Write(std::filesystem::path path, std::string bytes, mode_t mode) {
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back({std::move(path), std::move(bytes), mode});
        if (!m_thread.joinable()) m_thread = std::thread(&BackgroundFileWriter::Run, this);
    }
    m_changed.notify_all();
}

bool BackgroundFileWriter::Wait() {
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: the last job leaves it before its bytes are written.
    m_changed.wait(lock, [this] { return m_jobs.empty() && !m_writing; });
    return !std::exchange(m_failed, false);
}

// What was given before the writer is stopped is still written: a save handed over at the end
// of play must reach the disk.
void BackgroundFileWriter::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty()) return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_writing = true;
        // Unlocked during the disk work, so Write can queue more without waiting for it.
        lock.unlock();
        const bool written = AtomicFile::Write(job.path, job.bytes, job.mode);
        lock.lock();
        m_writing = false;
        m_failed = m_failed || !written;
        m_changed.notify_all();
    }
}

}  // namespace engine
