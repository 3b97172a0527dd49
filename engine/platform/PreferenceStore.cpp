/*
 * Keeps typed values in a sorted map and converts them to and from JSON text. The constructor
 * loads the file; after that, getters and setters work on the map alone, and m_changed tells
 * whether there is something to write. Save and SaveInBackground both ask CanSave, then write what
 * Text builds. Save first settles a background write, whose failure sets m_changed again. When
 * loading fails, the map is emptied and the file moved aside; if that move fails too,
 * m_unreadableFileInPlace blocks later saves.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemCalls.h"

#include <cerrno>
#include <cstring>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;
using JsonValue = Json::Value;

// A file that exists but cannot be taken as preferences.
class Unreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// JSON numbers cannot hold these, so they are stored by name.
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";

void WriteFloat(Json::Writer& writer, float value) {
    if (std::isnan(value)) {
        writer.String(kNaN);
    } else if (std::isinf(value)) {
        // std::isinf is true for both infinities, so the sign picks the name.
        writer.String(value > 0 ? kInfinity : kNegativeInfinity);
    } else {
        writer.Double(Json::ShortestDouble(value));
    }
}

// Reads back what WriteFloat stores: a number or one of the three names. Any other string returns
// false, which ValueFromJson turns into Unreadable.
bool FloatFromJson(const JsonValue& json, float& out) {
    if (!json.isString()) {
        return Json::detail::NumberToFloat(json, out);
    }
    const std::string& name = json.asString();
    if (name == kNaN) {
        out = std::numeric_limits<float>::quiet_NaN();
    } else if (name == kInfinity) {
        out = std::numeric_limits<float>::infinity();
    } else if (name == kNegativeInfinity) {
        out = -std::numeric_limits<float>::infinity();
    } else {
        return false;
    }
    return true;
}

// Each value is stored as a one-member object naming its type: {"int": 3}, {"float": 0.5},
// {"string": "x"}.
struct TypedWriter {
    // std::visit picks the overload by the type the variant holds. The key names here must match
    // those that ValueFromJson tests.
    void operator()(int value) const {
        writer.PlainKey("int");
        writer.Integer(value);
    }
    void operator()(float value) const {
        writer.PlainKey("float");
        WriteFloat(writer, value);
    }
    void operator()(const std::string& value) const {
        writer.PlainKey("string");
        writer.String(value);
    }
    // A reference, so that the visitor writes into the object Text has just opened.
    Json::Writer& writer;
};

// A template because PreferenceStore::Value is private: this free function cannot name the type,
// so Load passes it in.
template <class Variant>
Variant ValueFromJson(const std::string& key, const JsonValue& json) {
    // Both {} and an object with two members are refused; front() below relies on there being one.
    if (!json.isObject() || json.members().size() != 1) {
        throw Unreadable("entry \"" + key + "\" is not a typed value");
    }
    const std::string& type = json.members().front().first;
    const JsonValue& stored = json.members().front().second;
    int integer = 0;
    float number = 0.0f;
    // Name and value are tested together, so an unknown type name and a known one with the wrong
    // value both reach the throw at the end: {"string": 3} fails isString and is reported as a bad
    // string value.
    if (type == "int" && Json::detail::NumberToInteger(stored, integer)) {
        return integer;
    }
    if (type == "float" && FloatFromJson(stored, number)) {
        return number;
    }
    if (type == "string" && stored.isString()) {
        return stored.asString();
    }
    throw Unreadable("entry \"" + key + "\" has a bad " + type + " value");
}

std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // A four-digit year gives 16 characters and the terminator, well within the 32.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path FreeAsideName(const fs::path& path) {
    const std::string base = path.string() + ".unreadable-" + UtcTimestamp();
    fs::path aside = base;
    std::error_code error;
    // The timestamp counts whole seconds, so a second file set aside within the same second gets
    // "-2", the next "-3". With the error_code overload a failed check does not throw but returns
    // false, which ends the loop with the current name.
    for (int copy = 2; fs::exists(aside, error); ++copy) {
        aside = base + "-" + std::to_string(copy);
    }
    return aside;
}

}  // namespace

// m_path is set before the body runs, as Load reads it.
PreferenceStore::PreferenceStore(std::filesystem::path file) : m_path(std::move(file)) { Load(); }

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const { return Get(key, defaultValue); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const { return Get(key, defaultValue); }
void PreferenceStore::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

std::string PreferenceStore::GetString(std::string_view key, const std::string& defaultValue) const {
    return Get(key, defaultValue);
}

// True for a value of any type, so a key can exist while GetInt still returns its default.
bool PreferenceStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = m_values.find(key);
    // Deleting a missing key leaves m_changed alone and so causes no write.
    if (found != m_values.end()) {
        m_values.erase(found);
        m_changed = true;
    }
}

void PreferenceStore::DeleteAll() {
    // Must come before clear(), which would make the map look empty already. Changes made earlier
    // still count.
    m_changed = m_changed || !m_values.empty();
    m_values.clear();
}

bool PreferenceStore::Save() {
    // Comes first because a failed background write sets m_changed back to true, and CanSave has
    // to see that.
    FinishBackgroundSave();
    // CanSave says no for two reasons. With nothing changed, this returns true; over an unreadable
    // file m_changed is still set, so it returns false.
    if (!CanSave()) return !m_changed;
    if (!AtomicFile::Write(m_path, Text())) {
        return false;
    }
    m_changed = false;
    return true;
}

void PreferenceStore::SaveInBackground() {
    if (!CanSave()) return;
    // The text is built here, on the calling thread. A later change to the map is not in it, but
    // sets m_changed again for the next save.
    BackgroundFileWriter::Instance().Write(m_path, Text());
    // Cleared before the outcome is known; FinishBackgroundSave sets it again if the write failed.
    m_changed = false;
    m_savingInBackground = true;
}

void PreferenceStore::FinishBackgroundSave() {
    // The exchange tests and clears the flag in one step, so a second call returns without
    // waiting.
    if (!std::exchange(m_savingInBackground, false)) return;
    // Its error was logged by the writer; the changes are written again by the next Save.
    if (!BackgroundFileWriter::Instance().Wait()) m_changed = true;
}

bool PreferenceStore::CanSave() const {
    // Tested first, so that a save with nothing to write logs no error.
    if (!m_changed) return false;
    if (m_unreadableFileInPlace) {
        Log::Error("Not saving the preferences over the unreadable file " + m_path.string());
        return false;
    }
    return true;
}

// Written straight from the map, without building the document as values first.
std::string PreferenceStore::Text() const {
    // The map is sorted by key, so equal contents give the same order of entries. The inner block
    // ends the writer's life before the newline is added to the string it writes into.
    std::string text;
    {
        Json::Writer writer(text, 2);
        writer.BeginObject();
        for (const auto& [key, value] : m_values) {
            writer.Key(key);
            writer.BeginObject();
            std::visit(TypedWriter{writer}, value);
            writer.EndObject();
        }
        writer.EndObject();
    }
    text += '\n';
    return text;
}

template <class T>
T PreferenceStore::Get(std::string_view key, const T& defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return defaultValue;
    }
    // get_if gives null when the key holds another type; no conversion between int and float is
    // tried.
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

// The new value replaces the old one's type as well: SetFloat on a key that held an int leaves a
// float. Setting an equal value still counts as a change.
void PreferenceStore::Set(std::string_view key, Value value) {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
    m_changed = true;
}

void PreferenceStore::Load() {
    const int stale = AtomicFile::RemoveStaleTemporaries(m_path);
    if (stale > 0) {
        Log::Info("Removed " + std::to_string(stale) + " temporary file(s) that an interrupted save of " +
                  m_path.string() + " left behind");
    }
    // A missing file returns early with m_changed false, so Save creates no file until something
    // is set.
    const FileContents file = FileReader::Read(m_path, Json::kMaxBytes);
    if (file.status == FileContents::Status::Missing) {
        return;
    }
    try {
        // Thrown rather than handled here, so that read errors, parse errors and bad entries share
        // the one handler below.
        if (!file.ok()) {
            throw Unreadable(file.reason);
        }
        std::string error;
        const std::optional<JsonValue> document = Json::Parse(file.bytes, &error);
        if (!document) {
            throw Unreadable(error);
        }
        if (!document->isObject()) {
            throw Unreadable("is not a JSON object");
        }
        for (const auto& [key, stored] : document->members()) {
            m_values.emplace(key, ValueFromJson<PreferenceStore::Value>(key, stored));
        }
    } catch (const std::exception& failure) {
        // Entries before the bad one are already in the map; they are dropped so that a file is
        // taken whole or not at all.
        m_values.clear();
        MoveAside(failure.what());
    }
}

void PreferenceStore::MoveAside(const std::string& reason) {
    const fs::path aside = FreeAsideName(m_path);
    if (SystemCalls::Current().Rename(m_path.string(), aside.string()) != 0) {
        // Nothing in this class clears the flag, so the store refuses to save for the rest of its
        // life.
        m_unreadableFileInPlace = true;
        Log::Error("The preferences " + m_path.string() + " are unreadable (" + reason +
                   ") and could not be moved aside: " + std::strerror(errno));
        return;
    }
    Log::Error("The preferences " + m_path.string() + " are unreadable (" + reason + "); kept them as " +
               aside.string() + " and started empty");
}

}  // namespace engine
