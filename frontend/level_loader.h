// LevelLoader: shows one level layout of `Levels`, the one the saved "LevelID" picks (the
// last one when the number is beyond the list), and hides the others.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class LevelLoader : public eng::Behaviour {
public:
    ENG_COMPONENT(LevelLoader)
    static void Describe(eng::ClassBuilder<LevelLoader>& c) { c.Field("Levels", &LevelLoader::Levels); }

    std::vector<eng::Ref<eng::GameObject>> Levels;

    void OnStart() override;
};
