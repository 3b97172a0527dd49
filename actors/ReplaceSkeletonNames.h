#pragma once

#include <string>

#include "engine/core/Component.h"

// A development tool for preparing character models: Replace() renames the object and every
// object below it (inactive ones too) to `target` followed by the old name without its first
// `source`-length characters, so one rig's bone prefix becomes another's. It does not check that
// a name starts with `source`; a name shorter than `source` keeps its name (logged). It does
// nothing on its own: the tool's run calls Replace. Main thread only.
class ReplaceSkeletonNames : public engine::Component {
public:
    std::string source;
    std::string target = "QuickRigCharacter_";

    void Replace();
};
