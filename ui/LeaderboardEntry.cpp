/*
 * Writes one leaderboard row to its text and image parts, skipping those that aren't assigned.
 */
#include "ui/LeaderboardEntry.h"

#include "engine/core/GameObject.h"

namespace {

template <class T>
void SetActive(const engine::Ref<T>& part, bool active) {
    if (part) part->gameObject().SetActive(active);
}

}  // namespace

void LeaderboardEntry::SetVisible(bool visible) {
    // The flag is kept apart from the parts' own active state, so the row still reports whether it
    // is taken when some parts are unassigned.
    _visible = visible;
    SetActive(_rank, visible);
    SetActive(_name, visible);
    SetActive(_score, visible);
    SetActive(_background, visible);
}

void LeaderboardEntry::SetIsLocalPlayer(bool isLocalPlayer) {
    _isLocalPlayer = isLocalPlayer;
    if (_background) _background->SetColor(isLocalPlayer ? _highlighted : _normal);
}

void LeaderboardEntry::Set(int rank, const std::string& name, std::int64_t score) {
    if (_rank) _rank->SetText(std::to_string(rank));
    if (_name) _name->SetText(name);
    if (_score) _score->SetText(std::to_string(score));
}
