/*
 * Tests a store of int, float and string values kept in one JSON file, mostly by saving through
 * one store and reading through a second one on the same path. Changes stay in memory until Save
 * or SaveInBackground writes them. The constructor loads the file, moves one it cannot read aside
 * and removes what an interrupted save left. The fixture gives each test a folder of its own, and
 * RecordingCalls takes the place of the system calls to record their order or make renames fail.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/platform/SystemCalls.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>

#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempFolder;

// GoogleTest builds a new fixture object for each test, so no test sees files another one wrote.
class PreferenceStoreTest : public testing::Test {
protected:
    // Nothing exists at this path until a test or a save writes it.
    fs::path file() const { return folder.path() / "prefs.json"; }

    void WriteFile(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }

    // Sorted, because a directory iterator gives entries in no set order and the tests compare the
    // whole list.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
};

// "f3", "i0": one key per table entry.
std::string Key(char kind, std::size_t index) {
    std::string key(1, kind);
    key += std::to_string(index);
    return key;
}

// The first store is gone before the second is made, so the values read below can only have come
// from the file.
TEST_F(PreferenceStoreTest, ValuesRoundTripExactlyThroughTheFile) {
    const float floats[] = {0.1f, -0.0f, 1e-7f, 3.4028235e38f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const std::string strings[] = {"", "plain", "quote \" and \\ slash", "line\nbreak", "sn\xC3\xB8w \xE2\x9D\x84"};
    {
        PreferenceStore store(file());
        for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat(Key('f', i), floats[i]);
        for (std::size_t i = 0; i < std::size(ints); ++i) store.SetInt(Key('i', i), ints[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i) store.SetString(Key('s', i), strings[i]);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.Save());
    }
    const PreferenceStore store(file());
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // Compares bits, because == takes -0.0f and 0.0f as equal and would miss a lost sign. The
        // default 7 is in neither number table, so a key that was not loaded shows up as a
        // mismatch.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(Key('f', i), 7.0f)), std::bit_cast<std::uint32_t>(floats[i]))
            << i;
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store.GetInt(Key('i', i), 7), ints[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(store.GetString(Key('s', i), "?"), strings[i]);
    // NaN is unequal even to itself, so it is kept out of the table and tested by kind, not by its
    // bits.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
}

// The file's text as players' stores hold it: its layout and number forms must not change.
TEST_F(PreferenceStoreTest, TheFileKeepsItsText) {
    {
        PreferenceStore store(file());
        store.SetFloat("speed", 0.1f);
        store.SetFloat("fine", 1e-7f);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("low", -std::numeric_limits<float>::infinity());
        store.SetFloat("whole", -0.0f);
        store.SetInt("count", std::numeric_limits<int>::min());
        store.SetString("record", R"({"a":[1,2.5],"b":"x\"y"})");
        // Mixes a tab, a control character, valid UTF-8 and the byte FF, which no UTF-8 text can
        // contain. In the file the first two are escaped, the valid letters stay as they are, and
        // FF becomes the replacement character U+FFFD, bytes EF BF BD.
        store.SetString("odd", "tab\t\x01 sn\xC3\xB8w \xFF!");
        store.SetString("", "");
        ASSERT_TRUE(store.Save());
    }
    std::ifstream saved(file(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
    // Keys come out sorted, not in the order they were set. A float gets just the digits that
    // bring it back, 0.1 and not 0.10000000149, and -0.0 keeps its sign. JSON has no number for
    // NaN or the infinities, so they are written as strings under "float".
    EXPECT_EQ(text, "{\n"
                    "  \"\": {\n    \"string\": \"\"\n  },\n"
                    "  \"count\": {\n    \"int\": -2147483648\n  },\n"
                    "  \"fine\": {\n    \"float\": 1e-07\n  },\n"
                    "  \"low\": {\n    \"float\": \"-Infinity\"\n  },\n"
                    "  \"nan\": {\n    \"float\": \"NaN\"\n  },\n"
                    "  \"odd\": {\n    \"string\": \"tab\\t\\u0001 sn\xC3\xB8w \xEF\xBF\xBD!\"\n  },\n"
                    "  \"record\": {\n    \"string\": \"{\\\"a\\\":[1,2.5],\\\"b\\\":\\\"x\\\\\\\"y\\\"}\"\n  },\n"
                    "  \"speed\": {\n    \"float\": 0.1\n  },\n"
                    "  \"whole\": {\n    \"float\": -0.0\n  }\n"
                    "}\n");
}

// A value is never converted to the type asked for: the string "4" does not read as the int 4. The
// checks run on the store that was set and on one loaded from its file, so the type must survive
// saving too.
TEST_F(PreferenceStoreTest, ReadingAnotherTypeReturnsTheDefault) {
    PreferenceStore store(file());
    store.SetInt("int", 3);
    store.SetFloat("float", 2.0f);
    store.SetString("string", "4");
    ASSERT_TRUE(store.Save());
    const PreferenceStore reloaded(file());
    const PreferenceStore* stores[] = {&store, &reloaded};
    for (const PreferenceStore* s : stores) {
        EXPECT_EQ(s->GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(s->GetString("int", "d"), "d");
        EXPECT_EQ(s->GetInt("float", -1), -1);
        EXPECT_EQ(s->GetString("float", "d"), "d");
        EXPECT_EQ(s->GetInt("string", -1), -1);
        EXPECT_EQ(s->GetFloat("string", -1.0f), -1.0f);
        EXPECT_EQ(s->GetInt("missing"), 0);
        EXPECT_EQ(s->GetFloat("missing"), 0.0f);
        EXPECT_EQ(s->GetString("missing"), "");
    }
}

// A key holds one value of one type, so the string takes the int's place instead of standing
// beside it.
TEST_F(PreferenceStoreTest, SettingAnotherTypeReplacesTheValue) {
    PreferenceStore store(file());
    store.SetInt("key", 3);
    store.SetString("key", "now text");
    EXPECT_EQ(store.GetInt("key", -1), -1);
    EXPECT_EQ(store.GetString("key"), "now text");
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllPersist) {
    {
        PreferenceStore store(file());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("b");
        // Deleting a key that does not exist is allowed and changes nothing.
        store.DeleteKey("never there");
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(file());
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("c"), 3);
        // Clears the values in memory at once; the file still holds them until the Save below.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    EXPECT_FALSE(PreferenceStore(file()).HasKey("c"));
}

// Saves twice, to cover both creating the file and replacing an existing one.
TEST_F(PreferenceStoreTest, FileIsOwnerOnlyAndNoTemporaryFileRemains) {
    PreferenceStore store(file());
    store.SetString("id", "secret");
    ASSERT_TRUE(store.Save());
    store.SetString("id", "other");
    ASSERT_TRUE(store.Save());
    struct stat status {};
    ASSERT_EQ(::stat(file().c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions; 0600 lets the owner read and
    // write and gives others nothing.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs.json"});
}

TEST_F(PreferenceStoreTest, SaveWritesOnlyWhenSomethingChanged) {
    {
        PreferenceStore store(file());
        // With nothing set there is nothing to write, so Save succeeds without creating the file.
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(fs::exists(file()));
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Save());
    }
    fs::remove(file());
    PreferenceStore store(file());
    // The file was removed, so this store starts empty. Deleting from an empty store does not
    // count as a change, and the Save below must not bring the file back.
    store.DeleteKey("a");
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideLoggedAndTheStoreStartsEmpty) {
    // Among the cases are text cut short, an array at the top level, a value without its type, a
    // string that names no float, 4294967296 (2^32, too large for a 32-bit int), two types for one
    // key, an unknown type, a repeated key and 30000 nested arrays, which could exhaust the stack
    // of a parser that recurses.
    const std::string damaged[] = {
        "\x00\xff\x13garbage",
        R"({"volume": {"float": 0.5}, "name": {"str)",
        "",
        R"(["not", "an", "object"])",
        R"({"volume": 0.5})",
        R"({"volume": {"float": "loud"}})",
        R"({"count": {"int": 4294967296}})",
        R"({"count": {"int": 1, "float": 1}})",
        R"({"count": {"bool": true}})",
        R"({"count": {"int": 1}, "count": {"int": 2}})",
        R"({"deep": )" + std::string(30000, '[') + std::string(30000, ']') + R"(, "count": {"int": 1}})",
    };
    for (const std::string& bytes : damaged) {
        // Shortened because the nested case is over 60000 bytes long.
        SCOPED_TRACE(bytes.substr(0, 60));
        // Empties the folder, so that the file moved aside in the previous round is not counted in
        // this one.
        fs::remove_all(folder.path());
        fs::create_directory(folder.path());
        WriteFile(bytes);
        // Must exist before the store, whose constructor does the loading and logs the error.
        LogCapture capture;
        PreferenceStore store(file());

        // Nothing is salvaged: in the cut-off text "volume" is complete, yet it is dropped with
        // the rest.
        EXPECT_FALSE(store.HasKey("volume"));
        EXPECT_FALSE(store.HasKey("count"));
        ASSERT_EQ(capture.messages().size(), 1u);
        EXPECT_EQ(capture.messages()[0].type, LogType::Error);
        EXPECT_NE(capture.messages()[0].text.find(file().string()), std::string::npos);
        const auto entries = FolderEntries();
        ASSERT_EQ(entries.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the rest of the name open.
        EXPECT_EQ(entries[0].rfind("prefs.json.unreadable-", 0), 0u) << entries[0];
        std::ifstream aside(folder.path() / entries[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), bytes);

        // The damaged file is out of the way, so the store can save to the usual path again.
        store.SetInt("count", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(file()).GetInt("count"), 2);
    }
}

TEST_F(PreferenceStoreTest, FailedSaveKeepsChangesAndLogs) {
    PreferenceStore store(folder.path() / "missing folder" / "prefs.json");
    store.SetInt("a", 1);
    LogCapture capture;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(capture.messages().size(), 1u);
    fs::create_directory(folder.path() / "missing folder");
    // No value was set since the failure, so this writes only because the failed Save left the
    // change pending.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(store.path()).GetInt("a"), 1);
}

// A save in the background writes what Save would have; one that fails leaves the changes for the
// next Save, which writes them even though nothing changed since.
TEST_F(PreferenceStoreTest, ASaveInTheBackgroundWritesTheFileOrLeavesTheChangesToTheNextSave) {
    PreferenceStore written(file());
    written.SetString("a", "snow");
    written.SaveInBackground();
    // Until this returns the write may still be under way, so the file is read only afterwards.
    written.FinishBackgroundSave();
    EXPECT_EQ(PreferenceStore(file()).GetString("a"), "snow");

    PreferenceStore store(folder.path() / "missing folder" / "prefs.json");
    store.SetInt("a", 1);
    store.SaveInBackground();
    store.FinishBackgroundSave();
    // SaveInBackground's result is not looked at here; the missing file is what shows that the
    // save failed.
    EXPECT_FALSE(fs::exists(store.path()));
    fs::create_directory(folder.path() / "missing folder");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(store.path()).GetInt("a"), 1);
}

// Records the calls a save makes, in order, and fails the ones a test names.
class RecordingCalls : public SystemCalls {
public:
    // The real call fills in the end of the name, which differs each time. Keeping 15 characters
    // leaves exactly "prefs.json.tmp-".
    int CreateTemporary(std::string& pattern) override {
        const int fd = SystemCalls::CreateTemporary(pattern);
        m_temporaryFd = fd;
        calls.push_back("create " + fs::path(pattern).filename().string().substr(0, 15));
        return fd;
    }
    ssize_t Write(int fd, const void* bytes, std::size_t size) override {
        calls.push_back(fd == m_temporaryFd ? "write temporary" : "write other");
        return SystemCalls::Write(fd, bytes, size);
    }
    int Sync(int fd) override {
        calls.push_back(fd == m_temporaryFd ? "sync temporary" : "sync folder");
        return SystemCalls::Sync(fd);
    }
    // Forgets the descriptor, because the system hands out closed numbers again: the folder opened
    // next could get the same one and its sync would be recorded as the temporary file's. Closing
    // itself is not recorded.
    int Close(int fd) override {
        if (fd == m_temporaryFd) m_temporaryFd = -1;
        return SystemCalls::Close(fd);
    }
    int Rename(const std::string& from, const std::string& to) override {
        // 21 characters are just enough for "prefs.json.unreadable" and cut off the part that
        // varies. The attempt is recorded even when it is then made to fail.
        calls.push_back("rename to " + fs::path(to).filename().string().substr(0, 21));
        if (failRenames) {
            // Fails the way the system call does, with -1 and a reason in errno.
            errno = EACCES;
            return -1;
        }
        return SystemCalls::Rename(from, to);
    }

    std::vector<std::string> calls;
    bool failRenames = false;

private:
    // -1 is no valid descriptor, so no open file matches it while there is no temporary one.
    int m_temporaryFd = -1;
};

// The order is what protects the file. The copy is synced before the rename, or a crash could
// leave the real name on incomplete content; the folder is synced last so that the rename itself
// lasts.
TEST_F(PreferenceStoreTest, TheTemporaryCopyIsOnDiskBeforeItReplacesTheFile) {
    PreferenceStore store(file());
    store.SetString("name", "value");
    RecordingCalls calls;
    {
        const SystemCalls::Installed installed(calls);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"create prefs.json.tmp-", "write temporary", "sync temporary",
                                                     "rename to prefs.json", "sync folder"}));
    EXPECT_EQ(PreferenceStore(file()).GetString("name"), "value");
}

TEST_F(PreferenceStoreTest, ADamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
    const std::string damaged = R"({"count": {"int": 1)";
    WriteFile(damaged);
    RecordingCalls calls;
    calls.failRenames = true;
    LogCapture capture;
    // Installed before the store is made, because the constructor already tries the rename that
    // must fail.
    const SystemCalls::Installed installed(calls);
    PreferenceStore store(file());
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_NE(capture.messages()[0].text.find("could not be moved aside"), std::string::npos);

    store.SetInt("count", 2);
    // The unreadable file is still in place, so Save refuses instead of replacing it. The single
    // recorded call is the constructor's rename; not even a temporary file was created.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(calls.calls, std::vector<std::string>{"rename to prefs.json.unreadable"}) << "nothing was written";
    std::ifstream kept(file(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs.json"});
}

// A leftover is a regular file named like the store's file plus ".tmp-" and exactly six letters or
// digits. So a1B2c3 and ZZZZZZ go, while abc (three), abcdefg (seven), ab.def (a dot) and the one
// belonging to other.json stay.
TEST_F(PreferenceStoreTest, LoadRemovesOnlyTheTemporaryFilesAnInterruptedSaveLeft) {
    WriteFile(R"({"kept": {"int": 7}})");
    for (const char* name : {"prefs.json.tmp-a1B2c3", "prefs.json.tmp-ZZZZZZ", "prefs.json.tmp-abc", "prefs.json.tmp-abcdefg",
                             "prefs.json.tmp-ab.def", "other.json.tmp-a1B2c3", "prefs.json.unreadable-20261226T101010Z"}) {
        std::ofstream(folder.path() / name) << "{";
    }
    // "folder" has six letters and fits the name pattern, so this entry stays only because it is a
    // directory.
    fs::create_directory(folder.path() / "prefs.json.tmp-folder");
    const PreferenceStore store(file());
    EXPECT_EQ(store.GetInt("kept"), 7);
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{"other.json.tmp-a1B2c3", "prefs.json", "prefs.json.tmp-ab.def", "prefs.json.tmp-abc",
                                        "prefs.json.tmp-abcdefg", "prefs.json.tmp-folder",
                                        "prefs.json.unreadable-20261226T101010Z"}));
}

}  // namespace
}  // namespace engine
