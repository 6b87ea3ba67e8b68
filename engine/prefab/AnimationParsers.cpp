// Prefab readers of the animation components: Tween, LegacyAnimation and AnimationEvents.
#include "engine/prefab/BuiltinParsers.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/Tween.h"

#include <algorithm>

namespace Vedevuz::BuiltinParsers {

namespace {

// Alpha and fill amount live in 0..1; colours per channel too.
void CheckValueRange(PrefabFields& fields, const std::string& key, TweenProperty property, const Vector4& value) {
    // Both ends are allowed. NaN fails both comparisons and so counts as outside.
    auto within = [](float v) { return v >= 0.0f && v <= 1.0f; };
    // Alpha and FillAmount are single numbers carried in x, so the other components are ignored.
    // Properties other than these two and Color pass without a range check.
    if ((property == TweenProperty::Alpha || property == TweenProperty::FillAmount) && !within(value.x))
        fields.Fail(key, "must be between 0 and 1 for " + std::string(property == TweenProperty::Alpha ? "Alpha" : "FillAmount"));
    if (property == TweenProperty::Color && !(within(value.x) && within(value.y) && within(value.z) && within(value.w)))
        fields.Fail(key, "colour channels must be between 0 and 1");
}

// A Color value without an alpha part means opaque.
Vector4 ReadValue(PrefabFields& fields, const std::string& key, TweenProperty property) {
    // Used both as the result for an absent key and as the fallback handed to Vec4. Scale falls
    // back to 1 on its three axes, since zero would collapse the object; the rest fall back to
    // zeros.
    const Vector4 fallback = property == TweenProperty::Color ? Vector4{1.0f, 1.0f, 1.0f, 1.0f}
                             : property == TweenProperty::LocalScale ? Vector4{1.0f, 1.0f, 1.0f, 0.0f}
                                                                      : Vector4{};
    if (!fields.Has(key)) return fallback;
    // These two must be written as arrays, so a lone number such as 2 for a uniform scale is
    // refused here. For other properties the accepted form is left to Vec4.
    if (property == TweenProperty::Color || property == TweenProperty::LocalScale) {
        const nlohmann::json& raw = fields.Json().at(key);
        if (!raw.is_array()) fields.Fail(key, "expected an array of numbers");
    }
    const Vector4 value = fields.Vec4(key, fallback);
    CheckValueRange(fields, key, property, value);
    return value;
}

std::unique_ptr<Component> ReadTween(PrefabFields& fields, GameObject&) {
    auto tween = std::make_unique<Tween>();
    tween->SetId(fields.RequiredString("id"));
    // Checked apart from the Enum read below, whose default would otherwise quietly turn a
    // forgotten property into LocalPosition.
    if (!fields.Has("property")) fields.Fail("property", "missing");
    // Must be read before "from" and "to", because ReadValue picks their defaults and range checks
    // by property.
    const TweenProperty property = fields.Enum("property", TweenProperty::LocalPosition, ParseTweenProperty);
    tween->SetProperty(property);
    tween->SetFromCurrent(fields.Bool("fromCurrent", false));
    // Read and checked even when fromCurrent is set, so a bad "from" is still reported.
    tween->SetFrom(ReadValue(fields, "from", property));
    tween->SetTo(ReadValue(fields, "to", property));
    tween->SetDuration(fields.Float("duration", 1.0f, 0.0f, 3600.0f));
    tween->SetDelay(fields.Float("delay", 0.0f, 0.0f, 3600.0f));
    tween->SetEase(fields.Enum("ease", Ease::OutQuad, ParseEase));
    const TweenLoop loop = fields.Enum("loop", TweenLoop::None, ParseTweenLoop);
    const int loops = fields.Int("loops", 1, -1, 1000000);
    // The range -1 to 1000000 includes 0, which means neither forever nor a number of runs, so it
    // is refused separately.
    if (loops == 0) fields.Fail("loops", "must be -1 (forever) or at least 1, got 0");
    // A count without a loop mode would have no meaning. Leaving out both passes, as loops
    // defaults to 1; "loops": 3 alone fails.
    if (loop == TweenLoop::None && loops != 1) fields.Fail("loops", "needs loop \"Restart\" or \"PingPong\"");
    tween->SetLoop(loop, loops);
    tween->SetIgnoreTimeScale(fields.Bool("ignoreTimeScale", false));
    tween->SetPlayOnStart(fields.Bool("playOnStart", false));
    tween->SetTimeScale(fields.Float("timeScale", 1.0f, 0.0f, 1000.0f));
    tween->SetOnCompleteMethod(fields.String("onComplete"));
    tween->SetOnStartMethod(fields.String("onStart"));
    for (const auto& [json, path] : fields.Objects("onCompletePlay")) {
        // Each link is read through its own PrefabFields with its own path, and finished once its
        // keys are read. The reader passed in as fields is not finished here.
        PrefabFields link(*json, path, fields.Layers());
        TweenChainLink chain;
        chain.Target = link.String("target");
        chain.Id = link.RequiredString("id");
        chain.Restart = link.Bool("restart", false);
        chain.IncludeChildren = link.Bool("includeChildren", false);
        link.Finish();
        tween->AddChainLink(std::move(chain));
    }
    return tween;
}

AnimationCurve ReadCurve(PrefabFields& fields) {
    AnimationCurve curve;
    curve.Path = fields.String("path");
    if (!fields.Has("property")) fields.Fail("property", "missing");
    curve.Property = fields.Enum("property", TweenProperty::LocalPosition, ParseTweenProperty);
    for (const auto& [json, path] : fields.Objects("keys")) {
        PrefabFields key(*json, path, fields.Layers());
        AnimationKey frame;
        frame.Time = key.RequiredFloat("time", 0.0f, 3600.0f);
        // Equal times are allowed: 0, 0.5, 0.5 passes and 0, 0.5, 0.4 fails. The order also makes
        // the last key the latest one, which ReadClip uses for the clip's length.
        if (!curve.Keys.empty() && frame.Time < curve.Keys.back().Time) key.Fail("time", "keys must be in time order");
        // Uses the curve's property, so keys follow the same defaults and limits as a tween's
        // "from" and "to". The property must therefore be read before the keys.
        frame.Value = ReadValue(key, "value", curve.Property);
        key.Finish();
        curve.Keys.push_back(frame);
    }
    // ReadClip calls Keys.back() on the result, which is undefined for an empty vector.
    if (curve.Keys.empty()) fields.Fail("keys", "a curve needs at least one key");
    return curve;
}

AnimationClip ReadClip(PrefabFields& fields) {
    AnimationClip clip;
    clip.Name = fields.RequiredString("name");
    clip.Wrap = fields.Enum("wrap", WrapMode::Once, ParseWrapMode);
    float last = 0.0f;
    for (const auto& [json, path] : fields.Objects("curves")) {
        PrefabFields curve(*json, path, fields.Layers());
        clip.Curves.push_back(ReadCurve(curve));
        curve.Finish();
        last = std::max(last, clip.Curves.back().Keys.back().Time);
    }
    for (const auto& [json, path] : fields.Objects("events")) {
        PrefabFields event(*json, path, fields.Layers());
        AnimationEvent entry;
        entry.Time = event.RequiredFloat("time", 0.0f, 3600.0f);
        entry.Method = event.RequiredString("method");
        event.Finish();
        // Events are not required to be in time order, so the latest is found with max rather than
        // taken from the final entry.
        last = std::max(last, entry.Time);
        clip.Events.push_back(std::move(entry));
    }
    // By default the clip runs to its latest key or event: keys ending at 1.5 and an event at 2
    // give 2. An explicit length wins even if it is shorter, and a clip with no curves or events
    // gets 0.
    clip.Length = fields.Float("length", last, 0.0f, 3600.0f);
    return clip;
}

std::unique_ptr<Component> ReadLegacyAnimation(PrefabFields& fields, GameObject&) {
    auto animation = std::make_unique<LegacyAnimation>();
    for (const auto& [json, path] : fields.Objects("clips")) {
        PrefabFields clip(*json, path, fields.Layers());
        AnimationClip read = ReadClip(clip);
        // ReadClip leaves its reader open, so it is finished here, after the last of the clip's
        // keys has been read.
        clip.Finish();
        // Must come before AddClip, or the lookup would find the clip just added. Names need to be
        // unique because clips are looked up by name.
        if (animation->GetClip(read.Name) != nullptr) clip.Fail("name", "a second clip named \"" + read.Name + "\"");
        animation->AddClip(std::move(read));
    }
    // Resolved after all clips are added, so the name can refer to any of them wherever the key
    // stands in the JSON. Without the key no default is set here.
    if (fields.Has("defaultClip")) {
        const std::string name = fields.String("defaultClip");
        if (animation->GetClip(name) == nullptr) fields.Fail("defaultClip", "no clip named \"" + name + "\"");
        animation->SetDefaultClip(name);
    }
    animation->SetPlayAutomatically(fields.Bool("playAutomatically", false));
    return animation;
}

std::unique_ptr<Component> ReadAnimationEvents(PrefabFields&, GameObject&) { return std::make_unique<AnimationEvents>(); }

} // namespace

// The readers have internal linkage, so these registrations are the way other code reaches them.
void RegisterAnimation(PrefabComponentRegistry& registry) {
    registry.Register("Tween", ReadTween);
    registry.Register("LegacyAnimation", ReadLegacyAnimation);
    registry.Register("AnimationEvents", ReadAnimationEvents);
}

} // namespace Vedevuz::BuiltinParsers
