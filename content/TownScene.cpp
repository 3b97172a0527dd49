#include "content/TownScene.h"

#include "content/LevelScene.h"

void TownScene::Build() { LevelScene::Build(false); }
