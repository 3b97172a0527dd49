#pragma once

// The town's snowmen: each wears a hat named "snowmanhat" on a kinematic body, which a ball
// knocks off. Register adds the snowman ("Props/Snowman", which schedules also release), the
// menu snowman's hat that the hub puts back whenever the menu opens (MenuHatPath, placed by its
// template) and the menu's Santa (MenuSantaPath, which the hub places; it arrives and vanishes
// with "FX/Teleport", an enemy effect); Build places the snowmen.
class TownProps {
public:
    static constexpr const char* MenuHatPath = "Props/snowmanhat";
    static constexpr const char* MenuSantaPath = "Characters/BadSantaMenu";

    static void Register();
    static void Build();
};
