#pragma once

// The JSON text of gifts: for the remote "gifts" value and the saved record's consumedGifts.
#include "engine/platform/JsonRecord.h"
#include "services/Gift.h"

namespace Tolvane {

// A gift type is stored as its number; any number reads back (unknown types are the consumer's
// matter).
inline void JsonWrite(engine::Json::Value& json, const GiftType& type) { json = static_cast<int>(type); }
inline void JsonRead(const engine::Json::Value& json, GiftType& type, engine::Json::detail::Reading& reading) {
    int number = 0;
    engine::Json::detail::Read(json, number, reading);
    type = static_cast<GiftType>(number);
}

ENGINE_JSON_RECORD(Gift, Id, Type, Amount)
ENGINE_JSON_RECORD(ConsumableGifts, Gifts)

}  // namespace Tolvane
