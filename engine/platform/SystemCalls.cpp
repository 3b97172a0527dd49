/*
 * Forwards the calls to the C library through a process-wide pointer: Current() reads it, and an
 * Installed object redirects it for its own lifetime.
 */
#include "engine/platform/SystemCalls.h"

#include <cstdio>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

SystemCalls g_real;
SystemCalls* g_current = &g_real;

}  // namespace

int SystemCalls::CreateTemporary(std::string& pattern) { return ::mkostemp(pattern.data(), O_CLOEXEC); }
int SystemCalls::SetMode(int fd, mode_t mode) { return ::fchmod(fd, mode); }
ssize_t SystemCalls::Write(int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); }
int SystemCalls::Sync(int fd) { return ::fsync(fd); }
int SystemCalls::Close(int fd) { return ::close(fd); }
int SystemCalls::Rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); }
int SystemCalls::Unlink(const std::string& path) { return ::unlink(path.c_str()); }
int SystemCalls::OpenFolder(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

SystemCalls& SystemCalls::Current() { return *g_current; }

// The initialiser copies g_current before the body overwrites it. Nested installs must therefore
// end in reverse order, innermost first, as scoped objects do.
SystemCalls::Installed::Installed(SystemCalls& calls) : m_previous(g_current) { g_current = &calls; }
SystemCalls::Installed::~Installed() { g_current = m_previous; }

}  // namespace engine
