#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::testing {

// Writes each lifecycle callback into a shared journal as "<label>.<Callback>".
class Recorder : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    int order = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    int ExecutionOrder() const override { return order; }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(label + "." + what);
    }
};

// A journal shared by recorders built inside templates, where no field can be set before Awake.
inline std::vector<std::string>& SharedJournal() {
    static std::vector<std::string> journal;
    return journal;
}

}  // namespace engine::testing
