/*
 * Checks reading text from the streaming assets folder and choosing an IPv4 address. The file
 * tests share a fixture that points the application at a temporary folder holding one page, reads
 * through a callback and steps the world once for the answer. The address tests use fixed lists
 * first, then the machine's own host name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "tests/engine/platform/TestSupport.h"
#include "utility/NetUtils.h"
#include "utility/StreamingAssets.h"

namespace {

using engine::HostAddresses;
using Tolvane::Ostrum::NetUtils;
using Tolvane::Ostrum::Utils::StreamingAssets;

struct DataFolder : ::testing::Test {
    engine::test::TempFolder folder;
    // Read by the member initializer, before the constructor body replaces the path, so that the
    // destructor can put the old one back for later tests.
    std::string previous = engine::Application::streamingAssetsPath();
    engine::World world;

    DataFolder() {
        engine::Application::SetStreamingAssetsPath(folder.path().string());
        std::filesystem::create_directories(folder.path() / "web");
        std::ofstream(folder.path() / "web" / "index.html") << "<html>snow</html>\n";
    }
    ~DataFolder() override { engine::Application::SetStreamingAssetsPath(previous); }

    // The optional tells a callback that never came (nullopt) from one that handed over an empty
    // text, so a lost answer cannot pass as "".
    std::optional<std::string> Read(const std::string& name) {
        std::optional<std::string> text;
        StreamingAssets::ReadText(name, [&](const std::string& t) { text = t; });
        world.Step(0.02f);
        return text;
    }
};

TEST_F(DataFolder, ReadTextHandsTheWholeFile) {
    EXPECT_EQ(StreamingAssets::PathOf("web/index.html"), folder.path().string() + "/web/index.html");
    EXPECT_EQ(Read("web/index.html"), "<html>snow</html>\n");
}

TEST_F(DataFolder, AMissingFileOrANameLeavingTheFolderGivesTheEmptyText) {
    // This file really exists and both names with ".." lead to it, so an empty text shows that the
    // name was refused, not that nothing was there.
    std::ofstream(folder.path().parent_path() / "outside.txt") << "secret";
    for (const char* name : {"web/missing.html", "../outside.txt", "web/../../outside.txt", "/etc/hostname", ""}) {
        EXPECT_EQ(Read(name), "") << name;
    }
    std::filesystem::remove(folder.path().parent_path() / "outside.txt");
}

TEST(NetUtils, TheFirstIp4AddressIsChosen) {
    using Family = HostAddresses::Family;
    EXPECT_EQ(NetUtils::FirstIp4Address({}), "");
    EXPECT_EQ(NetUtils::FirstIp4Address({{Family::IPv6, "::1"}}), "");
    EXPECT_EQ(NetUtils::FirstIp4Address({{Family::IPv6, "fe80::1"}, {Family::IPv4, "10.0.0.7"}, {Family::IPv4, "10.0.0.8"}}),
              "10.0.0.7");
}

TEST(NetUtils, TheDevicesOwnAddressIsEmptyOrDottedDecimal) {
    const std::string address = NetUtils::GetLocalIp4Address();
    if (address.empty()) GTEST_SKIP() << "this machine's host name has no IPv4 address";
    EXPECT_TRUE(std::all_of(address.begin(), address.end(), [](char c) { return c == '.' || std::isdigit(c); }));
    EXPECT_EQ(std::count(address.begin(), address.end(), '.'), 3);
    EXPECT_FALSE(HostAddresses::Resolve("localhost").empty());
}

}  // namespace
