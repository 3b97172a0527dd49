#pragma once

// The town's snowmen: each wears a hat named "snowmanhat" on a kinematic body, which a ball
// knocks off. Register adds the template "Props/SnowmanWithHat"; Build places the snowmen.
class TownProps {
public:
    static void Register();
    static void Build();
};
