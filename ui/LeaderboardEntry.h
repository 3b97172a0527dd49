#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One row of the leaderboard panel: rank, name and score on a background tinted for the local
// player. (The service's row record is Tolvane::LeaderboardEntry.) Main thread only.
class LeaderboardEntry : public engine::Component {
public:
    engine::Ref<engine::Text> _rank;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _score;
    engine::Ref<engine::Image> _background;
    engine::Color _normal = engine::Color::white;
    engine::Color _highlighted = engine::Color::white;

    bool Visible() const { return _visible; }
    // Shows or hides the row's three texts and its background.
    void SetVisible(bool visible);
    bool IsLocalPlayer() const { return _isLocalPlayer; }
    // Tints the background highlighted for the local player, normal for anyone else.
    void SetIsLocalPlayer(bool isLocalPlayer);
    void Set(int rank, const std::string& name, std::int64_t score);

private:
    bool _visible = false;
    bool _isLocalPlayer = false;
};
