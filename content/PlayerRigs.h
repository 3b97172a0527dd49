#pragma once

// Registers the player rig templates "VRPlatforms/GoogleDaydream" and
// "VRPlatforms/GoogleDaydreamSurvival": a rig root carrying the headset rig, its camera with the
// head's trigger on a child, and the tracked controller node holding the hand (glove and the four
// guns), the shield with its "ShieldCollision" and the pointer's laser and model.
class PlayerRigs {
public:
    static void Register();
};
