/*
 * Forwards each preference call to one process-wide PreferenceStore, which is built on first use
 * and kept until Reload discards it.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"

#include <memory>

namespace engine {
namespace {

// Null until the first call that goes through Store(), and again after Reload.
std::unique_ptr<PreferenceStore> g_store;

// The path is read only when a store is built, so a changed persistentDataPath() takes effect
// after Reload. Don't keep the returned reference across Reload, which destroys the store.
PreferenceStore& Store() {
    if (!g_store) {
        g_store = std::make_unique<PreferenceStore>(Application::persistentDataPath() + "/prefs.json");
    }
    return *g_store;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string value) { Store().SetString(key, std::move(value)); }

std::string PlayerPrefs::GetString(std::string_view key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }
void PlayerPrefs::SaveInBackground() { Store().SaveInBackground(); }

// Tests g_store directly, because going through Store() would create a store just to finish a save
// it never began.
void PlayerPrefs::FinishBackgroundSave() {
    if (g_store) g_store->FinishBackgroundSave();
}

void PlayerPrefs::Reload() {
    FinishBackgroundSave();
    g_store.reset();
}

}  // namespace engine
