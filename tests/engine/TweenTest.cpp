// Tweens: eased values at exact times, delay, loops and ping-pong, pause, rewind and restart,
// callbacks once per play, control by id over subtrees, inactive objects, time scales, chains.
#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/prefab/Prefab.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// A tween of the local x from 0 to 10 over one second, linear.
Tween& AddMove(GameObject& object, const std::string& id, float duration = 1.0f) {
    // The object owns the tween, so this reference ends with the tween, its object or an ancestor.
    // Tests that destroy objects count actions or look up names afterwards and don't touch the
    // tween again.
    Tween& tween = object.AddComponent<Tween>();
    tween.SetId(id);
    tween.SetProperty(TweenProperty::LocalPosition);
    // A fixed start keeps the values independent of where the object stood before, so tests can
    // park it at 99 or 42 and tell an untouched object from a written one.
    tween.SetFrom({0.0f, 0.0f, 0.0f, 0.0f});
    tween.SetTo({10.0f, 0.0f, 0.0f, 0.0f});
    tween.SetDuration(duration);
    // Linear lets each expected x be read off the clock: 0.25 s of a one-second pass gives 2.5.
    tween.SetEase(Ease::Linear);
    return tween;
}

// Reads the transform and not the tween, so the tests check what really reached the object.
float X(const GameObject& object) { return object.LocalTransform().LocalPosition.x; }

// GoogleTest builds a new fixture for each test, so tweens, callbacks and positions from one test
// can't leak into another.
class TweenFixture : public testing::Test {
protected:
    // Game time and unscaled time advance alike here. A test in which they must differ calls
    // TweenSystem::Update itself.
    void Step(float dt) { TweenSystem::Update(root, dt, dt); }
    // Must stay declared before object: members are initialised in declaration order, and object
    // is a reference to a child that root creates.
    GameObject root{"Root"};
    GameObject& object = root.AddChild("Panel_Time");
};

// T is the progress through a pass, from 0 to 1, and not a time in seconds.
struct EaseCase {
    Ease Curve;
    float T;
    float Expected;
};

TEST(EaseTest, ValuesAtKnownPoints) {
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InBounce at 0.5 mirrors OutBounce: 1 - 0.765625
    // = 0.234375. The Back and Elastic rows go below 0 or above 1, so only the progress may be
    // clamped, not the result.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f, 0.5f},          {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},    {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(Evaluate(c.Curve, c.T), c.Expected, 1e-5f) << EaseName(c.Curve) << " at " << c.T;
    // Covers the enum by number, which needs its values to run without gaps from 0 to InOutBounce.
    // An ease placed after InOutBounce would not be tested here.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        // The ends have to be exact for curves whose plain formula only comes near them: 2^-10,
        // about 0.00098, for InExpo at 0 would fail this tolerance.
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << EaseName(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << EaseName(ease);
        // Progress past the end gives the end value: an unclamped InQuad would return 4 here.
        EXPECT_NEAR(Evaluate(ease, 2.0f), 1.0f, 1e-6f) << "clamped";
        EXPECT_EQ(ParseEase(EaseName(ease)), ease);
    }
    // One letter too many gives an empty optional, so a misspelt name is not matched by its
    // beginning.
    EXPECT_FALSE(ParseEase("OutBackk").has_value());
}

