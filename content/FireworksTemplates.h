#pragma once

// Registers the fireworks: "FX/Fireworks", the group of four rockets beyond the end of the town's
// street that a finished level lights, one after another; "FX/SurvivalFireworks", a group of one
// rocket that lights itself as it is placed (the survival finale places ten); and their burst
// "FX/FireworkBurst".
class FireworksTemplates {
public:
    static constexpr const char* LevelPath = "FX/Fireworks";
    static constexpr const char* SurvivalPath = "FX/SurvivalFireworks";

    static void Register();
};
