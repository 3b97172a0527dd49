/*
 * Serves the game's log to a real headless Chromium and checks that the page shows the messages as
 * text, with any markup in them escaped. The log server starts first because the HTTP server needs
 * its port, and the page's origin is allowed last because it contains the HTTP server's port. The
 * browser then runs on a second thread while the test thread keeps stepping the world.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "services/HttpServer.h"
#include "services/LogServer.h"
#include "tests/engine/platform/TestSupport.h"
#include "utility/Dispatcher.h"
#include "utility/NetUtils.h"

namespace {

constexpr float kFrame = 0.02f;
// Each frame waits up to 5 ms for the browser, so 6000 frames give one attempt about 30 seconds
// plus the time spent in the steps.
constexpr int kMaxFrames = 6000;
constexpr int kMaxAttempts = 5;
constexpr const char* kPlainMessage = "snowball thrown by the game";
// A dumped page writes the angle brackets of a text node as entities but leaves its quotes alone,
// so this is how the warning reads when it was inserted as text.
constexpr const char* kEscapedMarkup = "&lt;b id=\"injected\"&gt;not bold&lt;/b&gt;";

bool ShowsBoth(const std::string& dom) {
    return dom.find(kPlainMessage) != std::string::npos && dom.find(kEscapedMarkup) != std::string::npos;
}

std::string Chromium() {
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
        if (access(path, X_OK) == 0) return path;
    }
    return {};
}

// The page after its scripts ran, as headless Chromium leaves it; a fresh profile each time.
std::string DumpDom(const std::string& chromium, const std::string& url, const std::filesystem::path& profile) {
    std::string command = "timeout 60 " + chromium +
                          " --headless --disable-gpu --no-first-run --disable-background-networking"
                          " --disable-component-update --disable-sync --virtual-time-budget=10000"
                          " --user-data-dir=" + profile.string();
    // Chromium refuses to start as root while its sandbox is on, which is the usual case in a
    // container.
    if (geteuid() == 0) command += " --no-sandbox";
    command += " --dump-dom '" + url + "' 2>/dev/null";
    std::string dom;
    // If the command cannot be started the result stays empty, which the caller treats as an
    // attempt that did not show both messages.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) dom.append(buffer.data(), n);
        pclose(pipe);
    }
    return dom;
}

TEST(LogViewerInABrowser, ShowsTheGamesLogAndMarkupAsText) {
    const std::string chromium = Chromium();
    if (chromium.empty()) GTEST_SKIP() << "chromium is not installed (apt-get install chromium); the viewer page is not tried in a browser";
    const std::string ip = Tolvane::Ostrum::NetUtils::GetLocalIp4Address();
    if (ip.empty()) GTEST_SKIP() << "this machine's host name has no IPv4 address for the page to connect to";

    engine::test::LogCapture log;
    engine::World world;
    Tolvane::Ostrum::Dispatcher::Instance();
    Tolvane::LogServer logServer("ws://" + ip + ":0");
    logServer.Start();
    Tolvane::HttpServer httpServer(0, logServer.Port());
    httpServer.Start();
    const std::string page = "http://" + ip + ":" + std::to_string(httpServer.Port());
    logServer.AllowOrigins({page});

    engine::Log::Info(kPlainMessage);
    engine::Log::Warning("<b id=\"injected\">not bold</b>");

    // The browser dumps the page when its virtual time runs out, which can come before the whole
    // replay has arrived on a loaded machine; a page that shows everything once is what counts.
    std::string text;
    for (int attempt = 0; attempt < kMaxAttempts && !ShowsBoth(text); ++attempt) {
        // Declared before the future, so the profile folder is destroyed after it and outlasts the
        // browser that uses it.
        engine::test::TempFolder profile;
        auto dom = std::async(std::launch::async, DumpDom, chromium, page + "/log", profile.path());
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            if (dom.wait_for(std::chrono::milliseconds(5)) == std::future_status::ready) break;
            world.Step(kFrame);
        }
        // If the frames ran out first, this blocks without stepping the world until the command's
        // own 60 second timeout ends the browser.
        text = dom.get();
    }
    EXPECT_NE(text.find(kPlainMessage), std::string::npos) << text;
    EXPECT_NE(text.find(kEscapedMarkup), std::string::npos) << text;
    EXPECT_EQ(text.find("<b id=\"injected\">"), std::string::npos) << "a message became markup";
}

}  // namespace