TEST_F(TweenFixture, EasedValueReachesTheObjectAtExactTimes) {
    Tween& tween = AddMove(object, "Move");
    tween.SetEase(Ease::OutQuad);
    // 99 is neither the start nor the end, so the 0 expected after Play shows that Play itself
    // writes the start, before any update.
    object.LocalTransform().LocalPosition.x = 99.0f;
    tween.Play();
    EXPECT_FLOAT_EQ(X(object), 0.0f) << "the start shows at once";
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(object), 7.5f);
    // Time adds up to 0.75 s, where OutQuad gives 1 - 0.25 * 0.25 = 0.9375 and x is 9.375.
    Step(0.25f);
    EXPECT_NEAR(X(object), 10.0f * Evaluate(Ease::OutQuad, 0.75f), 1e-5f);
    // The total is now 1.25 s. The quarter second past the end is dropped and the value stays on
    // the target.
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(object), 10.0f);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenFixture, DelayHoldsTheObjectThenStartsWithTheOverflow) {
    Tween& tween = AddMove(object, "Move");
    tween.SetDelay(0.5f);
    int starts = 0;
    tween.SetOnStart([&] { ++starts; });
    object.LocalTransform().LocalPosition.x = 99.0f;
    tween.Play();
    // Waiting out the delay counts as playing, though OnStart has not been called yet.
    EXPECT_TRUE(tween.IsPlaying());
    Step(0.25f);
    EXPECT_FLOAT_EQ(X(object), 99.0f) << "nothing applies during the delay";
    EXPECT_EQ(starts, 0);
    // 0.75 s have passed: 0.5 s go to the delay and the remaining 0.25 s into the pass, so x is
    // 2.5. Dropping the remainder would leave x at 0 and make the timing depend on the frame rate.
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(object), 2.5f);
    EXPECT_EQ(starts, 1);
    Step(0.5f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenFixture, RestartLoopsCompleteOnceAfterTheLastPass) {
    Tween& tween = AddMove(object, "Move");
    tween.SetLoop(TweenLoop::Restart, 3);
    int completes = 0;
    int steps = 0;
    tween.SetOnComplete([&] { ++completes; });
    tween.SetOnStepComplete([&] { ++steps; });
    tween.Play();
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(object), 5.0f);
    // At 1.25 s the second pass is a quarter done. The overflow carries into it, and the finished
    // pass reports one step.
    Step(0.75f);
    EXPECT_FLOAT_EQ(X(object), 2.5f);
    EXPECT_EQ(steps, 1);
    Step(1.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 0);
    // At 3.25 s the third pass has ended. The last pass calls OnComplete in place of
    // OnStepComplete, so three passes give two steps and one completion, and x rests at the end
    // value instead of wrapping to 2.5.
    Step(1.0f);
    EXPECT_FLOAT_EQ(X(object), 10.0f);
    EXPECT_EQ(completes, 1);
    Step(5.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(steps, 2);
}

TEST_F(TweenFixture, PingPongGoesThereAndBack) {
    Tween& tween = AddMove(object, "Zoom");
    // The count is of single passes, so 2 means once there and once back.
    tween.SetLoop(TweenLoop::PingPong, 2);
    int completes = 0;
    tween.SetOnComplete([&] { ++completes; });
    tween.Play();
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(object), 5.0f);
    // 1.25 s is a quarter into the way back: 10 - 2.5 = 7.5.
    Step(0.75f);
    EXPECT_FLOAT_EQ(X(object), 7.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(object), 2.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(object), 0.0f) << "an even number of passes ends at the start";
    EXPECT_EQ(completes, 1);

    // Three passes end at the far end; one long step crosses them all.
    tween.SetLoop(TweenLoop::PingPong, 3);
    // The tween is complete, so it needs Restart to run with the new loop settings. An odd number
    // of passes leaves it at 10, and crossing them all in one update still completes it once.
    tween.Restart();
    Step(10.0f);
    EXPECT_FLOAT_EQ(X(object), 10.0f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenFixture, EndlessLoopsNeverComplete) {
    Tween& tween = AddMove(object, "TimeRotate");
    // A negative count means endless.
    tween.SetLoop(TweenLoop::Restart, -1);
    int completes = 0;
    tween.SetOnComplete([&] { ++completes; });
    tween.Play();
    // 0.25 is exact in binary, so a hundred steps add up to exactly 25 s with no rounding. On that
    // boundary an endless tween already shows the next pass's start, 0, where a finite one would
    // rest at 10.
    for (int i = 0; i < 100; ++i) Step(0.25f);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(completes, 0);
    EXPECT_FLOAT_EQ(X(object), 0.0f); // 25 s: at the start of a pass
    // The mode wins over the count: the 5 given here is not kept.
    tween.SetLoop(TweenLoop::None, 5);
    EXPECT_EQ(tween.Loops(), 1) << "no loop means one pass";
}

