#pragma once

#include <string>
#include <vector>

#include "engine/platform/Json.h"

namespace Tolvane {

enum class GiftType { Spins = 0 };

// A remote gift; the saved player record keeps the ones already applied.
struct Gift {
    std::string Id;
    GiftType Type = GiftType::Spins;
    int Amount = 0;

    bool operator==(const Gift&) const = default;
};

// The remote "gifts" value: {"Gifts": [{"Id": ..., "Type": 0, "Amount": ...}, ...]}.
struct ConsumableGifts {
    std::vector<Gift> Gifts;
};

// A gift type is stored as its number; any number reads back (unknown types are the consumer's
// matter).
inline void to_json(nlohmann::ordered_json& json, const GiftType& type) { json = static_cast<int>(type); }
inline void from_json(const nlohmann::ordered_json& json, GiftType& type) {
    int number = 0;
    engine::Json::detail::Read(json, number);
    type = static_cast<GiftType>(number);
}

ENGINE_JSON_RECORD(Gift, Id, Type, Amount)
ENGINE_JSON_RECORD(ConsumableGifts, Gifts)

}  // namespace Tolvane
