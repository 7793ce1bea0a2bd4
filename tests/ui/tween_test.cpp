// Alpha tweens and cross-fades run on game time and stand still at time scale 0.
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "tests/ui/ui_fixture.h"

namespace {

class TweenTest : public UiFixture {
protected:
    // Steps whole frames of 0.25 s and rounds to the nearest count, so a quotient just under a
    // whole number does not lose a frame: 2.5 s is 10 frames. Anything under 0.125 s runs none.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s / 0.25f + 0.5f); i < n; ++i) Frame(0.25f);
    }
};

TEST_F(TweenTest, AnAlphaTweenFadesTheObjectAndItsChildren) {
    auto* title = engine.CreateObject("MissionLabel");
    auto* label = title->AddComponent<eng::Label>();
    auto* frame = engine.CreateObject("Frame", title)->AddComponent<eng::Sprite>();
    Frame();
    // No start value is given, so the fade sets out from the alpha the label has, which is 1.
    auto* tween = eng::TweenAlpha::Begin(*title, 5, 0);
    EXPECT_FLOAT_EQ(label->alpha(), 1);
    Seconds(2.5f);
    // One frame moves the alpha by 0.25 / 5 = 0.05, which the tolerance of 0.06 just covers.
    EXPECT_NEAR(label->alpha(), 0.5f, 0.06f);  // within one frame of the midpoint
    EXPECT_NEAR(frame->alpha(), label->alpha(), 1e-6);

    engine.time().timeScale = 0;
    float frozen = label->alpha();
    // The frames still run, 40 of them, but none of them advances game time.
    Seconds(10);
    EXPECT_FLOAT_EQ(label->alpha(), frozen);

    engine.time().timeScale = 1;
    // 2.5 s and 3 s make 5.5 s, past the end at 5 s, so the alpha must stop at exactly 0. The
    // finished tween disables itself but stays on the object.
    Seconds(3);
    EXPECT_FLOAT_EQ(label->alpha(), 0);
    EXPECT_TRUE(tween->finished());
    EXPECT_FALSE(tween->enabled());
}

TEST_F(TweenTest, RemovingATweenLeavesTheAlphaWhereItWas) {
    auto* flash = engine.CreateObject("Blood");
    auto* sprite = flash->AddComponent<eng::Sprite>();
    Frame();
    auto* tween = eng::TweenAlpha::Begin(*flash, 1.8f, 0.7f, 0);
    // The start value shows at once, before any frame has run.
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.7f);
    Seconds(1);
    // Only the tween component is destroyed. After about 1 s of 1.8 the alpha is between 0.7 and
    // 0, and the 2 s below would have taken a live tween to the end.
    engine.Destroy(tween);
    Frame();
    float left = sprite->alpha();
    Seconds(2);
    EXPECT_FLOAT_EQ(sprite->alpha(), left);
    EXPECT_GT(left, 0);
}

TEST_F(TweenTest, ACrossFadeMovesTheRenderedAlphaOverGameTime) {
    auto* black = engine.CreateObject("BlackScreen")->AddComponent<eng::Sprite>();
    Frame();
    black->SetRenderedAlpha(1);
    black->CrossFadeAlpha(0, 0.5f);
    Seconds(0.25f);
    // One frame of 0.25 s is half of the 0.5 s fade.
    EXPECT_NEAR(black->renderedAlpha(), 0.5f, 1e-5);

    engine.time().timeScale = 0;
    Seconds(1);
    EXPECT_NEAR(black->renderedAlpha(), 0.5f, 1e-5);

    engine.time().timeScale = 1;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(black->renderedAlpha(), 0);
    EXPECT_FALSE(black->crossFading());
    EXPECT_FLOAT_EQ(black->alpha(), 1);  // the colour's own alpha is untouched
}

TEST_F(TweenTest, ACrossFadeIgnoringTheTimeScaleGoesOnWhileFrozen) {
    auto* s = engine.CreateObject("Overlay")->AddComponent<eng::Sprite>();
    Frame();
    engine.time().timeScale = 0;
    // The last argument makes the fade ignore the time scale, so two frames of 0.25 s complete it
    // although game time stands still.
    s->CrossFadeAlpha(0, 0.5f, true);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(s->renderedAlpha(), 0);
}

}  // namespace
