/*
 * Turns the command line into an Options value that describes one consistent run. Parse reads the
 * arguments from left to right and stops at the first bad one; ChooseRun then fills in defaults
 * and checks the combination, handing development, phone and window runs to a chooser of their
 * own. Failures are reported through the error text, so a caller has to look at it before relying
 * on the other fields.
 */
#include "apps/snowfight/Options.h"

#include <charconv>
#include <cmath>

namespace {

// Succeeds only when the whole text is a number in the type's range: "12x", an empty text, a
// leading plus sign and an overflowing value all fail. After a failure `out` may still have
// changed, as "12x" stores 12 before the leftover x is noticed.
template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A mode added here also needs a case in PhonePlayMode, which otherwise answers None for it.
bool IsPhoneMode(std::string_view mode) { return mode == "mobile" || mode == "window" || mode == "cardboard"; }

// The usage text and Parse's error message list the same names, so a new tool has to be added in
// all three places.
bool IsDevTool(std::string_view tool) {
    return tool == "enemy" || tool == "ragdoll" || tool == "spin" || tool == "skeleton";
}

}  // namespace

// Defaults quoted here, such as 60 frames and ports 8080 and 9090, are set in the Options struct;
// change both together.
const char* Options::Usage() {
    return "usage: snowfight [options]\n"
           "  with no options: autoplay level 0 of the town to its end, from the lobby\n"
           "  --autoplay    play a town level headless with the built-in player, print its\n"
           "                progress each game second and its result, save the record; it\n"
           "                starts in the lobby and takes the town's selector there, unless\n"
           "                --scene 1 starts it in the town; with --scene 2 play survival\n"
           "                from its first checkpoint until the player dies or finishes (at\n"
           "                most 3600 game seconds)\n"
           "  --idle        with --autoplay: nobody plays, as a player who put the headset down\n"
           "  --phone MODE  autoplay the town level with the phone build's rig in play mode\n"
           "                mobile (touch screen), window (magic window) or cardboard,\n"
           "                chosen on the start screen and played by scripted touch; with\n"
           "                --window play it by hand, the left mouse button held a finger\n"
           "                on the screen where the mouse is\n"
           "  --level N     the town level to play (0 to 23; default 0)\n"
           "  --seed S      seed the world's random numbers (default 0): the same seed and\n"
           "                level give the same result\n"
           "  --speed X     autoplay at X game seconds per real second (default: unpaced)\n"
           "  --scene N     instead of autoplay, load scene N: 0 lobby, 1 town, 2 survival;\n"
           "                in the town, --level starts level N, plays it, returns to the menu\n"
           "  --seconds S   run S seconds of game time (in a level: the level's play time;\n"
           "                in autoplay: the most game time the level may take, default 600)\n"
           "  --frames N    run N frames when no --seconds is given (default 60)\n"
           "  --window      play in a 1280x720 window (the town, level 0 unless --level says\n"
           "                otherwise): the mouse turns the head and the controller, left\n"
           "                button clicks, right button held is the app button, Escape is\n"
           "                back, F12 saves a screenshot in the data folder; with --autoplay\n"
           "                the built-in player plays the level at real speed\n"
           "  --headset K   the rig: controller (the one-handed controller, the default) or\n"
           "                other (the headset family with tracked remotes; headless only)\n"
           "  --fullscreen  the window covers the screen\n"
           "  --stereo      the window shows both eyes side by side, as the headset does\n"
           "  --audio-out FILE.wav  write the run's sound mix to FILE.wav\n"
           "  --locale L    play in the language of locale L (de_DE, en_US, ...; default:\n"
           "                the system's, from LC_ALL, LC_MESSAGES or LANG); English when\n"
           "                the game has no texts in that language\n"
           "  --data DIR    keep the saved record and settings in DIR\n"
           "                (default $XDG_DATA_HOME/snowfight)\n"
           "  --debug-servers  serve the log viewer at http://HOST:8080/log and stream the\n"
           "                log to it over WebSocket on port 9090 (off by default)\n"
           "  --http-port N    the viewer page's port (default 8080)\n"
           "  --log-port N     the log stream's port (default 9090)\n"
           "  --fps         show the frame rate on screen and print the rate the run reached\n"
           "                in real time when it ends\n"
           "  --dev TOOL    run a development tool's scripted session in the town and print\n"
           "                what it does: enemy (an enemy's animations by hand), ragdoll\n"
           "                (space spawns and kills a test enemy), spin (space pushes and\n"
           "                spins a body), skeleton (renames an enemy's bones)\n"
           "  --verbose     print the game's information log lines\n"
           "  --help        show this text\n";
}

