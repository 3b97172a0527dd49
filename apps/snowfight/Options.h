#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/GamePlayMode.h"

// The snowfight program's command line. Without --scene, --frames or --seconds the program
// autoplays a town level (level 0 unless --level says otherwise), entered from the lobby.
struct Options {
    int scene = 0;
    std::optional<int> level;
    std::optional<float> seconds;
    int frames = 60;
    bool autoplay = false;
    bool idle = false;        // the autoplayed run is played by nobody
    bool window = false;      // play in a desktop window instead of headless
    bool fullscreen = false;  // the window covers the screen
    bool stereo = false;      // the window shows both eyes side by side
    bool otherHeadset = false;  // the rig of the headset family with tracked remotes
    std::uint32_t seed = 0;
    std::optional<float> speed;  // game time per real time; none runs unpaced
    std::string dataFolder;
    std::string audioOut;  // a WAV file the mix is written to; empty: none
    std::string locale;    // the device's language, such as de_DE; empty: the system's (LANG)
    bool verbose = false;
    bool debugServers = false;  // serve the log viewer page and stream the log
    int httpPort = 8080;
    int logPort = 9090;
    bool fps = false;    // print the frame rate reached in real time and show it on screen
    std::string devTool;  // a development tool's scripted session; empty: none
    // --phone MODE: the phone build's rig in play mode "mobile", "window" or "cardboard"; empty:
    // the headset's rig.
    std::string phoneMode;
    bool help = false;
    std::string error;  // empty when the line was understood

    static Options Parse(const std::vector<std::string_view>& args);
    static const char* Usage();
    // The play mode --phone names; None without --phone.
    GamePlayMode PhonePlayMode() const;

private:
    void ChooseRun(bool sceneGiven, bool hubRunAsked);
    void ChooseWindowRun(bool sceneGiven);
    void ChooseDevRun(bool hubRunAsked);
    void ChoosePhoneRun(bool sceneGiven);
};
