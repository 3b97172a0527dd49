/*
 * Runs each job in a forked child and collects one RunFigures from each through a pipe. The parent
 * keeps up to the allowed number of children running, waits for one to end, reads its record and
 * then starts the next. Results therefore come in the order in which children finish, not in job
 * order.
 */
#include "tools/balance/RunPool.h"

#include <cstdio>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Child {
    RunJob job;
    int pipe = -1;
};

bool ReadAll(int fd, void* into, std::size_t size) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        // A read may bring only part of the record, hence the loop; 0 means the writer closed the
        // pipe before the record was complete.
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const void* from, std::size_t size) {
    const auto* bytes = static_cast<const char*>(from);
    while (size > 0) {
        const ssize_t put = ::write(fd, bytes, size);
        if (put <= 0) return false;
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

[[noreturn]] void RunChild(const RunJob& job, int out) {
    const RunFigures figures = PlayLevel(job.level, job.seed, job.idle, job.timeCap);
    const bool sent = WriteAll(out, &figures, sizeof figures);
    ::close(out);
    // _exit does not flush stdio, so buffered output is written out by hand first.
    std::fflush(nullptr);
    ::_exit(sent ? 0 : 1);
}

}  // namespace

std::vector<RunFigures> PlayInProcesses(const std::vector<RunJob>& jobs, int processes) {
    std::vector<RunFigures> results;
    std::map<pid_t, Child> running;
    std::size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < processes) {
            int fds[2];
            if (::pipe(fds) != 0) {
                std::perror("balance: pipe");
                return results;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                RunChild(jobs[next], fds[1]);
            }
            ::close(fds[1]);
            if (pid < 0) {
                std::perror("balance: fork");
                ::close(fds[0]);
                return results;
            }
            // The job index moves on only here in the parent; the child has already taken
            // jobs[next] from its own copy of memory.
            running[pid] = Child{jobs[next++], fds[0]};
        }
        int status = 0;
        // Waiting before reading works because the record is small enough to fit into the pipe's
        // buffer. A record larger than that would block the child in write while the parent waits
        // for its end.
        const pid_t done = ::wait(&status);
        const auto found = running.find(done);
        if (found == running.end()) continue;
        RunFigures figures;
        // The parent closed its write end after the fork, so a child that died without writing
        // gives end of file here instead of a read that hangs.
        const bool read = ReadAll(found->second.pipe, &figures, sizeof figures);
        ::close(found->second.pipe);
        if (read && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            results.push_back(figures);
        } else {
            std::fprintf(stderr, "balance: level %d seed %u%s gave no figures\n", found->second.job.level,
                         found->second.job.seed, found->second.job.idle ? " (idle)" : "");
        }
        running.erase(found);
    }
    return results;
}
