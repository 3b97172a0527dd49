/*
 * Swaps prefixes by length alone: with "Rig_" as source, "Rig_Hand" becomes
 * "QuickRigCharacter_Hand", and a second run would cut into the new names.
 */
#include "actors/ReplaceSkeletonNames.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

void ReplaceSkeletonNames::Replace() {
    for (engine::GameObject* object : gameObject().Hierarchy(true)) {
        const std::string& name = object->name();
        if (name.size() < source.size()) {
            engine::Log::Warning("ReplaceSkeletonNames: \"" + name + "\" is shorter than \"" + source + "\"; kept");
            continue;
        }
        object->SetName(target + name.substr(source.size()));
    }
}
