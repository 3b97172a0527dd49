#pragma once

#include <string>
#include <vector>

namespace Tolvane {

enum class GiftType { Spins = 0 };

// A remote gift; the saved player record keeps the ones already applied.
struct Gift {
    std::string Id;
    GiftType Type = GiftType::Spins;
    int Amount = 0;

    bool operator==(const Gift&) const = default;
};

// The remote "gifts" value (its JSON text is bound in services/GiftJson.h): {"Gifts": [{"Id": ..., "Type": 0, "Amount": ...}, ...]}.
struct ConsumableGifts {
    std::vector<Gift> Gifts;
};

}  // namespace Tolvane
