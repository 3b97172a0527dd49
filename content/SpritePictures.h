#pragma once

// The interface's pictures, drawn by code: the heads-up display's hit flashes, heart, frame
// bars and comfort vignette, the level map's tiles, locks and stars, the leaderboard's row
// panels, the reward wheel with its highlight and pin, and the gaze marker. Each picture carries its own colours, which an image's colour tints.
class SpritePictures {
public:
    // Registers a maker per sprite name with engine::Sprites; nothing is drawn until a renderer
    // first asks for a picture.
    static void Register();
};
