#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

// The program's sound clips by name: the synthesised ones of ProceduralClips, made on first
// request and kept for the whole program, and any a game registers. Main thread only.
class AudioClips {
public:
    // Null, with a logged warning, for a name nobody knows.
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    // Adds or replaces a clip under its own name.
    static void Register(std::shared_ptr<AudioClip> clip);
};

}  // namespace engine
