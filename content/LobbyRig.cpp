/*
 * Hands the resource registry a function that builds the lobby's player rig under the root it is
 * given. Nothing is built at registration; the function runs when the template is put to use. The
 * input and pointer components sit on the root and refer to the same controller and laser nodes.
 */
#include "content/LobbyRig.h"

#include "content/Looks.h"
#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "player/DaydreamControllerInput.h"
#include "player/GoogleInputManager.h"
#include "ui/Boot.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using UiNodes::Node;

constexpr float kEyeHeight = 1.6f;
constexpr Vector3 kHandPosition(0.2f, 1.2f, 0.3f);

// The nodes come first and the components that point at them last. Laser and model are both
// children of the controller, so they follow its movement.
void BuildLobbyRig(GameObject& root) {
    GameObject* head = Node("PlayerCamera", root, Vector3(0.0f, kEyeHeight, 0.0f));
    head->SetTag("MainCamera");
    head->AddComponent<engine::Camera>()->SetBackgroundColor(Looks::kSky);
    GameObject* controller = Node("Controller", root, kHandPosition);
    controller->AddComponent<engine::sdk::TrackedControllerNode>();
    GameObject* laser = Node("Laser", *controller);
    auto* pointer = laser->AddComponent<engine::sdk::LaserPointer>();
    pointer->reticle = &Node("Reticle", *laser)->transform();
    GameObject* model = Node("ControllerModel", *controller);
    auto* input = root.AddComponent<Tolvane::DaydreamControllerInput>();
    input->_controllerVisuals = model;
    input->_controllerLaser = laser;
    auto* pointers = root.AddComponent<Tolvane::GoogleInputManager>();
    pointers->controllerMain = controller;
    pointers->controllerPointer = laser;
}

}  // namespace

void LobbyRig::Register() { engine::Resources::Register(Boot::RigPath, BuildLobbyRig); }
