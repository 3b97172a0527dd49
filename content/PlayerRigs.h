#pragma once

// Registers the player rig templates "VRPlatforms/GoogleDaydream" and
// "VRPlatforms/GoogleDaydreamSurvival": a rig root carrying the rig's PlayerController, with the
// rig's camera on a child object.
class PlayerRigs {
public:
    static void Register();
};
