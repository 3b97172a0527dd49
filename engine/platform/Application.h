#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#ifndef SNOWFIGHT_PHONE_BUILD
#error "SNOWFIGHT_PHONE_BUILD must be defined (engine_platform sets it for its users)"
#endif

namespace engine {

// Facts about the running program and its folders. Any thread may call these.
class Application {
public:
    static std::string_view identifier();
    static std::string_view version();
    static std::string_view productName();
    static std::string_view platformName();

    // True in the phone (cardboard) build, false in the headset build.
    static constexpr bool isPhoneBuild() { return SNOWFIGHT_PHONE_BUILD != 0; }

    // Asks the frame loop to stop after the current frame; the loop reads IsQuitRequested().
    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();

    // The folder for the player's own data: $XDG_DATA_HOME/snowfight, else
    // $HOME/.local/share/snowfight. Created (owner only) when first asked for; a failure to create
    // it is logged and the path is still returned.
    static std::string persistentDataPath();
    // Replaces the data folder (the --data option, tests); created when next asked for.
    static void SetPersistentDataPath(std::string path);
    // Changes whenever the data folder is replaced; 0 while the folder is not yet created (so the
    // next persistentDataPath() tries again). A caller may keep a path built from
    // persistentDataPath() while this reads the same non-zero number, without asking each frame.
    static std::uint64_t persistentDataPathKey();

    // The packaged read-only data: assets/ next to the executable when it exists, else the source
    // tree's assets folder.
    static std::string streamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);

    // The resources the build makes (the language files): resources/ next to the executable when
    // it exists, else the build tree's resources folder.
    static std::string resourcesPath();
    static void SetResourcesPath(std::string path);
};

}  // namespace engine
