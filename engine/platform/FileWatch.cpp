#include "engine/platform/FileWatch.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr std::uint32_t kFileChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr std::uint32_t kWatchEnds = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

}  // namespace

FileWatch::FileWatch() : m_notices(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FileWatch::~FileWatch() {
    if (m_notices >= 0) ::close(m_notices);
}

bool FileWatch::MayHaveChanged(const std::filesystem::path& file) {
    if (m_notices < 0) return true;
    const bool changed = Drain();
    if (m_watch >= 0 && file == m_file) return changed;
    Watch(file);
    return true;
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

void FileWatch::Watch(const std::filesystem::path& file) {
    if (m_watch >= 0) ::inotify_rm_watch(m_notices, m_watch);
    m_file = file;
    m_name = file.filename().string();
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    m_watch = ::inotify_add_watch(m_notices, folder.c_str(), kFileChanges | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
}

}  // namespace engine
