#include "content/LevelList.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "content/ContentError.h"
#include "engine/platform/Application.h"
#include "engine/platform/Json.h"

namespace {

std::string LevelPath(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.json", index);
    return engine::Application::streamingAssetsPath() + "/levels/" + name;
}

SpawnManager::Wave ReadLevel(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw ContentError("cannot open level file " + path);
    std::stringstream text;
    text << file.rdbuf();
    SpawnManager::Wave wave;
    std::string error;
    if (!engine::Json::FromJsonOverwrite(text.str(), wave, &error)) {
        throw ContentError("level file " + path + ": " + error);
    }
    if (wave.name.empty()) throw ContentError("level file " + path + ": the level has no name");
    return wave;
}

}  // namespace

std::vector<SpawnManager::Wave> LevelList::Read() {
    std::vector<SpawnManager::Wave> waves;
    for (int index = 0; index < kLevelCount; ++index) waves.push_back(ReadLevel(LevelPath(index)));
    return waves;
}
