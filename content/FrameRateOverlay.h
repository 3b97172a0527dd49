#pragma once

class FPSDisplay;
class FPSViewer;

// The frame-rate readouts of a performance check: an overlay canvas across the screen's top
// with the smoothed rate (FPSDisplay) at the left and the windowed one (FPSViewer) at the right.
// It is kept across scene loads; no game scene carries it on its own.
class FrameRateOverlay {
public:
    struct Readouts {
        FPSDisplay* display = nullptr;
        FPSViewer* viewer = nullptr;
    };

    // Builds the overlay in the current world; the pointers are valid until the world ends.
    static Readouts Build();
};