// A repeated option overwrites its earlier value: "--seed 1 --seed 2" leaves 2. Flags can only be
// switched on.
Options Options::Parse(const std::vector<std::string_view>& args) {
    Options options;
    // Tells an explicit "--scene 0" from the default scene, which is also 0.
    bool sceneGiven = false;
    bool hubRunAsked = false;
    for (std::size_t i = 0; i < args.size() && options.error.empty(); ++i) {
        const std::string_view arg = args[i];
        // An option that takes a value matches only when another argument follows, so a final
        // "--seed" drops through to the unknown option error.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still sets the
            // error.
            options.help = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--debug-servers") {
            options.debugServers = true;
        } else if ((arg == "--http-port" || arg == "--log-port") && hasValue) {
            // A reference, so that the one range check below writes to whichever port was named.
            int& port = arg == "--http-port" ? options.httpPort : options.logPort;
            if (!ParseNumber(args[++i], port) || port < 1 || port > 65535) {
                options.error = std::string(arg) + " takes a port from 1 to 65535";
            }
        } else if (arg == "--fps") {
            options.fps = true;
        } else if (arg == "--dev" && hasValue) {
            options.devTool = args[++i];
            if (!IsDevTool(options.devTool)) options.error = "--dev takes enemy, ragdoll, spin or skeleton";
        } else if (arg == "--phone" && hasValue) {
            options.phoneMode = args[++i];
            if (!IsPhoneMode(options.phoneMode)) options.error = "--phone takes mobile, window or cardboard";
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--idle") {
            options.idle = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--headset" && hasValue) {
            const std::string_view kind = args[++i];
            if (kind != "other" && kind != "controller") options.error = "--headset takes controller or other";
            // Also assigns false, so a later "--headset controller" undoes an earlier "--headset
            // other".
            options.otherHeadset = kind == "other";
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--stereo") {
            options.stereo = true;
        } else if (arg == "--frames" && hasValue) {
            hubRunAsked = true;
            // Zero is accepted and asks for no frames.
            if (!ParseNumber(args[++i], options.frames) || options.frames < 0) options.error = "--frames takes a count";
        } else if (arg == "--scene" && hasValue) {
            sceneGiven = true;
            if (!ParseNumber(args[++i], options.scene) || options.scene < 0 || options.scene > 2) {
                options.error = "--scene takes 0, 1 or 2";
            }
        } else if (arg == "--level" && hasValue) {
            int level = 0;
            // Only negative numbers are refused here; the upper limit depends on how many waves
            // the loaded town has, which PlayLevel checks.
            if (!ParseNumber(args[++i], level) || level < 0) options.error = "--level takes a level number";
            options.level = level;
        } else if (arg == "--seconds" && hasValue) {
            float seconds = 0.0f;
            // from_chars also reads "inf" and "nan". NaN compares false with everything, so the
            // test for negatives alone would let it through.
            if (!ParseNumber(args[++i], seconds) || !std::isfinite(seconds) || seconds < 0.0f) {
                options.error = "--seconds takes a duration";
            }
            options.seconds = seconds;
        } else if (arg == "--seed" && hasValue) {
            // The unsigned 32-bit type does the range check: a minus sign or a value above
            // 4294967295 fails to parse.
            if (!ParseNumber(args[++i], options.seed)) options.error = "--seed takes a whole number from 0 to 4294967295";
        } else if (arg == "--speed" && hasValue) {
            float speed = 0.0f;
            // Zero is refused here, unlike for --seconds, because the pacer divides game time by
            // the speed.
            if (!ParseNumber(args[++i], speed) || !std::isfinite(speed) || speed <= 0.0f) {
                options.error = "--speed takes a positive ratio of game time to real time";
            }
            options.speed = speed;
        } else if (arg == "--data" && hasValue) {
            options.dataFolder = args[++i];
        } else if (arg == "--locale" && hasValue) {
            options.locale = args[++i];
        } else if (arg == "--audio-out" && hasValue) {
            options.audioOut = args[++i];
        } else {
            options.error = "unknown option: " + std::string(arg);
        }
    }
    // Combinations are checked only after a clean parse, so the message about a bad argument is
    // never replaced. --seconds counts as asking for a hub run, but with --autoplay given it does
    // not turn autoplay off.
    if (options.error.empty()) options.ChooseRun(sceneGiven, sceneGiven || hubRunAsked || options.seconds.has_value());
    return options;
}