TEST_F(TweenFixture, PauseHoldsAndPlayResumes) {
    Tween& tween = AddMove(object, "Move");
    tween.Play();
    Step(0.5f);
    tween.Pause();
    EXPECT_EQ(tween.State(), TweenState::Paused);
    EXPECT_FALSE(tween.IsPlaying());
    // Time spent paused is not saved up: after resuming, 0.25 s lead from 5 to 7.5, not to the
    // end.
    Step(1.0f);
    EXPECT_FLOAT_EQ(X(object), 5.0f);
    tween.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(X(object), 7.5f);
}

TEST_F(TweenFixture, RewindRestoresTheStartOnlyAfterARun) {
    Tween& tween = AddMove(object, "Move");
    // A start of 3 differs from both the default 0 and the parked 42, so each assertion can tell
    // which value was written.
    tween.SetFrom({3.0f, 0.0f, 0.0f, 0.0f});
    object.LocalTransform().LocalPosition.x = 42.0f;
    tween.Rewind();
    EXPECT_FLOAT_EQ(X(object), 42.0f) << "a tween that never ran leaves the object alone";

    tween.Play();
    // Halfway from 3 to 10 the object stands at 6.5, so the 3 read after Rewind must have been
    // written by it.
    Step(0.5f);
    tween.Rewind();
    EXPECT_FLOAT_EQ(X(object), 3.0f);
    EXPECT_EQ(tween.State(), TweenState::Idle);
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(object), 3.0f) << "rewound means stopped";

    // A delayed tween rewound during its delay has not run either.
    tween.SetDelay(1.0f);
    object.LocalTransform().LocalPosition.x = 42.0f;
    tween.Play();
    // Only half of the delay has passed, so no start value was applied and there is nothing to
    // restore. The full run earlier in this test no longer counts, because the rewind ended it.
    Step(0.5f);
    tween.Rewind();
    EXPECT_FLOAT_EQ(X(object), 42.0f);
}

TEST_F(TweenFixture, CompletedTweenNeedsRewindOrRestartAndCompletesOncePerPlay) {
    Tween& tween = AddMove(object, "Move");
    int completes = 0;
    tween.SetOnComplete([&] { ++completes; });
    tween.Play();
    Step(2.0f);
    EXPECT_EQ(completes, 1);
    tween.Play();
    Step(2.0f);
    EXPECT_EQ(completes, 1) << "Play leaves a completed tween completed";
    // Restart writes the start at once, without waiting for an update, and allows one more
    // completion.
    tween.Restart();
    EXPECT_FLOAT_EQ(X(object), 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(object), 5.0f);
    Step(0.5f);
    EXPECT_EQ(completes, 2);
    // Rewind followed by Play does in two calls what Restart does in one, since Rewind takes the
    // tween back to Idle.
    tween.Rewind();
    tween.Play();
    Step(1.0f);
    EXPECT_EQ(completes, 3);
    tween.Complete(); // already complete: nothing
    EXPECT_EQ(completes, 3);
}

TEST_F(TweenFixture, CompletionCallbackIsReplacedAppendedOnesStay) {
    Tween& tween = AddMove(object, "Move");
    std::vector<std::string> calls;
    // Three kinds of completion callback are kept apart: the bound one, the single one that
    // SetOnComplete replaces, and the appended list. They run in that order, whatever the order in
    // which they were set.
    tween.SetBoundOnComplete([&] { calls.push_back("bound"); });
    tween.SetOnComplete([&] { calls.push_back("first"); });
    tween.SetOnComplete([&] { calls.push_back("second"); });
    tween.AppendOnComplete([&] { calls.push_back("appended"); });
    tween.Play();
    Step(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"bound", "second", "appended"}));
    calls.clear();
    // Null clears only the replaceable callback; the bound and the appended ones still run.
    tween.SetOnComplete(nullptr);
    tween.Restart();
    Step(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"bound", "appended"}));
}

