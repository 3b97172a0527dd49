#pragma once

#include "engine/core/Component.h"

namespace engine {

// Where the game is heard from: positional sources fade with their distance to the most
// recently enabled listener. Without a listener, positional sources play at full volume.
// `volume` is the master volume of the running world. Main thread only.
class AudioListener final : public Component {
public:
    static float volume();
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