// Development runs are chosen first, then phone, then window, and what remains is headless. Most
// failed checks set the error and carry on, so with several conflicts the message left is that of
// the last check to fail.
void Options::ChooseRun(bool sceneGiven, bool hubRunAsked) {
    // Tested before any default switches autoplay on, so --idle needs the flag written out, even
    // with a headless --phone run.
    if (idle && !autoplay) error = "--idle needs --autoplay";
    if (fullscreen && !window) error = "--fullscreen needs --window";
    if (stereo && !window) error = "--stereo needs --window";
    if (!devTool.empty()) return ChooseDevRun(hubRunAsked);
    if (otherHeadset && window) error = "--headset other plays headless: the window holds the controller";
    if (!phoneMode.empty()) return ChoosePhoneRun(sceneGiven);
    if (window) return ChooseWindowRun(sceneGiven);
    // No options, or just "--level 3" or "--speed 2", means autoplay. A --scene, --frames or
    // --seconds asks for a plain run of the scene instead.
    if (!autoplay && !hubRunAsked) autoplay = true;
    if (autoplay) {
        // Survival has no level to choose, so the level stays unset.
        if (sceneGiven && scene == 2) {
            if (level) error = "--level needs --scene 1";
            return;
        }
        // The scene is left alone: without --scene it is still 0, and the autoplayed run begins in
        // the lobby.
        if (!level) level = 0;
        return;
    }
    if (speed) error = "--speed needs --autoplay";
    // "--level 3 --seconds 5" ends here with an error: --seconds kept autoplay off and the scene
    // is still 0. Adding "--scene 1" makes it valid.
    if (level && scene != 1) error = "--level needs --scene 1";
}

// A window plays the town by default, by hand unless --autoplay is given.
void Options::ChooseWindowRun(bool sceneGiven) {
    // Has to come before the level check below: "--window --level 3" passes because the scene has
    // become 1, while an explicit "--scene 0" is kept and refuses a level.
    if (!sceneGiven) scene = 1;
    if (autoplay && scene != 1) error = "--autoplay plays in the town, scene 1";
    if (speed && !autoplay) error = "--speed needs --autoplay";
    if (level && scene != 1) error = "--level needs --scene 1";
}

// A tool's session is scripted and headless, in the town, where its hub and waypoints are.
void Options::ChooseDevRun(bool hubRunAsked) {
    // hubRunAsked covers --scene, --frames and --seconds, so even "--scene 1" is refused, although
    // that is the scene set below.
    if (window || autoplay || hubRunAsked || level || speed || !phoneMode.empty()) {
        error = "--dev runs its own session: no --window, --autoplay, --phone, --scene, --level, --frames, --seconds or --speed";
        return;
    }
    scene = 1;
}

// The phone build has no laser for the lobby: its run starts on the town's start screen. In a
// window the mouse is the finger, so a person may play it; headless only the built-in player can.
void Options::ChoosePhoneRun(bool sceneGiven) {
    // An explicit "--scene 1" is allowed as redundant; 0 and 2 are refused.
    if (sceneGiven && scene != 1) {
        error = "--phone plays in the town, scene 1";
        return;
    }
    // Goes before the speed check so that a headless "--phone mobile --speed 2" passes; in a
    // window, --speed still needs --autoplay written out.
    if (!window) autoplay = true;
    if (speed && !autoplay) error = "--speed needs --autoplay";
    scene = 1;
    if (!level) level = 0;
}

// None answers both an empty mode and a name that Parse has refused, so it does not by itself
// prove that --phone was absent.
GamePlayMode Options::PhonePlayMode() const {
    if (phoneMode == "mobile") return GamePlayMode::Mobile;
    if (phoneMode == "window") return GamePlayMode::MagicWindow;
    if (phoneMode == "cardboard") return GamePlayMode::Vr;
    return GamePlayMode::None;
}
