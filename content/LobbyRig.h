#pragma once

// Registers the lobby rig's template at Boot::RigPath: the headset's camera at eye height and the
// one-handed controller with its laser (whose reticle the lobby's characters watch), the
// controller input that fills the shared record, and the pointer manager that makes the laser
// the interface's pointer. No hands, weapons or shield: the lobby is only pointed at.
class LobbyRig {
public:
    static void Register();
};
