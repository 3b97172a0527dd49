#pragma once

// Registers the player rig templates "VRPlatforms/GoogleDaydream" and
// "VRPlatforms/GoogleDaydreamSurvival", which the hub loads: a rig root carrying the rig, its
// camera with the head's trigger, and the hands with the glove, the four guns and the shield
// with its "ShieldCollision". The headset build's rig holds them on the tracked controller node
// with the pointer's laser and model; the phone build's rig hangs two hands under the camera and
// points with a gaze reticle; the other headset family's rig (OtherHeadset) stands on its camera
// rig, with the camera on the left-eye anchor, a hand that follows the tracked remote and head
// nodes for aiming without one. Each carries a pointer manager. "VRPlatforms/LegacyPhone" is the
// earlier phone rig (PlayerControllers) with the phone rig's hands; no hub loads it, a scene may.
class PlayerRigs {
public:
    enum class Kind { Headset, Phone, OtherHeadset };

    // The rig of the running build.
    static Kind BuildKind();
    static void Register(Kind kind = BuildKind());
    // The kind registered last (the build's until a Register): the level scenes start the phone
    // set-up with the phone rig.
    static Kind Registered();
};
