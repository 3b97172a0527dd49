#pragma once

#include <functional>
#include <string>

#include "engine/time/Routine.h"

namespace Tolvane::Ostrum::Utils {

// Reads text files packaged with the program, under its read-only data folder (assets/).
class StreamingAssets {
public:
    // Reads `filename` (relative to the data folder) in a routine on the dispatcher and hands
    // the text to `result` on the main thread. Main thread only.
    static void ReadText(std::string filename, std::function<void(const std::string&)> result);
    // The routine behind ReadText: calls `done` with the file's text. A file that cannot be read,
    // or a name that leaves the data folder (absolute, or with a ".." part), is logged as a
    // warning and gives the empty text, so `done` is always called.
    static engine::Routine ReadTextCoroutine(std::string filename, std::function<void(const std::string&)> done);
    // The file's place: the data folder, "/", the name.
    static std::string PathOf(const std::string& filename);
};

}  // namespace Tolvane::Ostrum::Utils
