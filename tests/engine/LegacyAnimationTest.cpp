// Clip animations: keyframe sampling, wrap modes, events to bound methods and receivers.
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/LegacyAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// A clip that moves "Finger" from x 0 to 4 over 2 s with events at 0, 1 and 2 s.
AnimationClip PressClip(WrapMode wrap) {
    // The two halves have different slopes, 1 and 3 per second, so a sample at 1.5 s must give 1 +
    // 3 * 0.5 = 2.5; a straight line from first to last key would give 3.
    AnimationClip clip;
    clip.Name = "Press_Hold";
    clip.Wrap = wrap;
    clip.Length = 2.0f;
    AnimationCurve curve;
    curve.Path = "Finger";
    curve.Property = TweenProperty::LocalPosition;
    curve.Keys = {{0.0f, {0.0f, 0.0f, 0.0f, 0.0f}}, {1.0f, {1.0f, 0.0f, 0.0f, 0.0f}}, {2.0f, {4.0f, 0.0f, 0.0f, 0.0f}}};
    clip.Curves.push_back(curve);
    // The list is out of time order, so the tests also depend on the sorting when they expect
    // Begin first.
    clip.Events = {{1.0f, "Middle", {}}, {0.0f, "Begin", {}}, {2.0f, "End", {}}}; // sorted by AddClip
    return clip;
}

class LegacyAnimationFixture : public testing::Test {
protected:
    explicit LegacyAnimationFixture() {
        finger = &root.AddChild("Finger");
        animation = &root.AddComponent<LegacyAnimation>();
        // The receiver sits on the same object as the animation and records each method name it is
        // sent, in order.
        root.AddComponent<AnimationEvents>().AddListener([this](const std::string& method) { events.push_back(method); });
    }
    float X() const { return finger->LocalTransform().LocalPosition.x; }
    // Updates from the root down, so the root's active state counts as it would in a real frame.
    void Step(float dt) { LegacyAnimation::UpdateAll(root, dt); }

    GameObject root{"Guide"};
    GameObject* finger = nullptr;
    LegacyAnimation* animation = nullptr;
    std::vector<std::string> events;
};

TEST_F(LegacyAnimationFixture, OnceSamplesKeysFiresEventsAndStops) {
    animation->AddClip(PressClip(WrapMode::Once));
    // An unknown clip name returns false and starts nothing.
    EXPECT_FALSE(animation->Play("Missing"));
    // Without a name, Play picks the default clip, here the one just added.
    ASSERT_TRUE(animation->Play());
    EXPECT_TRUE(animation->IsPlaying("Press_Hold"));
    // The event at time 0 belongs to the first step, though the clip was already started by Play.
    Step(0.5f);
    EXPECT_FLOAT_EQ(X(), 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"Begin"}));
    Step(1.0f);
    EXPECT_FLOAT_EQ(X(), 2.5f);
    // Time would reach 2.5 s; it is held at the 2 s end, so x is 4, End fires and the clip stops.
    Step(1.0f);
    EXPECT_FLOAT_EQ(X(), 4.0f);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"Begin", "Middle", "End"}));
    Step(1.0f);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(LegacyAnimationFixture, LoopWrapsAndFiresEachCycle) {
    animation->AddClip(PressClip(WrapMode::Loop));
    animation->Play("Press_Hold");
    // One full cycle and 0.5 s of the next: the End of the first and the Begin of the second both
    // fire in this single step.
    Step(2.5f);
    EXPECT_FLOAT_EQ(X(), 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"Begin", "Middle", "End", "Begin"}));
    Step(2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Begin", "Middle", "End", "Begin", "Middle", "End", "Begin"}));
    EXPECT_TRUE(animation->IsPlaying());
    // Stop does not put the object back to the first key.
    animation->Stop();
    Step(1.0f);
    EXPECT_FLOAT_EQ(X(), 0.5f) << "stop keeps the values";
}

TEST_F(LegacyAnimationFixture, PingPongAndClampForever) {
    animation->AddClip(PressClip(WrapMode::PingPong));
    animation->Play();
    // The clip turns round at 2 s, so 2.5 s reads the curve at 1.5 s.
    Step(2.5f);
    EXPECT_FLOAT_EQ(X(), 2.5f) << "half a second back from the end";
    animation->AddClip(PressClip(WrapMode::ClampForever)); // replaces the clip of that name
    EXPECT_EQ(animation->Clips().size(), 1u);
    animation->Play();
    // Well past the end, the last value is held and, unlike Once, the clip still counts as
    // playing.
    Step(5.0f);
    EXPECT_FLOAT_EQ(X(), 4.0f);
    EXPECT_TRUE(animation->IsPlaying());
}

TEST_F(LegacyAnimationFixture, BoundMethodsRunBeforeReceiversAndMayStopTheClip) {
    AnimationClip clip = PressClip(WrapMode::Once);
    std::vector<std::string> calls;
    animation->AddClip(clip);
    // The bindings go on the stored clip, since the local one was handed over before. Each lambda
    // keeps a reference to its event, so the Events list must not be changed while they are in
    // use.
    for (AnimationEvent& event : animation->MutableClips()[0].Events)
        event.Bound = [&calls, &event, this] {
            calls.push_back("bound " + event.Method);
            if (event.Method == "Middle") animation->Stop();
        };
    // On listens for one method name, while AddListener in the fixture hears them all.
    root.GetComponent<AnimationEvents>()->On("Middle", [&] { calls.push_back("handler Middle"); });
    animation->Play();
    // The step passes Begin at 0 and Middle at 1 s. Stopping inside Middle's bound method does not
    // keep that event from its handler.
    Step(1.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"bound Begin", "bound Middle", "handler Middle"}));
    EXPECT_FALSE(animation->IsPlaying());
    // Events run before the curves are applied, so x stays 0 instead of 2.5.
    EXPECT_FLOAT_EQ(X(), 0.0f) << "stopped by an event before this step's values applied";
}

TEST_F(LegacyAnimationFixture, PlayAutomaticallyAndInactiveObjects) {
    animation->AddClip(PressClip(WrapMode::Once));
    animation->SetPlayAutomatically(true);
    root.SetActive(false);
    // An inactive root is skipped altogether, so automatic play has not begun and no time is
    // stored up.
    Step(1.0f);
    EXPECT_FALSE(animation->IsPlaying());
    root.SetActive(true);
    // The clip starts and moves on in the same step, reaching x 1 at 1 s; counting the inactive
    // second would give 4.
    Step(1.0f);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(X(), 1.0f);
}

TEST(AnimationCurveTest, HoldsBeforeTheFirstAndAfterTheLastKey) {
    AnimationCurve curve;
    // A curve without keys gives zeros.
    EXPECT_EQ(curve.Evaluate(1.0f), (Vector4{}));
    curve.Keys = {{1.0f, {2.0f, 0.0f, 0.0f, 0.0f}}, {3.0f, {6.0f, 2.0f, 0.0f, 0.0f}}};
    EXPECT_EQ(curve.Evaluate(0.0f).x, 2.0f);
    // Time 2 is halfway between the keys at 1 and 3, so x is (2 + 6) / 2 = 4 and y is (0 + 2) / 2
    // = 1.
    EXPECT_EQ(curve.Evaluate(2.0f), (Vector4{4.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(curve.Evaluate(9.0f).x, 6.0f);
}

} // namespace
} // namespace Vedevuz
