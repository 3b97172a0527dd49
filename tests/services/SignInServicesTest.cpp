/*
 * Covers how each platform service signs in, when it reports that it is initialised, and what user
 * can be seen at that moment. A Reports object subscribes before Start and records every report,
 * while ServicesWorld supplies scripted back ends whose answers arrive only in Settle. That split
 * lets the tests tell a report made inside Start from one made by an answer. The user's numeric id
 * and the stored device id are tested at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/math/StableHash.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/NameGenerator.h"
#include "services/NullPlatformService.h"
#include "services/OculusPlatformServiceService.h"
#include "services/PlayfabPlatformService.h"
#include "services/PlayfabUser.h"
#include "tests/services/ServicesWorld.h"
#include "utility/DeviceId.h"

namespace {

using services::test::ServicesWorld;

// Matches a complete line, not a part of one.
bool Logged(const ServicesWorld& env, const std::string& line) {
    const auto lines = env.Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Counts the service's reports and notes the user each one saw.
struct Reports {
    // The handler keeps references to this object and to the service, so subscribe before Start
    // and let no report be raised once this object is gone. The user is read during the report,
    // because a service may report before it has one; "(none)" then stands for the null user.
    explicit Reports(Tolvane::IPlatformService& service) {
        service.Initialized().Subscribe(this, [this, &service](const void* sender, const engine::EmptyEventArgs&) {
            senders.push_back(sender);
            const Tolvane::IUser* user = service.CurrentUser();
            users.push_back(user ? user->PlayerId() : "(none)");
        });
    }
    std::vector<const void*> senders;
    std::vector<std::string> users;
};

TEST(PlayfabPlatformService, SignsInOnceWithTheDeviceIdAndNamesThePlayerFromTheBackendId) {
    ServicesWorld env;
    std::string firstPlayer;
    // The second pass uses a new service on a restarted world with the same data folder, so only
    // stored data can lead it back to the first account.
    for (int run = 0; run < 2; ++run) {
        PlayfabPlatformService service(env.backend());
        Reports reports(service);
        service.Start();
        EXPECT_TRUE(reports.users.empty()) << "never inside Start";
        env.Settle();
        ASSERT_EQ(reports.users.size(), 1u);
        EXPECT_EQ(reports.senders[0], &service);
        const Tolvane::IUser* user = service.CurrentUser();
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->Name(), NameGenerator::GetDevicePlayerName(user->PlayerId()));
        EXPECT_TRUE(Logged(env, "Success"));
        EXPECT_TRUE(Logged(env, "Current User: " + user->Name()));
        if (run == 0) firstPlayer = user->PlayerId();
        EXPECT_EQ(user->PlayerId(), firstPlayer) << "the same installation reaches the same account";
        env.env.Restart();
    }
    const std::string deviceId = engine::PlayerPrefs::GetString(DeviceId::Key);
    // The log capture outlives the restarts, so this searches the lines of both runs for the
    // device id.
    for (const std::string& line : env.Lines()) EXPECT_EQ(line.find(deviceId), std::string::npos) << line;
}

TEST(PlayfabPlatformService, AFailedSignInReportsOnceWithoutAUser) {
    ServicesWorld env;
    // The refusal has to be scripted before Start sends the request.
    env.backend().script().Refuse("LoginWithAndroidDeviceID", "backend down");
    PlayfabPlatformService service(env.backend());
    Reports reports(service);
    service.Start();
    env.Settle();
    EXPECT_EQ(reports.users, std::vector<std::string>{"(none)"});
    EXPECT_EQ(service.CurrentUser(), nullptr);
    EXPECT_TRUE(Logged(env, "Fail"));
    EXPECT_FALSE(Logged(env, "backend down")) << "the error's details are not logged";
}

TEST(PlayfabPlatformService, AnAnswerAfterTheServiceIsGoneIsDropped) {
    ServicesWorld env;
    auto service = std::make_unique<PlayfabPlatformService>(env.backend());
    service->Start();
    // Destroyed with the request still under way, so Settle delivers the answer when there is no
    // service left to take it.
    service.reset();
    env.Settle();
    EXPECT_FALSE(Logged(env, "Success"));
}

TEST(PlayfabUser, IdIsTheSignExtendedHashOfThePlayerId) {
    // Counts the negative hashes so that the bounds at the end prove both branches below ran: at
    // least one id of the eight must hash negative and at least one must not.
    int negative = 0;
    for (const char* id : {"", "7D3A2B1C9E8F0A11", "0000000000000001", "FFFFFFFFFFFFFFFF", "A", "B", "C", "D"}) {
        const PlayfabUser user(id, "x");
        const auto hash = static_cast<std::int32_t>(engine::StableHash32(id));
        if (hash < 0) {
            ++negative;
            // Widening a negative 32-bit value to 64 bits fills the upper half with ones: a hash
            // of -2 becomes 0xFFFFFFFFFFFFFFFE. A hash that is not negative keeps a zero upper
            // half and stays below 2^31.
            EXPECT_EQ(user.ID() >> 32, 0xFFFFFFFFu) << id;
        } else {
            EXPECT_LT(user.ID(), 1ull << 31) << id;
        }
        EXPECT_EQ(static_cast<std::uint32_t>(user.ID()), static_cast<std::uint32_t>(hash)) << id;
        EXPECT_EQ(user.ID(), PlayfabUser(id, "another name").ID());
    }
    EXPECT_GT(negative, 0);
    EXPECT_LT(negative, 8);
}

// This service answers synchronously, so the report is there as soon as Start returns and no world
// or Settle is needed.
TEST(NullPlatformService, ReportsItsPlaceholderUserInsideStart) {
    Tolvane::NullPlatformService service;
    Reports reports(service);
    service.Start();
    EXPECT_EQ(reports.users, std::vector<std::string>{"12311"});
    EXPECT_EQ(service.CurrentUser()->ID(), 666u);
}

TEST(OculusPlatformServiceService, ReportsBeforeTheUserIsKnown) {
    for (const bool fail : {false, true}) {
        ServicesWorld env;
        if (fail) env.headset().script().Refuse("GetLoggedInUser", "no user");
        Tolvane::OculusPlatformServiceService service(env.headset());
        Reports reports(service);
        service.Start();
        EXPECT_EQ(reports.users, std::vector<std::string>{"(none)"});
        env.Settle();
        // The user's arrival raises no second report, so a listener that found no user has to ask
        // CurrentUser again later.
        EXPECT_EQ(reports.users.size(), 1u) << "reported once only";
        if (fail) {
            EXPECT_EQ(service.CurrentUser(), nullptr);
            EXPECT_TRUE(Logged(env, "Failed to get logged in user."));
            continue;
        }
        const Tolvane::IUser* user = service.CurrentUser();
        ASSERT_NE(user, nullptr);
        EXPECT_FALSE(user->Name().empty());
        EXPECT_EQ(user->Name(), user->PlayerId());
        EXPECT_TRUE(Logged(env, "OculusID " + user->Name()));
        EXPECT_TRUE(Logged(env, "ID " + std::to_string(user->ID())));
    }
}

TEST(DeviceId, IsAVersionFourGuidKeptAcrossRestarts) {
    ServicesWorld env;
    const std::string id = DeviceId::Id();
    // 32 hexadecimal digits and four hyphens make 36 characters.
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t i = 0; i < id.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(id[i], '-') << id;
        } else {
            EXPECT_NE(std::string("0123456789abcdef").find(id[i]), std::string::npos) << id;
        }
    }
    // Position 14 opens the third group and holds the version. Position 19 opens the fourth, whose
    // top two bits are binary 10, leaving only 8, 9, a or b.
    EXPECT_EQ(id[14], '4') << id;
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    EXPECT_EQ(DeviceId::Id(), id);
    // Reloading makes the next call depend on what was stored, not on values held in memory.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(DeviceId::Id(), id) << "saved when it was made";
    EXPECT_NE(DeviceId::NewGuid(), DeviceId::NewGuid());

    engine::PlayerPrefs::SetString(DeviceId::Key, "");
    const std::string replaced = DeviceId::Id();
    EXPECT_EQ(replaced.size(), 36u);
    EXPECT_NE(replaced, id);
    // Clear removes the key altogether, and the next request makes a new id instead of bringing
    // back the last one.
    DeviceId::Clear();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(DeviceId::Key));
    EXPECT_NE(DeviceId::Id(), replaced);
    for (const std::string& line : env.Lines()) EXPECT_EQ(line.find(id), std::string::npos) << line;
}

}  // namespace
