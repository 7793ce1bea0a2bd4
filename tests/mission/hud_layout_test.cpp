// The mission HUD and its panels on four screens (landscape and portrait phones with their
// notches, 720p and 4K): every widget lies in the safe area, no two widgets overlap unless one
// holds the other (or both are parts of one control), and every text fits its box. The frozen
// screens are checked with the ad banners they show.
#include <algorithm>
#include <string>

#include "scene_fixture.h"
#include "tests/support/layout_check.h"

#include "platform/services/ad_platform.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "state/saved_keys.h"

using GlobalInfo::MainGameInfo;

namespace {

using layout_check::Screen;
using layout_check::kScreens;
using layout_check::ScreenOf;

class HudLayout : public ShippedScenes, public ::testing::WithParamInterface<Screen> {
protected:
    HudLayout() : ShippedScenes(ScreenOf(GetParam())) {}

    void SetUp() override {
        ui->SetSafeArea(GetParam().safe);
        ads = engine.AddSubsystem(std::make_unique<eng::AdPlatform>(engine));  // the frozen screens' banners
        engine.Get<eng::PrefsModule>()->store().SetInt(SavedKeys::RateUs, 1);  // the rate pop-up is a modal of its own
        engine.Get<eng::PrefsModule>()->store().SetInt(SavedKeys::Coins, 1234567);  // a long balance
        Load("MainMission");
    }
    void Play() {
        Tap("Canvas/Briefing/StartButton");
        Run(1);
    }

    /// An inactive child (Find sees only active objects).
    eng::GameObject* Child(const char* parent, const char* name) {
        eng::GameObject* p = engine.Find(parent);
        if (p)
            for (auto& c : p->children())
                if (c->name() == name) return c.get();
        ADD_FAILURE() << parent << "/" << name << " is missing";
        return nullptr;
    }

    void ExpectLaidOutWell(const char* state) {
        SCOPED_TRACE(state);
        Frame();
        layout_check::ExpectLaidOutWell(*ui, GetParam().safe);
    }
    /// A frozen screen shows the rectangle and the bottom banner beside its card.
    void ExpectBannersBesideTheCard(const char* state) {
        SCOPED_TRACE(state);
        Run(0.2);  // the banners load and the card steps aside
        EXPECT_EQ(ads->visibleBanners(), 2);
        ExpectLaidOutWell(state);
        // a 50 dp banner takes at least the share of the screen it takes at 1280 x 720
        const float shortSide = static_cast<float>(std::min(GetParam().width, GetParam().height));
        int banners = 0;
        for (const auto& placed : ui->placed())
            if (placed.widget->gameObject().Path() == "AdBanners/Banner" && placed.rect.width > placed.rect.height) {
                ++banners;
                EXPECT_GE(placed.rect.height / shortSide, 50.0f / 720 - 1e-4f) << "a banner too small for the screen";
            }
        EXPECT_GE(banners, 1);
    }

    eng::AdPlatform* ads = nullptr;
};

TEST_P(HudLayout, EveryScreenOfTheMissionFits) {
    ExpectLaidOutWell("briefing");
    Play();
    ASSERT_TRUE(Child("Canvas/HUD", "Locked"));
    Child("Canvas/HUD", "Locked")->SetActive(true);
    ExpectLaidOutWell("play, target locked");
    ASSERT_TRUE(Child("Canvas/HUD", "WarningBox"));
    Child("Canvas/HUD", "WarningBox")->SetActive(true);
    Frame();
    ExpectLaidOutWell("play, turned over");

    Tap("Canvas/GamePly/PauseButton");
    ASSERT_TRUE(engine.Find("Canvas/PausePanel"));
    ExpectBannersBesideTheCard("paused");
    Tap("Canvas/PausePanel/Resume");

    MainGameInfo::health = -1;
    Frame();
    ASSERT_TRUE(engine.Find("Canvas/FailPanel"));
    ExpectBannersBesideTheCard("failed");
}

TEST_P(HudLayout, TheClearPanelFits) {
    Play();
    for (auto& enemy : Handler()->mission_Levels[0]->children()) engine.Destroy(enemy.get());
    Run(2.5);
    ASSERT_TRUE(engine.Find("Canvas/ClearPanel"));
    ExpectBannersBesideTheCard("cleared");
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& screen) { return std::string(screen.param.name); });

}  // namespace
