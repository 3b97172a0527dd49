/*
 * Checks the debug servers over real loopback connections: the component that owns them, the log
 * server that replays and streams messages, the WebSocket server beneath it, and the HTTP server
 * with its handlers. HTTP handlers answer on the main thread, so the client runs on another thread
 * while the test steps the world. Servers are given port 0, which lets the system pick a free one,
 * and tests ask for the real port after the start. Most waits on other threads have a limit, so
 * that a stuck connection shows as a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/net/WebSocketServer.h"
#include "services/DebugServers.h"
#include "services/HttpServer.h"
#include "services/LogRequestHandler.h"
#include "services/LogServer.h"
#include "tests/engine/platform/TestSupport.h"
#include "tests/services/LoopbackClients.h"
#include "utility/ArgumentError.h"
#include "utility/Dispatcher.h"

namespace {

using services::test::HttpAnswer;
using services::test::HttpGet;
using services::test::LoopbackSocket;
using services::test::WebSocketClient;

constexpr float kFrame = 0.02f;
// With waits of up to 5 ms per frame this allows about 10 seconds of waiting, plus the time the
// steps take.
constexpr int kMaxFrames = 2000;

bool Logged(const engine::test::LogCapture& log, const std::string& text) {
    const auto& messages = log.messages();
    return std::any_of(messages.begin(), messages.end(), [&](const engine::LogMessage& m) { return m.text == text; });
}

// Steps frames (handlers answer on the main thread) until `answer` is ready, bounded.
template <class T>
T StepUntilReady(engine::World& world, std::future<T>& answer) {
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        // The short wait gives the client's thread time to move on between frames; without it the
        // frames could be used up before the request arrives.
        if (answer.wait_for(std::chrono::milliseconds(5)) == std::future_status::ready) break;
        world.Step(kFrame);
    }
    // Also rethrows here whatever the client's thread threw.
    return answer.get();
}

// Expected frames are built with ToJson; the replay test also spells one record out by hand, which
// pins the format itself.
std::string Json(int id, int type, const std::string& message) {
    return Tolvane::LogMessage{id, type, message, ""}.ToJson();
}

struct DebugServersWorld : ::testing::Test {
    // The flag is static and outlives each test's world. Clearing it before and after lets a
    // test's first component start as the first one, whichever test ran earlier.
    DebugServersWorld() { DebugServers::s_initialized = false; }
    ~DebugServersWorld() override { DebugServers::s_initialized = false; }

    DebugServers* AddServers(bool http, bool log) {
        auto* servers = engine::GameObject::Create("DebugServers")->AddComponent<DebugServers>();
        // Set between adding the component and the first Step, because the servers start during
        // that step and read these values then.
        servers->_httpServerEnabled = http;
        servers->_httpServerPort = 0;
        servers->_logServerEnabled = log;
        servers->_logServerPort = 0;
        return servers;
    }

    // Declared before the world and so destroyed after it, which keeps the capture alive while the
    // world shuts down.
    engine::test::LogCapture log;
    engine::World world;
};

TEST_F(DebugServersWorld, WithBothFlagsOffNothingStartsAndNoLaterOneStartsAnything) {
    DebugServers* first = AddServers(false, false);
    world.Step(kFrame);
    // The flag is set even though neither server was wanted, so a later component counts as a
    // second one.
    EXPECT_TRUE(DebugServers::s_initialized);
    EXPECT_EQ(first->httpServer(), nullptr);
    EXPECT_EQ(first->logServer(), nullptr);
    EXPECT_FALSE(Logged(log, "Http Server started"));
    EXPECT_FALSE(Logged(log, "Log Server started"));
}

TEST_F(DebugServersWorld, ASecondComponentRemovesItselfAndTheFirstOnesServersKeepRunning) {
    DebugServers* first = AddServers(true, true);
    world.Step(kFrame);
    ASSERT_NE(first->httpServer(), nullptr);
    ASSERT_NE(first->logServer(), nullptr);
    EXPECT_TRUE(first->gameObject().IsPersistent());
    // Remembered before the second component appears, so the viewer below connects to the port of
    // the first server.
    const int logPort = first->logServer()->Port();

    // A Ref turns false once its object is destroyed, which a raw pointer could not show. Two
    // frames leave room for the component to start and for its removal to take effect.
    engine::Ref<DebugServers> second = AddServers(true, true);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_FALSE(second);
    EXPECT_EQ(DebugServers::s_instance.get(), first);

    WebSocketClient viewer(logPort);
    EXPECT_TRUE(viewer.Open("/log"));
    EXPECT_TRUE(Logged(log, "Http Server started"));
    EXPECT_TRUE(Logged(log, "Log Server started"));
}

TEST_F(DebugServersWorld, TheServersStopWhenTheComponentIsDestroyed) {
    DebugServers* first = AddServers(true, true);
    world.Step(kFrame);
    // Destroys the whole object rather than the component; the stop lines are looked for after the
    // next frame.
    engine::Destroy(&first->gameObject());
    world.Step(kFrame);
    EXPECT_TRUE(Logged(log, "Http Server stopped"));
    EXPECT_TRUE(Logged(log, "Log Server stopped"));
}

// The capture comes first so that it outlives the server and still hears what the server logs on
// its way down.
struct LogServerTest : ::testing::Test {
    engine::test::LogCapture log;
    Tolvane::LogServer server{"ws://127.0.0.1:0"};
};

TEST_F(LogServerTest, ANewViewerGetsTheLast1024MessagesInOrderThenTheLiveOnes) {
    server.Start();
    // Six more than the history holds: messages 1 to 6 are pushed out, and the replay starts at
    // 1030 - 1024 + 1 = 7.
    for (int i = 1; i <= 1030; ++i) engine::Log::Info("message " + std::to_string(i));
    WebSocketClient viewer(server.Port());
    ASSERT_TRUE(viewer.Open("/log"));
    for (int id = 7; id <= 1030; ++id) {
        const auto frame = viewer.Next();
        ASSERT_TRUE(frame) << "replay ended before " << id;
        // Fatal, so that one missing frame does not turn into a failure for every frame after it.
        // Type 3 is what Info carries; the warning below carries 2.
        ASSERT_EQ(*frame, Json(id, 3, "message " + std::to_string(id)));
    }
    engine::Log::Warning("a \"quoted\"\nline");
    // The live message continues the numbering at 1031. In the raw string the backslashes are
    // literal, so the quote and the line break must arrive escaped.
    EXPECT_EQ(viewer.Next(), R"({"Id":1031,"Type":2,"Message":"a \"quoted\"\nline","StackTrace":""})");
    EXPECT_EQ(server.History().Count(), 1024);
}

TEST_F(LogServerTest, ItsOwnStartLineIsNotCapturedAndStopUnsubscribes) {
    server.Start();
    EXPECT_TRUE(Logged(log, "Log Server started"));
    // The start line reached the log but not the history, so the server begins to listen only
    // after logging it.
    EXPECT_EQ(server.History().Count(), 0);
    server.Stop();
    engine::Log::Info("after the stop");
    EXPECT_EQ(server.History().Count(), 0);
    EXPECT_TRUE(Logged(log, "Log Server stopped"));
}

// The fault this guards: registering and copying the history apart lets a message logged in
// between reach the viewer twice or not at all.
TEST_F(LogServerTest, AViewerJoiningWhileTheGameLogsSeesEveryNumberOnce) {
    server.Start();
    // Gives the history some content before the viewer joins, so that replayed and live messages
    // have to meet without a seam.
    for (int i = 0; i < 50; ++i) engine::Log::Info("before");
    // Touched by the viewer's thread alone until the join; the sending loop follows progress
    // through the atomic counter instead.
    std::vector<int> ids;
    std::atomic<int> received{0};
    std::atomic<bool> done{false};
    std::thread viewerThread([&] {
        WebSocketClient viewer(server.Port());
        if (viewer.Open("/log")) {
            while (ids.size() < 1500) {
                const auto frame = viewer.Next();
                if (!frame) break;
                // The text {"Id": is six characters long, so the number starts at offset 6, and
                // stoi stops at the comma behind it.
                ids.push_back(std::stoi(frame->substr(6)));
                received = static_cast<int>(ids.size());
            }
        }
        // Set on every way out, also when the handshake fails or the stream ends early, so that
        // the sending loop stops.
        done = true;
    });
    // The game logs on while the viewer joins, but never so far ahead that a slow machine's
    // viewer would be dropped for lagging: that drop is another test's matter.
    for (int sent = 0; sent < 200000 && !done;) {
        // Before anything has been received the loop pauses at 3001 messages sent, and it goes on
        // once the viewer has counted its replayed frames.
        if (sent - received.load() > 3000) {
            std::this_thread::yield();
            continue;
        }
        engine::Log::Info("while joining");
        ++sent;
    }
    // Must come before ids is read: the join is what makes the other thread's writes visible here.
    viewerThread.join();
    ASSERT_EQ(ids.size(), 1500u);
    // The first number depends on when the viewer joined, so only the steps are checked. A step of
    // 0 would be a repeat and a step of 2 a loss.
    for (std::size_t i = 1; i < ids.size(); ++i) ASSERT_EQ(ids[i], ids[i - 1] + 1) << "at " << i;
}

TEST_F(LogServerTest, APageFromAnotherOriginIsRefusedAndTheDebugPageIsLetIn) {
    // Set before the start, so the list is in force for the first handshake.
    server.AllowOrigins({"http://127.0.0.1:8080"});
    server.Start();
    WebSocketClient stranger(server.Port());
    EXPECT_FALSE(stranger.Open("/log", "http://elsewhere.example"));
    WebSocketClient page(server.Port());
    EXPECT_TRUE(page.Open("/log", "http://127.0.0.1:8080"));
    WebSocketClient tool(server.Port());
    // Sends no origin, as a tool outside a browser would, and is let in although it is not on the
    // list.
    EXPECT_TRUE(tool.Open("/log"));
}

TEST_F(LogServerTest, AnAddressWithoutHostFailsToStart) {
    // A server of its own; the fixture's is never started, so a start line in the log could only
    // come from this one.
    Tolvane::LogServer noHost("ws://:9090");
    EXPECT_THROW(noHost.Start(), engine::WebSocketError);
    EXPECT_FALSE(Logged(log, "Log Server started"));
}

TEST(WebSocketServer, AStalledClientIsDroppedWithoutHoldingUpTheSenderOrTheOthers) {
    engine::WebSocketServerOptions options;
    // A small queue, so that the stalled client reaches the limit after few frames.
    options.sendQueueLimit = 16;
    engine::WebSocketServer server("ws://127.0.0.1:0", options);
    server.AddWebSocketService("/log", [] { return std::make_unique<engine::WebSocketBehavior>(); });
    server.Start();
    WebSocketClient stalled(server.Port());
    ASSERT_TRUE(stalled.Open("/log"));
    WebSocketClient reader(server.Port());
    ASSERT_TRUE(reader.Open("/log"));
    // The server joins a client on its own thread once the handshake is answered: wait for both.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.ClientCount() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_EQ(server.ClientCount(), 2u);

    // At 256 KiB a frame, the socket buffers of a client that does not read fill quickly. The text
    // is held by a shared pointer, so each broadcast passes the same string.
    const auto frame = std::make_shared<const std::string>(std::string(256 * 1024, 'x'));
    std::mutex mutex;
    std::condition_variable progressed;
    int read = 0;
    // Runs until Next returns nothing, which here happens when the server stops; the counter is
    // changed under the mutex that the waits below use.
    std::thread readerThread([&] {
        while (reader.Next()) {
            std::lock_guard lock(mutex);
            ++read;
            progressed.notify_all();
        }
    });
    // The reader keeps pace; the stalled client's socket fills within a few frames, then its queue.
    int sent = 0;
    bool readerKeptUp = true;
    // Each frame is confirmed by the reader before the next one goes out, so the reader's queue
    // stays short and only the stalled client can hit the limit. The loop ends when a client is
    // dropped, after 2000 frames, or when the reader falls 10 seconds behind.
    while (server.ClientCount() == 2 && sent < 2000 && readerKeptUp) {
        server.Broadcast(frame);
        ++sent;
        std::unique_lock lock(mutex);
        readerKeptUp = progressed.wait_for(lock, std::chrono::seconds(10), [&] { return read >= sent; });
    }
    EXPECT_TRUE(readerKeptUp);
    EXPECT_EQ(server.ClientCount(), 1u) << "after " << sent << " frames";
    // Three more frames after the drop show that the remaining client is still served.
    for (int i = 0; i < 3; ++i) server.Broadcast(frame);
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(progressed.wait_for(lock, std::chrono::seconds(10), [&] { return read >= sent + 3; }));
    }
    // Has to precede the join: closing the connection is what ends the reader's loop.
    server.Stop();
    readerThread.join();
}

struct HttpServerTest : ::testing::Test {
    // The body runs after the members are built, so the world already exists when the dispatcher
    // is asked for.
    HttpServerTest() { Tolvane::Ostrum::Dispatcher::Instance(); }

    HttpAnswer Get(Tolvane::HttpServer& server, const std::string& target, const std::string& headers = "") {
        // A direct call would block the thread that has to step the world, and the handler would
        // never get to answer. The captured references stay valid because this method returns only
        // after the answer is in.
        auto answer = std::async(std::launch::async, [&] { return HttpGet(server.Port(), target, headers); });
        return StepUntilReady(world, answer);
    }

    engine::test::LogCapture log;
    engine::World world;
};

class RecordingHandler : public Tolvane::HttpRequestHandler {
public:
    void HandleRequest(std::shared_ptr<engine::HttpListenerContext> context,
                       const engine::QueryStringCollection& queryString) override {
        onMainThread = std::this_thread::get_id() == mainThread;
        query = queryString;
        // The thread and the query are noted first, so a handler told to stay silent still shows
        // that it was reached. The context is then left open for the server's timeout.
        if (!answer) return;
        context->Response().OutputStream().Write("seen");
        context->Response().Close();
    }

    // Taken where the handler is constructed, so it has to be created on the test's own thread.
    std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = false;
    bool answer = true;
    engine::QueryStringCollection query;
};

TEST_F(HttpServerTest, TheLogPageIsServedWithTheAddressAndPortFilledEvenWithAQueryString) {
    // The second argument is the log server's port, which the page needs for its WebSocket
    // address; no log server runs in this test.
    Tolvane::HttpServer server(0, 9191);
    server.Start();
    const HttpAnswer page = Get(server, "/log?viewer=1");
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.headers.find("Content-Type: text/html"), std::string::npos);
    EXPECT_NE(page.body.find(":9191/log"), std::string::npos);
    // No opening braces left over means that no placeholder was missed.
    EXPECT_EQ(page.body.find("{{"), std::string::npos);
    EXPECT_NE(page.body.find("<html"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the body begins with the mark.
    EXPECT_EQ(page.body.rfind("\xEF\xBB\xBF", 0), std::string::npos) << "no byte-order mark";
}

TEST_F(HttpServerTest, HandlersRunOnTheMainThreadWithTheDecodedQueryAndOtherPathsGetAnEmptyAnswer) {
    Tolvane::HttpServer server(0);
    auto handler = std::make_shared<RecordingHandler>();
    server.AddHandler("echo", handler);
    // A name can be taken only once, and "log" is refused although the test never added it,
    // because the server serves that path itself.
    EXPECT_THROW(server.AddHandler("echo", handler), Tolvane::Ostrum::ArgumentError);
    EXPECT_THROW(server.AddHandler("log", handler), Tolvane::Ostrum::ArgumentError);
    server.Start();

    const HttpAnswer echo = Get(server, "/echo?name=snow%20ball&n=2");
    EXPECT_EQ(echo.body, "seen");
    EXPECT_TRUE(handler->onMainThread);
    EXPECT_EQ(handler->query, (engine::QueryStringCollection{{"name", "snow ball"}, {"n", "2"}}));

    // "/log/more" and "/echoes" begin like known paths, so their empty bodies show that the whole
    // path has to match. An unknown path answers 200, not 404.
    for (const std::string target : {"/", "/nothing", "/log/more", "/echoes"}) {
        const HttpAnswer other = Get(server, target);
        EXPECT_EQ(other.status, 200) << target;
        EXPECT_EQ(other.body, "") << target;
    }
}

TEST_F(HttpServerTest, StoppingWhileTheAcceptThreadWaitsEndsItQuietly) {
    Tolvane::HttpServer server(0);
    server.Start();
    server.Stop();
    EXPECT_TRUE(Logged(log, "Http Server started"));
    EXPECT_TRUE(Logged(log, "Http Server stopped"));
    // Ending the blocked accept must not surface as a warning or an error, so every captured line
    // has to be an ordinary one.
    EXPECT_FALSE(std::any_of(log.messages().begin(), log.messages().end(),
                             [](const engine::LogMessage& m) { return m.type != engine::LogType::Log; }));
}

TEST_F(HttpServerTest, OversizedSlowAndUnansweredRequestsAreCutAndTheServerGoesOn) {
    engine::HttpListenerLimits limits;
    // Short limits keep the test quick; the unfinished and the unanswered request below each have
    // to run into one.
    limits.readTimeoutMs = 300;
    limits.answerTimeoutMs = 300;
    Tolvane::HttpServer server(0, 9090, limits);
    auto silent = std::make_shared<RecordingHandler>();
    silent->answer = false;
    server.AddHandler("silent", silent);
    server.Start();

    const HttpAnswer huge = Get(server, "/nothing", "X-Filler: " + std::string(64 * 1024, 'a') + "\r\n");
    // The cut may show as an error status or as no status at all, read as 0; only a normal answer
    // fails.
    EXPECT_TRUE(huge.status == 0 || huge.status >= 400) << huge.status;

    LoopbackSocket idle(server.Port());
    ASSERT_TRUE(idle.connected());
    // The blank line that ends the headers is never sent, so the request stays incomplete until
    // the server gives up and ReceiveAll returns.
    idle.SendAll("GET /nothing HTTP/1.1\r\n");
    EXPECT_EQ(idle.ReceiveAll().find("HTTP/1.1 200"), std::string::npos) << "a request never finished is not served";

    // The handler returns without closing the response, so the server itself answers 503 once the
    // limit has passed. The plain request after it shows that three bad ones did not stop the
    // server.
    EXPECT_EQ(Get(server, "/silent").status, 503);
    EXPECT_EQ(Get(server, "/nothing").status, 200);
}

TEST(LogRequestHandler, FillsEveryPlaceholder) {
    // The address occurs twice, so replacing only the first match would fail.
    EXPECT_EQ(Tolvane::LogRequestHandler::FillPage("ws://{{ip}}:{{port}} {{ip}}", "10.0.0.2", 9090),
              "ws://10.0.0.2:9090 10.0.0.2");
}

}  // namespace
