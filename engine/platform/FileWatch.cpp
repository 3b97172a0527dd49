#include "engine/platform/FileWatch.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr std::uint32_t kFileChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr std::uint32_t kWatchEnds = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

// Counts the signals of every watch of the process: a watch whose count has not moved since it
// last read its queue has no notice waiting.
std::atomic<unsigned> g_signals{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "counted from a signal handler");

extern "C" void CountSignal(int) { g_signals.fetch_add(1, std::memory_order_relaxed); }

// Installs the handler once, unless the process already handles SIGIO its own way. Interrupted
// system calls restart.
bool SignalHandled() {
    static const bool handled = [] {
        struct sigaction current {};
        if (::sigaction(SIGIO, nullptr, &current) != 0) return false;
        if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) return false;
        struct sigaction ours {};
        ours.sa_handler = CountSignal;
        ours.sa_flags = SA_RESTART;
        sigemptyset(&ours.sa_mask);
        return ::sigaction(SIGIO, &ours, nullptr) == 0;
    }();
    return handled;
}

}  // namespace

FileWatch::FileWatch() : m_notices(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (m_notices < 0 || !SignalHandled()) return;
    const int flags = ::fcntl(m_notices, F_GETFL);
    m_signalled = flags >= 0 && SignalThisThread() && ::fcntl(m_notices, F_SETFL, flags | O_ASYNC) == 0;
}

FileWatch::~FileWatch() {
    if (m_notices >= 0) ::close(m_notices);
}

bool FileWatch::MayHaveChanged(const std::filesystem::path& file) {
    if (m_notices < 0) return true;
    if (NothingArrived(file)) return false;
    const bool changed = Drain();
    if (m_watch >= 0 && file == m_file) return changed;
    Watch(file);
    return true;
}

bool FileWatch::NothingArrived(const std::filesystem::path& file) {
    bool known = m_signalled && m_watch >= 0 && file == m_file;
    if (m_signalled && std::this_thread::get_id() != m_owner) {
        m_signalled = SignalThisThread();
        known = false;  // a signal meant for the former owner may be lost
    }
    const unsigned signals = g_signals.load(std::memory_order_acquire);
    if (known && signals == m_seenSignals) return true;
    // Taken before reading: a notice that arrives during the read is read again next time.
    m_seenSignals = signals;
    return false;
}

bool FileWatch::Drain() {
    bool changed = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(m_notices, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            inotify_event notice;
            std::memcpy(&notice, buffer + at, sizeof notice);
            const char* name = buffer + at + sizeof notice;
            at += static_cast<ssize_t>(sizeof notice + notice.len);
            if (notice.mask & IN_Q_OVERFLOW) {
                changed = true;
            } else if (notice.wd == m_watch && (notice.mask & kWatchEnds)) {
                // A folder moved away keeps its watch: it no longer stands for the path.
                if (!(notice.mask & IN_IGNORED)) ::inotify_rm_watch(m_notices, m_watch);
                m_watch = -1;
                changed = true;
            } else if (notice.wd == m_watch && notice.len > 0 && m_name == name) {
                changed = true;
            }
        }
    }
    return changed;
}

bool FileWatch::SignalThisThread() {
    const f_owner_ex owner{F_OWNER_TID, ::gettid()};
    if (::fcntl(m_notices, F_SETOWN_EX, &owner) != 0) return false;
    m_owner = std::this_thread::get_id();
    return true;
}

void FileWatch::Watch(const std::filesystem::path& file) {
    if (m_watch >= 0) ::inotify_rm_watch(m_notices, m_watch);
    m_file = file;
    m_name = file.filename().string();
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    m_watch = ::inotify_add_watch(m_notices, folder.c_str(), kFileChanges | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
}

}  // namespace engine