// The appended listeners are read in place: those a listener appends (enough to move the list)
// wait for the next end, and every one runs once per end, in order.
TEST_F(TweenFixture, ListenersAppendedByAListenerWaitForTheNextEnd) {
    Tween& tween = AddMove(object, "Move");
    std::vector<std::string> calls;
    int added = 0;
    tween.AppendOnComplete([&] {
        calls.push_back("first");
        for (int i = 0; i < 40; ++i) {
            // The number is copied for each listener. Capturing added by reference would make them
            // all report its latest value.
            const int n = ++added;
            tween.AppendOnComplete([&calls, n] { calls.push_back("added " + std::to_string(n)); });
        }
    });
    tween.AppendOnComplete([&] { calls.push_back("second"); });
    tween.Play();
    Step(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    tween.Restart();
    Step(1.0f);
    // The 40 appended at this end (41 to 80) wait in turn.
    ASSERT_EQ(calls.size(), 42u);
    // The 42 calls are the two original listeners followed by the 40 appended at the first end, so
    // the last index, 41, holds "added 40".
    EXPECT_EQ(calls[0], "first");
    EXPECT_EQ(calls[1], "second");
    EXPECT_EQ(calls[2], "added 1");
    EXPECT_EQ(calls[41], "added 40");
}

TEST_F(TweenFixture, IdsSelectTweensOnTheObjectOrItsSubtree) {
    Tween& own = AddMove(object, "GameStart_In");
    Tween& other = AddMove(object, "Other");
    GameObject& child = object.AddChild("Image_Time");
    Tween& childTween = AddMove(child, "GameStart_In");
    GameObject& hidden = object.AddChild("Hidden");
    hidden.SetActive(false);
    Tween& hiddenTween = AddMove(hidden, "GameStart_In");

    EXPECT_EQ(TweenSystem::Play(object, "GameStart_In"), 1);
    EXPECT_TRUE(own.IsPlaying());
    EXPECT_FALSE(childTween.IsPlaying());
    // The result counts the tweens found, not those that changed state: own is already playing and
    // is still one of the three.
    EXPECT_EQ(TweenSystem::Play(object, "GameStart_In", true), 3);
    EXPECT_TRUE(childTween.IsPlaying());
    EXPECT_TRUE(hiddenTween.IsPlaying()) << "inactive tweens are played too; they wait";
    EXPECT_FALSE(other.IsPlaying());
    EXPECT_TRUE(TweenSystem::IsPlaying(object, "GameStart_In"));
    EXPECT_EQ(TweenSystem::Play(object, "NoSuchId", true), 0);

    // An object's own tweens come first, in the order they were added, then those of its children
    // in hierarchy order. Callers can rely on this order.
    EXPECT_EQ(TweenSystem::GetTweens(object, false), (std::vector<Tween*>{&own, &other}));
    EXPECT_EQ(TweenSystem::GetTweens(object, true), (std::vector<Tween*>{&own, &other, &childTween, &hiddenTween}));
    // The third argument set to false leaves out tweens on inactive objects; by default they are
    // included.
    EXPECT_EQ(TweenSystem::GetTweens(object, true, false), (std::vector<Tween*>{&own, &other, &childTween}));
    EXPECT_EQ(TweenSystem::Find(object, "GameStart_In", true), &own);

    EXPECT_EQ(TweenSystem::Pause(object, "GameStart_In", true), 3);
    EXPECT_FALSE(TweenSystem::IsPlaying(object, "GameStart_In", true));
    Step(0.5f);
    // Takes no id and covers the whole subtree, the hidden child included.
    TweenSystem::RewindAll(object);
    for (Tween* tween : TweenSystem::GetTweens(object, true)) EXPECT_EQ(tween->State(), TweenState::Idle);
}

TEST_F(TweenFixture, TweensOfInactiveObjectsDoNotAdvance) {
    Tween& tween = AddMove(object, "Move");
    tween.Play();
    Step(0.25f);
    root.SetActive(false); // an inactive ancestor is enough
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(object), 2.5f);
    // The half second spent inactive is lost, not caught up: the tween goes on from 0.25 s.
    root.SetActive(true);
    Step(0.25f);
    EXPECT_FLOAT_EQ(X(object), 5.0f);
}

TEST_F(TweenFixture, PlayOnStartBeginsAtTheFirstUpdateThatFindsTheObjectActive) {
    object.SetActive(false);
    Tween& tween = AddMove(object, "Intro");
    tween.SetPlayOnStart(true);
    // An update that finds the object inactive must not use up the automatic start, or the tween
    // would never begin once the object is shown.
    Step(0.5f);
    EXPECT_EQ(tween.State(), TweenState::Idle);
    object.SetActive(true);
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(object), 5.0f) << "starts and advances in the same update";
    Step(0.5f);
    tween.Rewind();
    Step(0.5f);
    EXPECT_EQ(tween.State(), TweenState::Idle) << "play on start happens once";
}

