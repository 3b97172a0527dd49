// remote-config.json in the data folder, and every typed read of what it holds.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/sdk/remoteconfig/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and kept for the later ones; the folder and the configuration are
    // new for each input.
    static engine::World world;
    const auto folder = fuzz::FreshFolder();
    engine::Application::SetPersistentDataPath(folder.string());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the configuration is built.
    std::ofstream(folder / "remote-config.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const engine::sdk::RemoteConfig config(world);
    // Each key is read as all four types, whatever its value holds, so mismatched conversions run
    // too.
    for (const std::string& key : config.GetKeys()) {
        (void)config.GetBool(key);
        (void)config.GetInt(key);
        (void)config.GetFloat(key);
        (void)config.GetString(key);
    }
    return 0;
}
