/*
 * Runs UI tweens by ticking the world at 64 ticks a second, and checks values midway, at the end
 * and after a tween is stopped. Linear easing keeps the midway values simple fractions.
 */
#include <gtest/gtest.h>

#include "engine/Tween/TweenManager.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Label.h"
#include "engine/UI/UITweens.h"
#include "tests/engine/UI/UITestUtil.h"

using namespace Engine;
using namespace Engine::UI;

namespace
{
class UITweensTest : public EngineTest::UITest
{
};
} // namespace

TEST_F(UITweensTest, FadesAndFillsReachTheirEndValues)
{
    auto& img = MakeImage("img", Rect{0, 0, 10, 10});
    img.SetType(ImageType::Filled);
    Label* label = MakeRect("label", Rect{0, 0, 10, 10}).gameObject().AddComponent<Label>();
    auto* group = MakeRect("group", Rect{0, 0, 10, 10}).gameObject().AddComponent<CanvasGroup>();
    UITweens::Fade(img, 0.0f, 0.5f).SetEase(Ease::Linear);
    UITweens::Fade(*label, 0.25f, 0.5f).SetEase(Ease::Linear);
    UITweens::Fade(*group, 0.0f, 1.0f).SetEase(Ease::Linear);
    UITweens::FillAmount(img, 0.5f, 1.0f).SetEase(Ease::Linear);
    // The delay equals the length of the label's fade, so the two tweens, which both write its
    // alpha, run one after the other.
    UITweens::ColorTo(*label, Color(1, 0, 0, 1), 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Tick(16); // a quarter second
    // A quarter second is half of the image's fade but a quarter of the others: 1 - 0.25 = 0.75,
    // and 1 - 0.25 * 0.5 = 0.875.
    EXPECT_NEAR(img.Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(group->Alpha(), 0.75f, 1e-4f);
    EXPECT_NEAR(img.FillAmount(), 0.875f, 1e-4f);
    Tick(48);
    // Compared exactly, because a finished tween must land on its end value.
    EXPECT_EQ(img.Alpha(), 0.0f);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(img.FillAmount(), 0.5f);
    EXPECT_NEAR(label->GetColor().g, 0.5f, 1e-4f) << "the colour tween started after the fade";
    EXPECT_NEAR(label->GetColor().a, 0.25f + 0.75f * 0.5f, 1e-4f);
}

TEST_F(UITweensTest, MoveAnchoredDiesWithItsObjectAndIsKilledByTransform)
{
    RectTransform& rt = MakeRect("r", Rect{0, 0, 10, 10});
    UITweens::MoveAnchored(rt, Vector2(100, 0), 1.0f).SetEase(Ease::Linear);
    Tick(32);
    EXPECT_NEAR(rt.AnchoredPosition().x, 50.0f, 1e-3f);
    Tweens::Kill(rt.transform());
    Tick(32);
    // Killing leaves the rect where it was, without jumping to 100.
    EXPECT_NEAR(rt.AnchoredPosition().x, 50.0f, 1e-3f);

    auto& img = MakeImage("img", Rect{0, 0, 10, 10});
    UITweens::Fade(img, 0.0f, 1.0f);
    Destroy(&img.gameObject());
    Tick(70); // the tween dies with its target, without writing to it
    EXPECT_EQ(world->GetService<Engine::TweenManager>().ActiveCount(), 0u);
}
