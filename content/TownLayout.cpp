/*
 * Holds the town as tables of boxes and waypoint areas and turns them into scene objects. Each
 * table of boxes becomes one parent with a navigation mark and a collider and mesh per box, while
 * each area becomes a node with numbered waypoints below it. All positions in the tables are world
 * positions, so moving a parent entry in a table does not move what belongs to it.
 */
#include "content/TownLayout.h"

#include <span>
#include <string>
#include <vector>

#include "actors/NavigationArea.h"
#include "actors/NavigationPoint.h"
#include "content/Looks.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The centre is the middle of the box, not its foot: a house 8 high needs a y of 4 to stand on the
// ground.
struct Block {
    const char* name;
    Vector3 center;
    Vector3 size;
};

// A waypoint is shootable unless its entry says otherwise, which is why most entries give only a
// position.
struct Waypoint {
    Vector3 at;
    bool nonShootable = false;
};

// The order of the points matters, as it gives them their names "pos 0", "pos 1" and so on.
struct Area {
    const char* name;
    Vector3 at;  // the area's node; its points are given in the town's frame
    std::vector<Waypoint> points;
};

// Where the stand point is: the player's head over the street, so that a soldier that reaches
// the player stands within its strike of the point lowered to the ground.
constexpr Vector3 kStandPoint(0.0f, 1.7f, 0.0f);

// The top face lies at y 0, and the box covers x -30 to 30 and z -15 to 55, so it reaches beyond
// the chapel's back wall at z 48.
constexpr Block kGround[] = {{"Street", {0.0f, -0.25f, 20.0f}, {60.0f, 0.5f, 70.0f}}};

// The chapel stands across the middle from z 40 to 48 and closes the view down the street.
constexpr Block kBuildings[] = {
    {"House Left 1", {-16.0f, 4.0f, 14.0f}, {8.0f, 8.0f, 10.0f}},
    {"House Left 2", {-17.0f, 5.0f, 30.0f}, {8.0f, 10.0f, 12.0f}},
    {"House Right 1", {16.0f, 4.0f, 12.0f}, {8.0f, 8.0f, 10.0f}},
    {"House Right 2", {17.0f, 5.0f, 28.0f}, {8.0f, 10.0f, 12.0f}},
    {"Chapel", {0.0f, 6.0f, 44.0f}, {16.0f, 12.0f, 8.0f}},
};

// Props are obstacles for navigation just as houses are, so moving one means checking the
// waypoints near it. The fountain covers x -1.5 to 1.5 and z 16.5 to 19.5, and the area around it
// has its points outside that box.
constexpr Block kProps[] = {
    {"Fountain", {0.0f, 0.6f, 18.0f}, {3.0f, 1.2f, 3.0f}},
    {"Market Stall", {-7.0f, 1.0f, 24.0f}, {3.0f, 2.0f, 1.5f}},
    {"Sled Stack", {8.0f, 0.5f, 20.0f}, {2.0f, 1.0f, 1.0f}},
    {"Snow Wall", {4.0f, 0.6f, 9.0f}, {3.0f, 1.2f, 0.8f}},
};

