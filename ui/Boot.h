#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}
namespace Tolvane {
class IPlatformService;
class XRMobileInput;
}  // namespace Tolvane
class MainMenuController;

// Starts the lobby: before the first frame it signs in without a backend, puts the lobby rig
// (the template at RigPath) in the scene, hands it to the lobby controller and starts the
// music. The scene sets the controller and the music. Main thread only.
class Boot : public engine::Component {
public:
    static constexpr const char* RigPath = "SimpleVRPlatforms/PlayerDaydream";

    engine::Ref<MainMenuController> _menuController;
    engine::Ref<engine::AudioSource> _menuMusic;

    Boot();
    ~Boot() override;

    // The lobby rig's controller input; null before the first frame or when the rig has none.
    Tolvane::XRMobileInput* Input() const { return _input.get(); }
    engine::GameObject* Rig() const { return m_rig.get(); }
    const Tolvane::IPlatformService* PlatformService() const { return _platformService.get(); }

    void Start() override;

private:
    std::unique_ptr<Tolvane::IPlatformService> _platformService;
    engine::Ref<Tolvane::XRMobileInput> _input;
    engine::Ref<engine::GameObject> m_rig;
};