TEST_F(TweenFixture, TimeScalesAndUnscaledTime) {
    Tween& slow = AddMove(object, "Cupboard_Move");
    GameObject& other = root.AddChild("Other");
    Tween& unscaled = AddMove(other, "Ui");
    unscaled.SetIgnoreTimeScale(true);
    // Selects by id over the subtree as Play does, and returns how many tweens it found.
    EXPECT_EQ(TweenSystem::SetTimeScale(root, "Cupboard_Move", 0.5f, true), 1);
    slow.Play();
    unscaled.Play();
    TweenSystem::Update(root, 0.0f, 0.5f); // game time stopped
    EXPECT_FLOAT_EQ(X(object), 0.0f);
    EXPECT_FLOAT_EQ(X(other), 5.0f);
    // Half speed turns 0.5 s into 0.25 s of tween time, so x is 2.5.
    TweenSystem::Update(root, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(X(object), 2.5f);
    // Unlike Pause, a scale of 0 leaves the state at playing.
    slow.SetTimeScale(0.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(X(object), 2.5f) << "time scale 0 holds the tween";
    EXPECT_TRUE(slow.IsPlaying());
}

TEST_F(TweenFixture, FromCurrentStartsAtTheValueWhenThePassBegins) {
    Tween& tween = AddMove(object, "Move");
    // Overrides the start of 0 that AddMove set.
    tween.SetFromCurrent(true);
    tween.SetDelay(0.5f);
    object.LocalTransform().LocalPosition.x = 4.0f;
    tween.Play();
    object.LocalTransform().LocalPosition.x = 6.0f; // moved during the delay
    // Uses up exactly the delay, so the pass begins here and takes 6 as its start. The next half
    // second gives 6 + (10 - 6) * 0.5 = 8; a start read at Play would give 7.
    Step(0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(object), 8.0f);
    // Goes back to the captured start, 6, and neither to the 4 at Play nor to the 0 from SetFrom.
    tween.Rewind();
    EXPECT_FLOAT_EQ(X(object), 6.0f);
}

TEST_F(TweenFixture, PropertiesOtherThanPosition) {
    GameObject& ui = root.AddChild("Image_Countdown");
    auto& image = ui.AddComponent<Image>();
    // None of the three tweens here sets a duration, so the quarter values below rest on a default
    // of one second.
    Tween& fill = ui.AddComponent<Tween>();
    fill.SetProperty(TweenProperty::FillAmount);
    fill.SetFrom({1.0f, 0.0f, 0.0f, 0.0f});
    fill.SetTo({0.0f, 0.0f, 0.0f, 0.0f});
    fill.SetEase(Ease::Linear);
    fill.Play();
    Tween& alpha = ui.AddComponent<Tween>();
    alpha.SetProperty(TweenProperty::Alpha);
    alpha.SetFrom({1.0f, 0.0f, 0.0f, 0.0f});
    alpha.SetTo({0.0f, 0.0f, 0.0f, 0.0f});
    alpha.SetEase(Ease::Linear);
    alpha.Play();
    Tween& spin = ui.AddComponent<Tween>();
    // Angles are in degrees; a quarter of -360 is -90.
    spin.SetProperty(TweenProperty::LocalRotationZ);
    spin.SetFrom({0.0f, 0.0f, 0.0f, 0.0f});
    spin.SetTo({-360.0f, 0.0f, 0.0f, 0.0f});
    spin.SetEase(Ease::Linear);
    spin.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.75f);
    EXPECT_NEAR(ui.LocalTransform().LocalRotation.EulerZ(), -90.0f, 1e-3f);

    // With a canvas group, alpha goes to the group and the colour stays.
    auto& group = ui.AddComponent<CanvasGroup>();
    // The group was added after this tween had already run, so the target of alpha must be looked
    // up when writing and not remembered from the first play.
    alpha.Restart();
    Step(0.5f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.75f) << "once a group exists the colour is left alone";

    GameObject& sprite = root.AddChild("Flag");
    auto& renderer = sprite.AddComponent<SpriteRenderer>();
    // With no Image on the object, the colour goes to the sprite renderer, the vector's x, y, z
    // and w becoming r, g, b and a.
    WriteAnimatedProperty(sprite, TweenProperty::Color, {0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(renderer.GetColor(), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(ReadAnimatedProperty(sprite, TweenProperty::FillAmount), (Vector4{})) << "no image: zero";
    WriteAnimatedProperty(sprite, TweenProperty::FillAmount, {0.5f, 0.0f, 0.0f, 0.0f}); // no target: ignored
}

TEST_F(TweenFixture, CompletionChainsPlayTweensElsewhereByPath) {
    GameObject& form = root.AddChild("Form");
    form.AddExistingComponent(std::make_unique<PrefabInstance>("Assets/Game/UI/UIForms/GameReady.prefab"));
    GameObject& ready = form.AddChild("Ready");
    GameObject& go = form.AddChild("Go");
    Tween& readyIn = AddMove(ready, "Ready_In");
    // A leading slash starts at the object holding the PrefabInstance, here Form. From the top of
    // the tree it would find nothing, as Root has no child Go.
    readyIn.AddChainLink({"/Go", "Go_Out", false, false});
    // This path is relative to Ready, the tween's own object. The third field asks for a restart
    // instead of a plain play.
    readyIn.AddChainLink({"../Go", "Go_Again", true, false});
    Tween& goOut = AddMove(go, "Go_Out");
    Tween& goAgain = AddMove(go, "Go_Again");
    // Run to its end first, so that a plain Play from the link would have no effect and only a
    // restart can set it going.
    goAgain.Play();
    Step(2.0f);
    EXPECT_TRUE(goAgain.IsComplete());

    readyIn.Play();
    // Go stands after Ready in the hierarchy, yet its tweens must not advance in the update that
    // completed Ready_In.
    Step(1.0f);
    EXPECT_TRUE(readyIn.IsComplete());
    EXPECT_TRUE(goOut.IsPlaying());
    EXPECT_TRUE(goAgain.IsPlaying()) << "a restarting link replays a completed tween";
    EXPECT_FLOAT_EQ(X(go), 0.0f) << "tweens started during an update wait for the next one";
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(go), 5.0f);
}

// Lists of every size around the room a tween list keeps inside itself: each tween is met once,
// in hierarchy order, and tweens that an earlier action destroyed are skipped, on both sides of
// that room.
TEST_F(TweenFixture, ActionsOverManyTweensFollowTheHierarchyAndSkipDestroyedOnes) {
    const std::size_t sizes[] = {1, TweenRefList::kInline - 1, TweenRefList::kInline, TweenRefList::kInline + 1,
                                 2 * TweenRefList::kInline + 3};
    for (std::size_t size : sizes) {
        // Each size gets a tree of its own, apart from the fixture's root, so the counts include
        // no other tweens.
        GameObject list{"List"};
        std::vector<GameObject*> holders;
        for (std::size_t i = 0; i < size; ++i) {
            GameObject& holder = list.AddChild("Holder" + std::to_string(i));
            // Every other holder nests its tween one level deeper, so that the order is the walk's.
            GameObject& owner = i % 2 == 0 ? holder : holder.AddChild("Inner");
            // Played at once, so that the pause and rewind further down have a state to change.
            AddMove(owner, "Out").Play();
            holders.push_back(&holder);
        }
        const std::vector<Tween*> expected = TweenSystem::GetTweens(list, true);
        ASSERT_EQ(expected.size(), size);
        std::vector<Tween*> met;
        TweenSystem::ForEachTween(list, true, [&met](Tween& tween) { met.push_back(&tween); });
        EXPECT_EQ(met, expected) << size << " tweens";

        // The first action destroys the last holder and, when the list has spilled, the first
        // holder past the inline room: both are skipped, everything else is met.
        std::vector<GameObject*> doomed{holders.back()};
        // With exactly kInline + 1 holders, the first one past the inline room is also the last
        // and is doomed already. The stricter comparison keeps it from being destroyed twice.
        if (size > TweenRefList::kInline + 1) doomed.push_back(holders[TweenRefList::kInline]);
        std::size_t actions = 0;
        TweenSystem::ForEachTween(list, true, [&](Tween&) {
            // The counter is raised after the comparison, so only the first action destroys
            // anything.
            if (actions++ == 0)
                for (GameObject* holder : doomed) list.DestroyChild(*holder);
        });
        // With one holder, the action destroys the very tween it was called for, and that call
        // still counts. With more, the doomed ones are skipped before their turn.
        EXPECT_EQ(actions, size == 1 ? 1 : size - doomed.size()) << size << " tweens";

        // Control by id counts what it found and acts on the living ones, wherever they stand.
        EXPECT_EQ(TweenSystem::Pause(list, "Out", true), static_cast<int>(size == 1 ? 0 : size - doomed.size()));
        EXPECT_FALSE(TweenSystem::IsPlaying(list, "Out", true)) << size << " tweens";
        // For size 1 the list is empty by now, and the rewind and the walk must cope with that.
        TweenSystem::RewindAll(list);
        TweenSystem::ForEachTween(list, true, [size](Tween& tween) { EXPECT_EQ(tween.State(), TweenState::Idle) << size; });
    }
}

// Find and IsPlaying walk depth first: a grandchild under the first child comes before the
// second child, and the object's own tweens before any child's.
TEST_F(TweenFixture, FindAndIsPlayingWalkDepthFirst) {
    GameObject& first = object.AddChild("First");
    GameObject& grandchild = first.AddChild("Grandchild");
    GameObject& second = object.AddChild("Second");
    Tween& deep = AddMove(grandchild, "In");
    Tween& shallow = AddMove(second, "In");
    EXPECT_EQ(TweenSystem::Find(object, "In"), nullptr) << "not in the subtree unless asked";
    EXPECT_EQ(TweenSystem::Find(object, "In", true), &deep);
    // The first match, deep, stays idle. IsPlaying therefore has to look past it and can't just
    // ask about the tween that Find returns.
    shallow.Play();
    EXPECT_FALSE(TweenSystem::IsPlaying(object, "In"));
    EXPECT_TRUE(TweenSystem::IsPlaying(object, "In", true)) << "a later tween with the id plays";
    EXPECT_FALSE(TweenSystem::IsPlaying(object, "Other", true));
    // Added last but found first: the place in the tree decides, not the order of creation.
    Tween& own = AddMove(object, "In");
    EXPECT_EQ(TweenSystem::Find(object, "In", true), &own);
    EXPECT_EQ(TweenSystem::Find(object, "In"), &own);
}

TEST_F(TweenFixture, CallbacksMayDestroyTweensDuringTheUpdate) {
    GameObject& first = root.AddChild("First");
    GameObject& second = root.AddChild("Second");
    Tween& a = AddMove(first, "Out");
    Tween& b = AddMove(second, "Out");
    // The tween's own holder is destroyed last, so the callback needs none of its captures once
    // the tween that holds it is gone.
    a.SetOnComplete([&] {
        root.DestroyChild(second); // a tween later in this update
        root.DestroyChild(first);  // the completing tween itself
    });
    int bCompletes = 0;
    b.SetOnComplete([&] { ++bCompletes; });
    a.Play();
    b.Play();
    // Both tweens reach their end in this step. First is walked before Second, so the second tween
    // is destroyed just before its own completion would have been reported.
    Step(1.0f);
    // Looked up by name, because the references first and second no longer refer to living
    // objects.
    EXPECT_EQ(root.FindChild("First"), nullptr);
    EXPECT_EQ(root.FindChild("Second"), nullptr);
    EXPECT_EQ(bCompletes, 0);
}

TEST_F(TweenFixture, ZeroDurationCompletesAtTheFirstUpdate) {
    Tween& tween = AddMove(object, "Snap", 0.0f);
    int completes = 0;
    tween.SetOnComplete([&] { ++completes; });
    tween.Play();
    // Play alone never completes a tween without duration, so its caller gets no completion
    // callback in the middle of the call.
    EXPECT_EQ(completes, 0);
    // An update of no time at all is enough to finish, and it must put the end value on the object
    // before the test reads it.
    Step(0.0f);
    EXPECT_FLOAT_EQ(X(object), 10.0f);
    EXPECT_EQ(completes, 1);
}

} // namespace
} // namespace Vedevuz
