/*
 * Builds the survival street from a list of spawn settings, one per checkpoint. The street and
 * houses depend only on how many checkpoints there are; then each checkpoint is placed and turned,
 * given its marker, and used as the origin from which its spawn areas are fanned out. Checkpoint n
 * and spawn group n are children with the same index under two separate parents, and callers pair
 * them by that index.
 */
#include "content/SurvivalLayout.h"

#include <algorithm>
#include <string>

#include "actors/NavigationArea.h"
#include "actors/NavigationPoint.h"
#include "content/Looks.h"
#include "content/PointerCanvas.h"
#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternions.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Checkpoint.h"
#include "game/Game.h"
#include "game/SpawnpointCooldown.h"
#include "player/PlayerController.h"
#include "ui/LocalizeText.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The course zig-zags: each checkpoint stands a little to one side and looks a little across.
constexpr float kSideStep = 3.0f;
constexpr float kTurn = 8.0f;
constexpr float kHouseSpacing = 24.0f;
constexpr float kStreetHalfWidth = 17.0f;
// Waypoints keep this far from the houses, so that every one lies on the navigation mesh.
constexpr float kWaypointReach = kStreetHalfWidth - 2.5f;
// Spawn areas stand on an arc of 120 degrees in front of their checkpoint, every other one a few
// metres further: the more areas a checkpoint has, the more of the player's sides its enemies
// come from.
constexpr float kAreaDepthStep = 4.0f;
constexpr float kAreaArc = 120.0f;
constexpr float kWaypointStep = 2.5f;
constexpr Vector2 kMarkerSize(400.0f, 220.0f);

Vector3 CheckpointPosition(int n) {
    const float side = n % 2 == 0 ? -kSideStep : kSideStep;
    return Vector3(side, SurvivalLayout::kHeadHeight, n * SurvivalLayout::kSpacing);
}

// The turn has the opposite sign to the side step, so each checkpoint looks back across the
// middle: number 0 stands at x -3 and turns by 8 degrees, number 1 stands at x 3 and turns by -8.
float CheckpointYaw(int n) { return n % 2 == 0 ? kTurn : -kTurn; }

// Collider and mesh get the same size, so what is seen matches what is hit. The centre is a world
// position, so a box standing on the ground needs half its height as y.
void Block(GameObject& parent, const std::string& name, const Vector3& center, const Vector3& size,
           const std::shared_ptr<engine::Material>& look) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    object->transform().SetPosition(center);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
    Looks::Show(*object, engine::Mesh::Box(size), look);
}

// The street outlasts the last checkpoint. With 21 checkpoints the length is 21 * 16 + 60 = 396,
// the ground runs from z -20 to z 376, and the last checkpoint is at z 320. House rows start at z
// 8 and repeat every 24 while z is below 366, which gives 15 rows, the last at z 344.
void BuildStreet(int count) {
    const float length = count * SurvivalLayout::kSpacing + 60.0f;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<engine::NavMeshSource>(engine::NavMeshArea::Walkable);
    // A centre of -0.25 with a thickness of 0.5 puts the top of the ground at y 0, the height at
    // which the waypoints are placed.
    Block(*ground, "Street", Vector3(0.0f, -0.25f, length / 2.0f - 20.0f), Vector3(60.0f, 0.5f, length),
          Looks::Lit("Snow", Looks::kSnow));
    GameObject* houses = GameObject::Create("Buildings");
    houses->AddComponent<engine::NavMeshSource>(engine::NavMeshArea::Obstacle);
    const auto timber = Looks::Lit("Timber", engine::Color(0.55f, 0.36f, 0.26f, 1.0f));
    int index = 0;
    for (float z = 8.0f; z < length - 30.0f; z += kHouseSpacing, ++index) {
        // Heights repeat as 7, 9 and 11 from row to row, the same on both sides.
        const float height = 7.0f + static_cast<float>(index % 3) * 2.0f;
        for (const float side : {-1.0f, 1.0f}) {
            // Houses are 8 wide and centred 21 from the middle, so their inner walls stand exactly
            // at the street's half width of 17.
            Block(*houses, "House " + std::to_string(index) + (side < 0 ? " Left" : " Right"),
                  Vector3(side * (kStreetHalfWidth + 4.0f), height / 2.0f, z), Vector3(8.0f, height, 10.0f), timber);
        }
    }
}

// The button moves the player here: the rig's checkpoint move, aimed at this marker.
void PressMarker(engine::Transform& marker) {
    Game* game = Game::instance.get();
    PlayerController* rig = game ? game->Player() : nullptr;
    if (!rig) return;
    // CheckpointMove takes no argument, so the target and the request flag are put on the rig
    // before the call. Without a running game or a player the press does nothing.
    rig->checkpointTransform = &marker;
    rig->moveToCheckpoint = true;
    rig->CheckpointMove();
}

