#pragma once

class QuitToOculusHome;

// The other headset family's back key in a scene without a hub (the lobby): a short press offers
// the headset system's quit confirmation. In the level scenes the hub quits on the back key itself.
class HomeKey {
public:
    static QuitToOculusHome& Build();
};
