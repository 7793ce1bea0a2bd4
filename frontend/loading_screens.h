// Loading screens. Each shows a bar (`loadingBar`, a sprite whose fill is the bar) and its
// percentage (`Loadingpercent`) filling over P seconds, and - except LoadingAd - begins a
// background load 3 s + W after it is shown (see loading_routines.h):
//
//   loadmenu      P and W drawn once, 8..10 s and 6..8 s    scene number 1
//   LoadLevel     P = W = 4 s                                LevelName[0]
//   loadGamePlay  P = W = 4 s, hides the second banner       LevelName[0], only when the saved
//                                                            "GameMode" is "Levels"
//   LoadingAd     P = 4 s on every activation; shows the rectangle and main banners, and 4 s
//                 later hides the rectangle and its own object (an overlay, no load)
//
// LoadingBehaviour clears the mission flags and loads scene number 3 at once.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

/// Fields shared by the loading screens.
class LoadingScreenBase : public eng::Behaviour {
public:
    template <class C>
    static void Describe(C& c) {
        c.Field("loadingBar", &LoadingScreenBase::loadingBar);
        c.Field("Loadingpercent", &LoadingScreenBase::Loadingpercent);
    }

    eng::Ref<eng::Sprite> loadingBar;     ///< fill 0..1 is the bar
    eng::Ref<eng::Label> Loadingpercent;  ///< "37%"
};

class loadmenu : public LoadingScreenBase {
public:
    ENG_COMPONENT(loadmenu)
    static void Describe(eng::ClassBuilder<loadmenu>& c) { LoadingScreenBase::Describe(c); }

    void OnStart() override;

    float progressSeconds() const { return progressSeconds_; }
    float waitSeconds() const { return waitSeconds_; }

private:
    float progressSeconds_ = 0;  // drawn at first activation
    float waitSeconds_ = 0;
};

class LoadLevel : public LoadingScreenBase {
public:
    ENG_COMPONENT(LoadLevel)
    static void Describe(eng::ClassBuilder<LoadLevel>& c) {
        LoadingScreenBase::Describe(c);
        c.Field("LevelName", &LoadLevel::LevelName);
    }

    std::vector<std::string> LevelName;  ///< only the first entry is loaded

    void OnStart() override;
};

class loadGamePlay : public LoadingScreenBase {
public:
    ENG_COMPONENT(loadGamePlay)
    static void Describe(eng::ClassBuilder<loadGamePlay>& c) {
        LoadingScreenBase::Describe(c);
        c.Field("LevelName", &loadGamePlay::LevelName);
    }

    std::vector<std::string> LevelName;  ///< only the first entry is loaded

    void OnStart() override;

private:
    eng::Routine LoadWhenInLevelsMode();
};

class LoadingAd : public LoadingScreenBase {
public:
    ENG_COMPONENT(LoadingAd)
    static void Describe(eng::ClassBuilder<LoadingAd>& c) { LoadingScreenBase::Describe(c); }

    void OnEnable() override;

private:
    eng::Routine HideAfterDelay();
};

class LoadingBehaviour : public eng::Behaviour {
public:
    ENG_COMPONENT(LoadingBehaviour)
    static void Describe(eng::ClassBuilder<LoadingBehaviour>&) {}

    void OnStart() override;
};
