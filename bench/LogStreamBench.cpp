// The log stream under load, on 127.0.0.1 only: the game logs 10,000 messages a second while
// viewers read them. Reports the main thread's CPU time per message (the iteration time), and per run
// the messages any viewer missed. With a stalled viewer beside them (argument 1), which never
// reads, neither figure may change.
// Reported: the iteration time is the CPU time per message; "missed" counts messages any viewer
// lacked at the end; "viewers_left" those still joined (the stalled one may be dropped).
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "services/LogServer.h"
#include "tests/services/LoopbackClients.h"

namespace {

using Clock = std::chrono::steady_clock;
using services::test::WebSocketClient;

constexpr int kMessagesPerSecond = 10000;
constexpr int kMessagesPerIteration = 10000;  // one second of logging
constexpr int kBurst = 10;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Reads until the stream ends, counting messages and gaps in their numbers.
struct Viewer {
    explicit Viewer(int port) : client(port, 5000) {}
    void Read() {
        int last = 0;
        while (const auto frame = client.Next()) {
            const int id = std::stoi(frame->substr(6));
            if (last != 0 && id != last + 1) gaps += id - last - 1;
            last = id;
            received.fetch_add(1, std::memory_order_relaxed);
        }
    }
    WebSocketClient client;
    std::atomic<long> received{0};
    long gaps = 0;
    std::thread reader;
};

void LogStreamToViewers(benchmark::State& state) {
    const int kViewers = static_cast<int>(state.range(0));
    const bool withStalledViewer = state.range(1) != 0;
    engine::Log::SetMainThread();
    Tolvane::LogServer server("ws://127.0.0.1:0");
    server.Start();
    std::vector<std::unique_ptr<Viewer>> viewers;
    for (int i = 0; i < kViewers; ++i) {
        viewers.push_back(std::make_unique<Viewer>(server.Port()));
        if (!viewers.back()->client.Open("/log")) state.SkipWithError("a viewer could not connect");
    }
    WebSocketClient stalled(server.Port());
    if (withStalledViewer) {
        const int small = 4096;
        setsockopt(stalled.socket().fd(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        if (!stalled.Open("/log")) state.SkipWithError("the stalled viewer could not connect");
    }
    const std::size_t expectedViewers = kViewers + (withStalledViewer ? 1 : 0);
    for (int i = 0; i < 100000 && server.ViewerCount() < expectedViewers; ++i) std::this_thread::yield();
    for (auto& viewer : viewers) viewer->reader = std::thread(&Viewer::Read, viewer.get());

    engine::LogMessage message{"snowball hit an enemy at (12.5, 0.0, -3.25)", "", engine::LogType::Log};
    long sent = 0;
    for (auto _ : state) {
        // Bursts of 10 each millisecond make 10,000 a second, as a frame's worth of lines would
        // come; only the thread's CPU time inside the bursts counts, not the pacing sleeps.
        double cpu = 0.0;
        const Clock::time_point start = Clock::now();
        for (int burst = 0; burst < kMessagesPerIteration / kBurst; ++burst) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(1000000LL * burst * kBurst / kMessagesPerSecond));
            const double before = ThreadCpuSeconds();
            for (int i = 0; i < kBurst; ++i) server.Capture(message);
            cpu += ThreadCpuSeconds() - before;
        }
        sent += kMessagesPerIteration;
        state.SetIterationTime(cpu / kMessagesPerIteration);
    }
    // Let the viewers drain, bounded, before counting.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    for (auto& viewer : viewers) {
        while (viewer->received.load() < sent && Clock::now() < deadline) std::this_thread::yield();
    }
    const std::size_t joinedAtEnd = server.ViewerCount();
    server.Stop();
    long missed = 0;
    for (auto& viewer : viewers) {
        viewer->reader.join();
        missed += (sent - viewer->received.load()) + viewer->gaps;
    }
    state.counters["messages"] = static_cast<double>(sent);
    state.counters["missed"] = static_cast<double>(missed);
    state.counters["viewers_left"] = static_cast<double>(joinedAtEnd);
}
// Arguments: viewers, and whether a stalled viewer sits beside them; no viewers gives the floor.
BENCHMARK(LogStreamToViewers)->Args({0, 0})->Args({8, 0})->Args({8, 1})->Iterations(3)->UseManualTime()->Unit(benchmark::kNanosecond);

}  // namespace
