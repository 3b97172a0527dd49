/*
 * Sets up the lobby in order: platform service, rig, menu, then music, which plays even when the
 * rig template fails to load.
 */
#include "ui/Boot.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/platform/Log.h"
#include "player/XRMobileInput.h"
#include "services/NullPlatformService.h"
#include "ui/MainMenuController.h"

// Constructor and destructor stand here because the header only forward-declares the platform
// service, whose full type the unique_ptr needs for deletion.
Boot::Boot() = default;
Boot::~Boot() = default;

void Boot::Start() {
    _platformService = std::make_unique<Tolvane::NullPlatformService>();
    _platformService->Start();
    const engine::Template* rig = engine::Resources::Load(RigPath);
    if (!rig) {
        engine::Log::Error(std::string("Boot: no lobby rig at ") + RigPath);
    } else {
        m_rig = engine::Instantiate(*rig);
        _input = m_rig->GetComponentInChildren<Tolvane::XRMobileInput>();
        if (_menuController) _menuController->Initialize(m_rig.get());
    }
    if (_menuMusic) _menuMusic->Play();
}
