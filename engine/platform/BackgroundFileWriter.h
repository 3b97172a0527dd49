#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include <sys/types.h>

namespace engine {

// Replaces files with AtomicFile on a thread of its own, so that the frame that saves does not
// wait for the disk to flush. Writes run one at a time, in the order they were given; a write's
// error is logged from the writer's thread (printed, not raised: see Log). The process's writer
// finishes what it was given before the program ends.
// Thread: Write and Wait from one thread at a time (the game's main thread). A child process
// forked after the first Write must not use it: its thread stays in the parent.
class BackgroundFileWriter {
public:
    static BackgroundFileWriter& Instance();

    BackgroundFileWriter() = default;
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    void Write(std::filesystem::path path, std::string bytes, mode_t mode = 0600);
    // Blocks until every write given so far is on disk or failed; false when one failed since
    // the last Wait.
    [[nodiscard]] bool Wait();

private:
    struct Job {
        std::filesystem::path path;
        std::string bytes;
        mode_t mode;
    };
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    bool m_writing = false;
    bool m_failed = false;
    bool m_stopping = false;
    std::thread m_thread;  // started by the first Write
};

}  // namespace engine