// The table is const rather than constexpr because its vectors allocate memory at run time. The
// entries marked true are the third points, "pos 2", of the fountain, market and right street
// areas; the first of these, at z 22, is behind the fountain as seen from the stand point.
const Area kAreas[] = {
    {"Area Fountain", {0.0f, 0.0f, 15.0f},
     {{{-3.5f, 0.0f, 16.0f}}, {{3.5f, 0.0f, 17.0f}}, {{0.0f, 0.0f, 22.0f}, true}, {{-2.0f, 0.0f, 13.0f}}}},
    {"Area Market", {-8.0f, 0.0f, 22.0f},
     {{{-9.0f, 0.0f, 20.0f}}, {{-5.0f, 0.0f, 27.0f}}, {{-10.0f, 0.0f, 26.5f}, true}, {{-6.0f, 0.0f, 19.0f}}}},
    {"Area Right Street", {9.0f, 0.0f, 18.0f},
     {{{10.0f, 0.0f, 16.0f}}, {{9.0f, 0.0f, 24.0f}}, {{11.5f, 0.0f, 21.5f}, true}, {{6.0f, 0.0f, 14.0f}}}},
    {"Area Chapel", {0.0f, 0.0f, 28.0f},
     {{{-6.0f, 0.0f, 28.0f}}, {{6.0f, 0.0f, 29.0f}}, {{0.0f, 0.0f, 29.5f}}, {{-3.0f, 0.0f, 25.5f}}, {{3.0f, 0.0f, 26.0f}}}},
    {"Area Near Left", {-6.0f, 0.0f, 10.0f},
     {{{-6.0f, 0.0f, 9.0f}}, {{-9.5f, 0.0f, 12.0f}}, {{-4.0f, 0.0f, 11.5f}}}},
    {"Area Santa", {0.0f, 0.0f, 27.0f},
     {{{0.0f, 0.0f, 25.0f}}, {{-8.0f, 0.0f, 29.0f}}, {{8.0f, 0.0f, 30.0f}}, {{0.0f, 0.0f, 32.0f}}}},
    // Areas without waypoints: their enemies stand at the area's node.
    {"Area Porch", {10.0f, 0.0f, 10.0f}, {}},
    {"Area Balcony", {-10.5f, 0.0f, 18.0f}, {}},
};

// The navigation mark sits on the parent alone and the boxes are its children, so a box added to a
// table takes the kind of its group. One material is shared by the whole group.
void AddBlocks(const char* group, engine::NavMeshArea area, std::span<const Block> blocks,
               const std::shared_ptr<engine::Material>& look) {
    GameObject* parent = GameObject::Create(group);
    parent->AddComponent<engine::NavMeshSource>(area);
    for (const Block& block : blocks) {
        GameObject* object = GameObject::Create(block.name, &parent->transform());
        object->transform().SetPosition(block.center);
        object->AddComponent<engine::BoxCollider>()->SetSize(block.size);
        Looks::Show(*object, engine::Mesh::Box(block.size), look);
    }
}

void AddArea(const Area& area, engine::Transform& parent) {
    GameObject* node = GameObject::Create(area.name, &parent);
    node->transform().SetPosition(area.at);
    int index = 0;
    for (const Waypoint& waypoint : area.points) {
        GameObject* point = GameObject::Create("pos " + std::to_string(index++), &node->transform());
        // Sets the world position, so the node's own place is not added: "pos 0" of the fountain
        // area ends at z 16, not at 15 + 16 = 31.
        point->transform().SetPosition(waypoint.at);
        point->AddComponent<NavigationPoint>()->nonShootable = waypoint.nonShootable;
    }
    // By now the waypoints are children of the node. An area with no points still gets this
    // component, with nothing below it.
    node->AddComponent<NavigationArea>();
}

}  // namespace

// The returned parent must keep the stand point as its first child; further checkpoints would have
// to come after it.
engine::Transform& TownLayout::Build() {
    AddBlocks("Ground", engine::NavMeshArea::Walkable, kGround, Looks::Lit("Snow", Looks::kSnow));
    AddBlocks("Buildings", engine::NavMeshArea::Obstacle, kBuildings, Looks::Lit("Timber", engine::Color(0.55f, 0.36f, 0.26f, 1.0f)));
    AddBlocks("Props", engine::NavMeshArea::Obstacle, kProps, Looks::Lit("Stone", engine::Color(0.62f, 0.6f, 0.58f, 1.0f)));
    GameObject* areas = GameObject::Create("Navigation Areas");
    for (const Area& area : kAreas) AddArea(area, areas->transform());
    GameObject* checkpoints = GameObject::Create("Checkpoints");
    GameObject* stand = GameObject::Create("Stand Point", &checkpoints->transform());
    stand->transform().SetPosition(kStandPoint);
    return checkpoints->transform();
}