void BuildMarker(GameObject& checkpoint, Checkpoint& record) {
    // The marker is created before anything else under the checkpoint, which makes it child 0;
    // anything added to the checkpoint must come after it.
    GameObject* marker = UiNodes::WorldCanvas("Marker", checkpoint, Vector3(0.0f, 0.6f, 0.0f), kMarkerSize);
    marker->AddComponent<engine::CanvasGroup>();
    PointerCanvas::ForLevel(*marker);
    // The label starts empty and is kept in the record so that its text can be set later.
    record.checkpointNumber = UiNodes::Label("Number", *marker, Vector3(0.0f, 60.0f, 0.0f), "", 64);
    engine::Button* button = UiNodes::ButtonNode("Move", *marker, Vector3(0.0f, -40.0f, 0.0f), "Survival-Move-Key");
    if (auto* label = button->GetComponentInChildren<engine::Text>(true)) label->gameObject().AddComponent<LocalizeText>();
    engine::Transform* markerTransform = &marker->transform();
    button->onClick.AddListener(*marker, [markerTransform] { PressMarker(*markerTransform); });
}

// Its waypoints: the release point, one a step nearer the player and one a step to either side.
Vector3 OnTheStreet(Vector3 point) {
    // Only x is limited, to 14.5 on either side. A point that would land inside a house slides
    // sideways to the street's edge and keeps its z.
    point.x = std::clamp(point.x, -kWaypointReach, kWaypointReach);
    return point;
}

// Reads the checkpoint's world position and rotation, so the checkpoint must already be placed.
// Three areas get the angles -60, 0 and 60; with a distance of 12 they stand 12, 16 and 12 away,
// unless the street's edge pulls them in.
void AddArea(engine::Transform& group, const engine::Transform& checkpoint, int area, SurvivalLayout::Spawns spawns) {
    const int areas = spawns.areas;
    // A single area goes straight ahead, which also keeps the division by areas - 1 from dividing
    // by zero.
    const float angle = areas > 1 ? -kAreaArc / 2.0f + kAreaArc * static_cast<float>(area) / static_cast<float>(areas - 1) : 0.0f;
    const float distance = spawns.distance + kAreaDepthStep * static_cast<float>(area % 2);
    const engine::Quaternion facing = checkpoint.rotation() * engine::Quat::Euler(0.0f, angle, 0.0f);
    const Vector3 outward = facing * Vector3(0.0f, 0.0f, 1.0f);
    const Vector3 across = facing * Vector3(1.0f, 0.0f, 0.0f);
    // The checkpoint's head height is dropped so that the release point lies on the ground. For
    // checkpoint 0 with a distance of 30, the first area would fall near x -26.6 and is moved to x
    // -14.5.
    const Vector3 release = OnTheStreet(Vector3(checkpoint.position().x, 0.0f, checkpoint.position().z) + outward * distance);
    GameObject* node = GameObject::Create("Area " + std::to_string(area), &group);
    node->transform().SetPosition(release);
    // Order matters: the release point must stay first so that it becomes "pos 0". The other
    // points start from the already limited release point and are limited again below, since a
    // sideways step may leave the street.
    const Vector3 points[] = {release, release - outward * kWaypointStep, release - across * kWaypointStep,
                              release + across * kWaypointStep};
    int index = 0;
    for (const Vector3& point : points) {
        GameObject* waypoint = GameObject::Create("pos " + std::to_string(index++), &node->transform());
        waypoint->transform().SetPosition(OnTheStreet(point));
        waypoint->AddComponent<NavigationPoint>();
    }
    // Added after the loop, when the waypoints are already children of the node.
    node->AddComponent<NavigationArea>();
    node->AddComponent<SpawnpointCooldown>();
}

}  // namespace

// An empty list still gives a street of length 60 with one row of houses, and two parents without
// children.
SurvivalLayout::Built SurvivalLayout::Build(const std::vector<Spawns>& spawns) {
    const int count = static_cast<int>(spawns.size());
    BuildStreet(count);
    GameObject* checkpoints = GameObject::Create("Checkpoints");
    GameObject* groups = GameObject::Create("Survival Spawns");
    for (int n = 0; n < count; ++n) {
        GameObject* checkpoint = GameObject::Create("Checkpoint " + std::to_string(n), &checkpoints->transform());
        checkpoint->transform().SetPositionAndRotation(CheckpointPosition(n), engine::Quat::Euler(0.0f, CheckpointYaw(n), 0.0f));
        auto* record = checkpoint->AddComponent<Checkpoint>();
        BuildMarker(*checkpoint, *record);
        GameObject* group = GameObject::Create("Spawns " + std::to_string(n), &groups->transform());
        const Spawns& own = spawns[static_cast<std::size_t>(n)];
        for (int area = 0; area < own.areas; ++area) AddArea(group->transform(), checkpoint->transform(), area, own);
    }
    return {&checkpoints->transform(), &groups->transform()};
}
