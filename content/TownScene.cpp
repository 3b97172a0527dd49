#include "content/TownScene.h"

#include "content/LevelScene.h"
#include "content/TownProps.h"

void TownScene::Build() {
    LevelScene::Build(false);
    TownProps::Build();
}
