// The preference file as a player's disk may hold it, and the player record stored in it.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/platform/PreferenceStore.h"
#include "game/PlayerDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::FreshFolder() / "prefs.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::PreferenceStore store(file);
    PlayerData record;
    std::vector<std::string> dropped;
    if (engine::Json::FromJsonRecovering(store.GetString("playerData"), record, dropped)) {
        store.SetString("playerData", engine::Json::ToJson(record));
    }
    store.SetInt("runs", store.GetInt("runs") + 1);
    (void)store.Save();
    return 0;
}
