/*
 * Checks what the engine learns from the machine it runs on: the locale, from environment
 * variables or an override, and an IPv4 address of the host. The bridge tests ask for the same
 * locale through class and method names given as text. Environment and override are shared by the
 * whole process, so a test that changes them has to put them back.
 */
#include "engine/sdk/system/HostAddress.h"
#include "engine/sdk/system/SystemBridge.h"
#include "engine/sdk/system/SystemLocale.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace engine::sdk {
namespace {

// One row of the table, with the variables in the order they are consulted.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LocaleCase; without it a failing row would print as raw bytes.
void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << "LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages << " LANG=" << c.lang;
}

class SystemLocaleTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLocaleTest, ReadsTheFirstSetVariableInThePhoneForm) {
    const auto& c = GetParam();
    EXPECT_EQ(SystemLocale::FromValues(c.lcAll, c.lcMessages, c.lang), c.expected);
}

// The encoding after "." and the modifier after "@" are cut: ca_ES.UTF-8@valencia gives ca_ES. The
// first set variable decides alone: POSIX in LC_ALL gives en_US although LANG holds de_DE. Text
// with other characters, such as "-" or "/", also gives en_US, while _DE passes, so the shape of
// the name is not checked further.
INSTANTIATE_TEST_SUITE_P(Table, SystemLocaleTest,
                         testing::Values(LocaleCase{"", "", "de_DE.UTF-8", "de_DE"},
                                         LocaleCase{"fr_FR", "", "de_DE", "fr_FR"},
                                         LocaleCase{"", "es_ES.utf8", "de_DE", "es_ES"},
                                         LocaleCase{"", "", "de_DE@euro", "de_DE"},
                                         LocaleCase{"", "", "ca_ES.UTF-8@valencia", "ca_ES"},
                                         LocaleCase{"", "", "pt", "pt"},
                                         LocaleCase{"", "", "C", "en_US"},
                                         LocaleCase{"", "", "C.UTF-8", "en_US"},
                                         LocaleCase{"POSIX", "", "de_DE", "en_US"},
                                         LocaleCase{"", "", "", "en_US"},
                                         LocaleCase{"", "", "../../etc", "en_US"},
                                         LocaleCase{"", "", "de-DE", "en_US"},
                                         LocaleCase{"", "", "de_DE/x", "en_US"},
                                         LocaleCase{"", "", "_DE", "_DE"}));

// Sets an environment variable for one test and restores it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        // Copied into a string, because the pointer from getenv may not survive the setenv that
        // follows.
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value, 1);
    }
    ~ScopedVariable() {
        // A variable that was unset is removed again, since unset and empty are different states
        // to getenv.
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    // Just the pointer is kept, so the name must outlive this object; string literals do.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(SystemBridgeTest, TheLocaleComesThroughTheBridgeCallShape) {
    // LC_ALL ranks above LC_MESSAGES, so a value set on the machine running the test would
    // otherwise decide the result.
    const ScopedVariable all("LC_ALL", "");
    const ScopedVariable messages("LC_MESSAGES", "it_IT.UTF-8");
    const SystemObject locale = SystemClass(SystemClass::LocaleClass).CallStatic("getDefault");
    ASSERT_FALSE(locale.IsNull());
    EXPECT_EQ(locale.Call("toString"), "it_IT");
}

TEST(SystemBridgeTest, TheDeviceSettingOverridesTheEnvironmentUntilCleared) {
    const ScopedVariable all("LC_ALL", "it_IT.UTF-8");
    SystemLocale::SetOverride("de_DE.UTF-8");
    EXPECT_EQ(SystemLocale::Current(), "de_DE");
    SystemLocale::SetOverride("../fr");
    // A malformed override does not fall through to the it_IT of the environment.
    EXPECT_EQ(SystemLocale::Current(), "en_US") << "the setting is read as the environment would be";
    // Also leaves no override behind for later tests; ScopedVariable restores the environment
    // alone.
    SystemLocale::SetOverride("");
    EXPECT_EQ(SystemLocale::Current(), "it_IT");
}

TEST(SystemBridgeTest, UnknownClassesAndMethodsGiveEmptyAnswers) {
    // An unknown class yields a null object, and a call on a null object, as in the last check,
    // yields an empty text.
    EXPECT_TRUE(SystemClass("no.such.Class").CallStatic("getDefault").IsNull());
    EXPECT_EQ(SystemClass(SystemClass::LocaleClass).CallStatic("getDefault").Call("getCountry"), "");
    EXPECT_EQ(SystemObject().Call("toString"), "");
}

TEST(HostAddressTest, PrefersTheFirstAddressThatIsNotLoopback) {
    EXPECT_EQ(HostAddress::Prefer({"127.0.1.1", "192.168.1.20", "10.0.0.5"}), "192.168.1.20");
    EXPECT_EQ(HostAddress::Prefer({"127.0.1.1", "127.0.0.1"}), "127.0.1.1");
    EXPECT_EQ(HostAddress::Prefer({}), "");
}

TEST(HostAddressTest, TheHostNameResolvesToADottedQuadOrNothing) {
    // The result depends on the machine, so just its shape is checked, and an empty answer is
    // accepted.
    EXPECT_THAT(HostAddress::FirstIpv4(), testing::MatchesRegex("(|[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+)"));
}

}  // namespace
}  // namespace engine::sdk
