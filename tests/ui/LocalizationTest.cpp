/*
 * Builds small language files byte by byte and checks how they are read, chosen by locale and
 * looked up, then holds the files the build made against their authored text sources. The parser
 * cases hand bytes straight to LanguageFile::Read. The load cases write files into a temporary
 * folder, point the application's resources there, override the locale and reload, so they work on
 * the process-wide localization table and must put it back. The last group parses every authored
 * source and compares it with its built file and with the other languages.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"
#include "engine/sdk/system/SystemLocale.h"
#include "tests/game/HubFixture.h"
#include "tests/support/TestNames.h"
#include "tools/localization/LanguageSource.h"
#include "ui/LanguageFile.h"
#include "ui/Localization.h"
#include "ui/LocalizeText.h"

namespace {

namespace fs = std::filesystem;

// Writes the four bytes of the entry count, lowest byte first: 2 becomes 02 00 00 00 and -3
// becomes FD FF FF FF. The cast to unsigned makes the shifts of a negative value plain bit moves.
std::string Int32(std::int32_t value) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    return out;
}

// A string with a one-byte length prefix.
std::string Short(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

// One input for the reader. The table is what must have been stored even when ok is false, because
// pairs read before a fault stay.
struct ParseCase {
    const char* name;
    std::string bytes;
    bool ok;
    LanguageFile::Table table;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of its raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class LanguageFileTest : public testing::TestWithParam<ParseCase> {};

TEST_P(LanguageFileTest, ReadsWhatTheFileHoldsAndStopsAtTheFirstFault) {
    // The table starts empty, so the second check also catches a pair stored from the faulty part
    // of a file. Both checks are EXPECT, so a wrong result still shows what the table held.
    LanguageFile::Table table;
    EXPECT_EQ(LanguageFile::Read(GetParam().bytes, table), GetParam().ok);
    EXPECT_EQ(table, GetParam().table);
}

// Long enough to need a two-byte length, since one prefix byte carries seven bits, up to 127. 200
// is 1 * 128 + 72, so the low group 0x48 with the continuation bit gives C8, followed by 01.
// Short() can't write this prefix.
const std::string k200(200, 'x');

// Lengths hold seven bits a byte, low group first, and a set top bit says that another byte
// follows. So 83 80 80 80 00 is 3, and the 70 in a fifth byte lies above bit 31 and is dropped,
// leaving 2. FF FF FF FF 0F gives 0xFFFFFFFF, which is -1, and a last byte of 07 gives 2147483647,
// far past the three bytes left. A sixth byte is a fault. Literals with a zero byte inside pass
// their size, because a C string would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageFileTest,
    testing::Values(
        ParseCase{"CountZero", Int32(0) + "ignored", true, {}},
        ParseCase{"NegativeCount", Int32(-3) + Short("a") + Short("b"), true, {}},
        ParseCase{"ShorterThanTheCount", std::string("\x01\x00", 2), false, {}},
        ParseCase{"TwoEntries", Int32(2) + Short("a") + Short("A") + Short("b") + Short("") + "tail", true,
                  {{"a", "A"}, {"b", ""}}},
        ParseCase{"CountAboveTheEntries", Int32(3) + Short("a") + Short("A") + Short("b") + Short("B"), false,
                  {{"a", "A"}, {"b", "B"}}},
        ParseCase{"DuplicateKeyKeepsTheFirst", Int32(2) + Short("a") + Short("1") + Short("a") + Short("2"), false,
                  {{"a", "1"}}},
        ParseCase{"TwoHundredBytesTakeAPrefixC801", Int32(1) + Short("k") + "\xC8\x01" + k200, true, {{"k", k200}}},
        ParseCase{"FiveBytePrefixOfASmallLength", Int32(1) + Short("k") + std::string("\x83\x80\x80\x80\x00", 5) + "abc",
                  true, {{"k", "abc"}}},
        ParseCase{"FifthByteAddsOnlyItsLowBits", Int32(1) + Short("k") + std::string("\x82\x80\x80\x80\x70", 5) + "ab",
                  true, {{"k", "ab"}}},
        ParseCase{"SixBytePrefix", Int32(1) + Short("k") + std::string("\x81\x80\x80\x80\x80\x00", 6) + "a", false, {}},
        ParseCase{"NegativeLength", Int32(1) + Short("k") + std::string("\xFF\xFF\xFF\xFF\x0F", 5) + "abc", false, {}},
        ParseCase{"LengthBeyondTheBytesLeft", Int32(1) + Short("k") + std::string("\xFF\xFF\xFF\xFF\x07", 5) + "abc",
                  false, {}},
        ParseCase{"HugeCountOnATinyFile", Int32(0x7FFFFFFF) + Short("a") + Short("A"), false, {{"a", "A"}}},
        ParseCase{"EndsInsideAPrefix", Int32(1) + Short("k") + "\x80", false, {}}),
    test_support::CaseName());

// Language files in a folder of this test process, the device's language set, and the table
// loaded again from them; the build's own files and the environment's language come back after.
class LocalizationLoadTest : public testing::Test {
protected:
    // The old path is taken in the initializer list, before SetResourcesPath replaces it. The
    // process number in the folder's name keeps test processes that run side by side out of each
    // other's files.
    LocalizationLoadTest()
        : m_previous(engine::Application::resourcesPath()),
          m_folder(fs::temp_directory_path() / ("snowfight-localization-" + std::to_string(::getpid()))) {
        // Process numbers are reused, and a run that was cut short leaves its folder behind. An
        // old language file in it would be found by tests that count on its absence.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "Localization");
        engine::Application::SetResourcesPath(m_folder.string());
    }
    // The path and the locale must be back before Reload, which loads from them; the other way
    // round, the table would keep this test's texts for the tests that follow. The folder goes
    // last, when nothing loads from it.
    ~LocalizationLoadTest() override {
        engine::Application::SetResourcesPath(m_previous);
        engine::sdk::SystemLocale::SetOverride("");
        Localization::Reload();
        fs::remove_all(m_folder);
    }

    // Binary mode keeps a 0A byte in a count or length from being rewritten on platforms that
    // translate line ends. The stream is a temporary, so it is flushed and closed at the end of
    // the statement and the file is whole before LoadWith reads it.
    void File(const std::string& code, const std::string& bytes) const {
        std::ofstream(m_folder / "Localization" / code, std::ios::binary) << bytes;
    }
    // Loads the table for a locale and returns the warnings logged on the way. The collector has
    // to exist before Reload to catch them, and the override has to be set before Reload to have
    // an effect.
    std::vector<std::string> LoadWith(const std::string& locale) const {
        hubtest::LogLines warnings(engine::LogType::Warning);
        engine::sdk::SystemLocale::SetOverride(locale);
        Localization::Reload();
        return warnings.lines;
    }

private:
    std::string m_previous;
    fs::path m_folder;
};

const std::string kMissingDe = "Can'f find de data. Defaulting to English.";
const std::string kUnable = "Unable to load localization data.";

// One device locale with the text and the exact warnings it leads to. An empty warning list is
// checked too: it means that the load was silent.
struct LocaleCase {
    const char* name;
    const char* locale;
    const char* shown;  // what "hello" reads as
    std::vector<std::string> warnings;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.locale; }

// Takes the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class LocaleTableTest : public LocalizationLoadTest, public testing::WithParamInterface<LocaleCase> {};

TEST_P(LocaleTableTest, TheLanguageCodeNamesTheFileElseEnglish) {
    // All three files hold the same key with different texts, so the text that comes back tells
    // which file was loaded.
    File("en", Int32(1) + Short("hello") + Short("Hello"));
    File("de", Int32(1) + Short("hello") + Short("Hallo"));
    File("fr", Int32(1) + Short("hello") + Short("Bonjour"));
    EXPECT_EQ(LoadWith(GetParam().locale), GetParam().warnings);
    EXPECT_EQ(Localization::Get("hello"), GetParam().shown);
}

// The code is what stands before the first underscore, so de_AT.UTF-8 loads de. In _DE the
// underscore comes first and nothing is cut, which leaves a code without a file. A code that has
// no file, or isn't made of letters, gives one warning and the English text. The path text would
// reach the German file if it were joined to the folder; it reads as English with no warning,
// unlike de1, so it doesn't get as far as being a missing language.
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleTableTest,
    testing::Values(LocaleCase{"GermanGermany", "de_DE", "Hallo", {}},
                    LocaleCase{"LanguageOnly", "fr", "Bonjour", {}},
                    LocaleCase{"EncodingDropped", "de_AT.UTF-8", "Hallo", {}},
                    LocaleCase{"NoFile", "it_IT", "Hello", {"Can'f find it data. Defaulting to English."}},
                    LocaleCase{"LeadingUnderscoreUsedWhole", "_DE", "Hello", {"Can'f find _DE data. Defaulting to English."}},
                    LocaleCase{"NotAPlainCodeNamesNoFile", "de1_DE", "Hello", {"Can'f find de1 data. Defaulting to English."}},
                    LocaleCase{"PathTextReadsAsEnglish", "../Localization/de", "Hello", {}}),
    test_support::CaseName());

// Cutting and checking are separate steps: LanguageCode returns _DE unchanged, and
// IsPlainLanguageCode is what turns it down.
TEST(LanguageCodeTest, OnlyLettersNameAFile) {
    EXPECT_EQ(Localization::LanguageCode("en_US"), "en");
    EXPECT_EQ(Localization::LanguageCode("pt"), "pt");
    EXPECT_EQ(Localization::LanguageCode("_DE"), "_DE");
    EXPECT_EQ(Localization::LanguageCode("de_AT_x"), "de");
    for (const char* code : {"de", "fr", "DE"}) EXPECT_TRUE(Localization::IsPlainLanguageCode(code)) << code;
    // The code becomes part of a file path, so dots and both kinds of slash must fail, as must the
    // empty code, digits, hyphens and bytes outside ASCII.
    for (const char* code : {"", "_DE", "..", "../de", "de/x", "de-DE", "d\\e", "de1", "dÃ©"}) {
        EXPECT_FALSE(Localization::IsPlainLanguageCode(code)) << code;
    }
}

// The fixture's folder starts empty, so German is missing and then English as well. The warnings
// come in that order, and a lookup in the empty table hands back the key.
TEST_F(LocalizationLoadTest, WithoutEvenEnglishBothWarningsComeAndKeysShowThemselves) {
    EXPECT_EQ(LoadWith("de_DE"), (std::vector<std::string>{kMissingDe, kUnable}));
    EXPECT_EQ(Localization::Get("Level-Name-0"), "Level-Name-0");
}

// The count says three but two pairs follow, so the read fails at the third. The German file was
// found, so there is no warning about defaulting to English, and a and b stay usable while c reads
// as itself.
TEST_F(LocalizationLoadTest, AFaultKeepsThePairsBeforeIt) {
    File("de", Int32(3) + Short("a") + Short("A") + Short("b") + Short("B"));
    EXPECT_EQ(LoadWith("de_DE"), std::vector<std::string>{kUnable});
    EXPECT_EQ(Localization::Get("a"), "A");
    EXPECT_EQ(Localization::Get("b"), "B");
    EXPECT_EQ(Localization::Get("c"), "c");
}

// A stored empty text and a missing key are different results: the first gives an empty string,
// the second gives the key. A key that differs in case counts as missing.
TEST_F(LocalizationLoadTest, LookupsAreExactAndAnEmptyTextStaysEmpty) {
    File("en", Int32(2) + Short("Level-Key") + Short("Level") + Short("Blank-Key") + Short(""));
    EXPECT_TRUE(LoadWith("en_GB").empty());
    EXPECT_EQ(Localization::Get("Level-Key"), "Level");
    EXPECT_EQ(Localization::Get("level-key"), "level-key");
    EXPECT_EQ(Localization::Get("Blank-Key"), "");
}

TEST_F(LocalizationLoadTest, TheViewLookupReadsAsTheCopyAndAMissingKeyAsItself) {
    File("en", Int32(2) + Short("Rocket-Key") + Short("Rocket launcher!") + Short("Blank-Key") + Short(""));
    EXPECT_TRUE(LoadWith("en_GB").empty());
    // A stored text, a stored empty text, a key in the wrong case and the empty key: the ways in
    // which the two lookups could part.
    for (const char* key : {"Rocket-Key", "Blank-Key", "rocket-key", ""}) {
        EXPECT_EQ(Localization::Text(key), Localization::Get(key)) << key;
    }
    // Equal addresses from two calls show that Text points into the table and makes no new string
    // for each call.
    EXPECT_EQ(Localization::Text("Rocket-Key").data(), Localization::Text("Rocket-Key").data()) << "the kept text";
    // For a missing key the view points at the caller's own characters, so the key has to outlive
    // the view. That is why it is a named string here and not a temporary.
    const std::string missing = "No-Such-Key";
    EXPECT_EQ(Localization::Text(missing).data(), missing.data());
}

// Expected texts come from Localization::Get and not from literals, so the test holds in whatever
// language is loaded. The second label is switched off before the first step, so its component has
// had no frame in which to replace the key.
TEST(LocalizeTextTest, ALabelShowsTheTextOfItsKeyFromItsFirstFrame) {
    engine::World world;
    engine::GameObject* shown = engine::GameObject::Create("Label");
    auto* label = shown->AddComponent<engine::Text>();
    label->SetText("Play-Key");
    shown->AddComponent<LocalizeText>();
    engine::GameObject* hidden = engine::GameObject::Create("HiddenLabel");
    hidden->AddComponent<engine::Text>()->SetText("Try-Again-Key");
    hidden->AddComponent<LocalizeText>();
    hidden->SetActive(false);
    world.Step(0.02f);
    EXPECT_EQ(label->text(), Localization::Get("Play-Key"));
    EXPECT_EQ(hidden->GetComponent<engine::Text>()->text(), "Try-Again-Key") << "not before it is shown";
    // Putting the key back after the first frame shows whether the component translates again. The
    // text must stay the bare key, so code that changes a label later has to localize the text
    // itself.
    label->SetText("Play-Key");
    world.Step(0.02f);
    EXPECT_EQ(label->text(), "Play-Key") << "once only";
    hidden->SetActive(true);
    world.Step(0.02f);
    EXPECT_EQ(hidden->GetComponent<engine::Text>()->text(), Localization::Get("Try-Again-Key"));
}

// --- the authored sources and the files the build made of them ---------------------------------------

std::vector<fs::path> AuthoredSources() {
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(fs::path(engine::Application::streamingAssetsPath()) / "localization")) {
        if (entry.path().extension() == ".txt") sources.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes every run visit and compare the languages in
    // the same order.
    std::sort(sources.begin(), sources.end());
    return sources;
}

// Reads and parses one source and records a failure if either goes wrong. It uses EXPECT because
// ASSERT needs a function returning void, so after a failure the caller still gets whatever
// entries there are.
std::vector<LanguageSource::Entry> ParseSource(const fs::path& source) {
    const engine::FileContents text = engine::FileReader::Read(source);
    EXPECT_TRUE(text.ok()) << source;
    std::string error;
    const auto entries = LanguageSource::Parse(text.bytes, error);
    EXPECT_EQ(error, "") << source;
    return entries;
}

// A built file has the name of its source without the extension: de.txt is read back as
// Localization/de.
TEST(LanguageSourceTest, EveryBuiltFileReadsBackAsItsSource) {
    const std::vector<fs::path> sources = AuthoredSources();
    // Without this, a wrong folder would give an empty list and the loop would pass without
    // checking anything.
    ASSERT_GE(sources.size(), 2u) << "English and German";
    for (const fs::path& source : sources) {
        SCOPED_TRACE(source.string());
        const auto entries = ParseSource(source);
        const engine::FileContents built = engine::FileReader::ReadResource("Localization/" + source.stem().string());
        ASSERT_TRUE(built.ok()) << built.reason;
        LanguageFile::Table table;
        ASSERT_TRUE(LanguageFile::Read(built.bytes, table));
        // The parser refuses duplicate keys, so equal sizes together with every source key being
        // found leave no room for an extra pair in the built file.
        ASSERT_EQ(table.size(), entries.size());
        for (const auto& entry : entries) EXPECT_EQ(table.at(entry.key), entry.text) << entry.key;
    }
}

TEST(LanguageSourceTest, RefusesWhatWouldBreakTheFile) {
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"a = 1\nb = 2\na = 3\n", "line 3: the key \"a\" is already given"},
        {"# note\n\nno separator\n", "line 3: not a key, \" = \" and a text"},
        {" = text\n", "line 1: not a key, \" = \" and a text"},
        {"a = bad \\t escape\n", "line 1: a backslash that is not \\n or \\\\"},
        {"a = \xC3\x28\n", "line 1: not UTF-8"},
        {"a = \xE0\x80\xAF\n", "line 1: not UTF-8"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(LanguageSource::Parse(c.source, error).empty()) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
    }
    std::string error;
    // The doubled backslashes are C++ escapes, so the parser sees a backslash and an n, and turns
    // them into a line break in keys as well as texts. The line splits at the first separator,
    // which leaves the later one in the text, and the carriage return before the line end is
    // dropped.
    const auto entries = LanguageSource::Parse("Two\\nLines = first\\nsecond \\\\ = kept\r\n", error);
    ASSERT_EQ(entries.size(), 1u) << error;
    EXPECT_EQ(entries[0].key, "Two\nLines");
    EXPECT_EQ(entries[0].text, "first\nsecond \\ = kept");
}

// The keys the game's code looks up and the scenes' keys that the game ships: every language has
// them all, and no language has one that another lacks.
TEST(LanguageSourceTest, EveryLanguageHasEveryKeyTheGameLooksUp) {
    // Keys are listed as they read after unescaping, so the one with a line break holds a real
    // newline, while its source line holds a backslash and an n.
    std::vector<std::string> looked = {
        "Hitstreak-Key", "Level-Finished-Key", "Game-Over-Key", "Checkpoint-Unlocked-Key", "GAME FINISHED!",
        "CONGRATULATIONS!\nYou made it through!", "Snowgun-Key", "Triplegun-Key", "Icegun-Key", "Blizzard-Key",
        "Slomo-Key", "Rocket-Key", "Lightning-Key", "Level-Scoreboard-Key", "Scoreboard-Score-Key", "On-Key", "Off-Key",
        "popup_throw", "popup_crouch", "popup_shield", "popup_snowgun", "popup_helmet", "popup_peel",
        "popup_gingerbread", "popup_santa", "popup_switcher", "Popup-Confirm-Key", "Quit-Question-Key", "Yes-Key",
        "No-Key", "Quit-Key"};
    // Level names run from Level-Name-0 to Level-Name-23.
    for (int level = 0; level < 24; ++level) looked.push_back("Level-Name-" + std::to_string(level));
    std::optional<std::set<std::string>> first;
    for (const fs::path& source : AuthoredSources()) {
        SCOPED_TRACE(source.string());
        std::set<std::string> keys;
        for (const auto& entry : ParseSource(source)) keys.insert(entry.key);
        for (const std::string& key : looked) EXPECT_TRUE(keys.contains(key)) << key;
        // The first language has nothing to be compared with. Comparing whole sets finds a key
        // that is missing on either side, including keys that aren't in the list above.
        if (first) {
            EXPECT_EQ(keys, *first);
        }
        // Replaced on each round, so each language is compared with the one before it. Since
        // equality carries over, all of them are equal if every step passes.
        first = keys;
    }
}

}  // namespace
