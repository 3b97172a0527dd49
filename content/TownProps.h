#pragma once

// The town's snowmen: each wears a hat named "snowmanhat" on a kinematic body, which a ball
// knocks off. Register adds the snowman ("Props/Snowman", which schedules also release), the
// menu snowman's hat that the hub puts back whenever the menu opens (MenuHatPath, placed by its
// template) and the fireworks of a finished level (FireworksPath); Build places the snowmen.
class TownProps {
public:
    static constexpr const char* MenuHatPath = "Props/snowmanhat";
    static constexpr const char* FireworksPath = "FX/Fireworks";

    static void Register();
    static void Build();
};
