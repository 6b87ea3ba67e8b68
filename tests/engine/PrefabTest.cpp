// Prefabs: the documented example round trip, independent instances, strict errors with their
// exact messages, registry extension, method binding and the material files.
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/prefab/MethodBindings.h"
#include "engine/prefab/Prefab.h"
#include "engine/prefab/PrefabComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextComponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// Text goes in as a JSON string, is parsed into an asset, and the tests then check either the
// objects built from it or the exact error message. For prefabs, Parse returns a template or null
// with the error filled in, Instantiate builds a GameObject tree that the caller owns, and raw
// component pointers taken from that tree are valid only while it lives. Method names in the data
// stay plain strings until BindMethods joins them to callbacks, so binding has to come before the
// clicks and updates that should call them. Materials go through their own Parse with the same
// null-plus-message contract. The helpers read the documented example and material files from the
// source tree and gather logged errors.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened puts nothing into the stream, so the result is an empty string
    // and not an exception. Callers notice a missing file through an empty text or a failed parse.
    out << in.rdbuf();
    return out.str();
}

// The first ```json block of the prefab format document.
std::string DocumentedExample() {
    // The build defines VEDEVUZ_SOURCE_ASSETS, and the document is looked up two levels above that
    // folder, so moving either one breaks this lookup.
    const std::string doc = ReadFile(std::filesystem::path(VEDEVUZ_SOURCE_ASSETS) / ".." / ".." / "docs" / "prefabs.md");
    const std::size_t start = doc.find("```json\n");
    // The opening fence with its newline is 8 characters, and the search for the closing fence
    // starts right after it. When no opening fence was found, start is npos and start + 8 wraps
    // around to 7; the search is still well defined, and the check below rejects the result.
    const std::size_t end = doc.find("```", start + 8);
    if (start == std::string::npos || end == std::string::npos) return {};
    // The text between the fences, without either of them. With start 100 and end 150 this takes
    // 42 characters from position 108 up to and including 149.
    return doc.substr(start + 8, end - start - 8);
}

// Gathers error messages for as long as it lives. Sink comes after Errors on purpose: members are
// built in order and destroyed in reverse, so the vector exists whenever the callback can run. The
// callback holds this, so a collector must stay at the address where it was built.
struct ErrorCollector {
    std::vector<std::string> Errors;
    ScopedLogSink Sink{[this](LogLevel level, const std::string& m) {
        // The comparison relies on the log levels being declared in rising severity; a level
        // placed above Error would be collected too.
        if (level >= LogLevel::Error) Errors.push_back(m);
    }};
};

TEST(PrefabTest, DocumentedExampleBuildsTheTreeItDescribes) {
    const std::string text = DocumentedExample();
    // An empty text means the document is missing or holds no json block. Stopping here gives a
    // clearer failure than a parse error would.
    ASSERT_FALSE(text.empty());
    std::string error;
    auto prefab = PrefabAsset::Parse("Assets/Game/UI/UIForms/GameTimeForm.prefab", text, error);
    ASSERT_NE(prefab, nullptr) << error;
    EXPECT_EQ(prefab->AssetName(), "Assets/Game/UI/UIForms/GameTimeForm.prefab");

    std::unique_ptr<GameObject> form = prefab->Instantiate();
    // The root of every instance carries a PrefabInstance, which ties the tree back to the asset
    // name passed to Parse.
    ASSERT_NE(form->GetComponent<PrefabInstance>(), nullptr);
    EXPECT_EQ(form->GetComponent<PrefabInstance>()->AssetName(), prefab->AssetName());
    EXPECT_EQ(form->Name(), "GameTimeForm");
    ASSERT_EQ(form->ChildCount(), 4u);

    GameObject* panel = form->Find("Panel_Time");
    ASSERT_NE(panel, nullptr);
    const auto* rect = panel->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0.5f, 1.0f}));
    EXPECT_EQ(rect->SizeDelta(), (Vector2{600.0f, 180.0f}));
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{0.0f, -40.0f}));
    EXPECT_EQ(TweenSystem::GetTweens(*panel, false).size(), 2u);
    const Tween* pulse = TweenSystem::Find(*panel, "NoTime_Scale");
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(pulse->Loop(), TweenLoop::PingPong);
    // -1 stands for repeating forever; 0 is refused at parse time, as the table of bad prefabs
    // shows.
    EXPECT_EQ(pulse->Loops(), -1);
    EXPECT_EQ(pulse->GetEase(), Ease::InOutSine);
    EXPECT_EQ(pulse->To(), (Vector4{1.2f, 1.2f, 1.0f, 0.0f}));

    // Find takes names joined by slashes, which is why a prefab object may not have a '/' in its
    // own name.
    const auto* time = form->Find("Panel_Time/Time")->GetComponent<UIText>();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->Text(), "60.0");
    EXPECT_EQ(time->FontName(), "ARLRDBD");
    EXPECT_EQ(time->FontSize(), 64.0f);
    EXPECT_EQ(time->Alignment(), TextAlignment::Left);
    EXPECT_FALSE(time->RaycastTarget());
    EXPECT_EQ(form->Find("Panel_Time/Image_Time")->LocalTransform().LocalPosition, (Vector3{-220.0f, 0.0f, 0.0f}));

    const Tween* in = TweenSystem::Find(*form, "GameStart_In");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(in->Chain().size(), 1u);
    // Parsing keeps the chain target as text. The leading slash starts the path at the form, and
    // the last check of this test shows it reaching Panel_Time.
    EXPECT_EQ(in->Chain()[0].Target, "/Panel_Time");
    EXPECT_EQ(in->Chain()[0].Id, "Time_In");

    // Only the name of the method is stored here. Nothing is connected, and an unbound name is no
    // parse error; BindMethods deals with both.
    EXPECT_EQ(form->Find("Button_Pause")->GetComponent<Button>()->OnClickMethod(), "OnPauseClicked");
    const auto* emitter = form->Find("Burst")->GetComponent<ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->Name(), "P_Burger_Complete");
    EXPECT_EQ(emitter->BurstCount(), 12);
    EXPECT_EQ(emitter->Seed(), 42u);
    EXPECT_EQ(emitter->Lifetime().Max, 0.8f);
    EXPECT_EQ(emitter->StartColor(), (Color{1.0f, 0.9f, 0.3f, 1.0f}));
    const auto* animation = form->Find("Finger")->GetComponent<LegacyAnimation>();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->GetClip("Press"), nullptr);
    EXPECT_EQ(animation->GetClip("Press")->Length, 1.0f);
    EXPECT_EQ(animation->GetClip("Press")->Events.at(0).Method, "OnFingerDown");

    // The chain in the data plays the panel's entry when the form's fade-in completes.
    TweenSystem::Play(*form, "GameStart_In");
    // This single update has to finish GameStart_In and start the chained Time_In on another
    // object. A chained tween that waited for the next update would fail the check below.
    TweenSystem::Update(*form, 0.3f, 0.3f);
    EXPECT_TRUE(TweenSystem::IsPlaying(*panel, "Time_In"));
}

// Changes one instance in several ways, then checks a second instance made before the changes and
// a third made after them. The second shows that instances share no state, the third that the
// template kept its name.
TEST(PrefabTest, InstancesAreIndependentOfEachOtherAndOfTheTemplate) {
    std::string error;
    auto prefab = PrefabAsset::Parse("Plate.prefab", R"({
        "name": "Plate", "position": [1, 2, 3], "rotation": 90, "scale": [2, 2],
        "components": [{"type": "SpriteRenderer", "sprite": "Assets/Game/Textures/Item/Package/Package_Paper.png",
                        "sortingLayer": "Default", "order": 3, "color": "#ff800080",
                        "material": {"name": "Glow", "floats": {"_GlowStrength": 0.1}}}],
        "children": [{"name": "Cont", "position": [0, 0, -1], "active": false}]
    })", error);
    ASSERT_NE(prefab, nullptr) << error;
    auto first = prefab->Instantiate();
    auto second = prefab->Instantiate();
    EXPECT_EQ(first->LocalTransform().LocalPosition, (Vector3{1.0f, 2.0f, 3.0f}));
    // A single number for rotation means degrees about z. The angle is read back out of the stored
    // rotation, so it is compared with a tolerance.
    EXPECT_NEAR(first->LocalTransform().LocalRotation.EulerZ(), 90.0f, 1e-4f);
    // Two scale numbers set x and y and leave z at 1, not 0, which would flatten the object.
    EXPECT_EQ(first->LocalTransform().LocalScale, (Vector3{2.0f, 2.0f, 1.0f}));
    auto* sprite = first->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->SortingOrder(), 3);
    // The colour's bytes are red, green, blue, alpha. In #ff800080 green and alpha are both hex
    // 80, which is 128, so each channel becomes 128 / 255, about 0.502.
    EXPECT_NEAR(sprite->GetColor().g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(sprite->GetColor().a, 128.0f / 255.0f, 1e-6f);
    ASSERT_NE(sprite->SharedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(sprite->SharedMaterial()->GetFloat("_GlowStrength"), 0.1f);
    EXPECT_FALSE(first->FindChild("Cont")->ActiveSelf());

    first->SetName("Changed");
    sprite->SetSortingOrder(9);
    first->FindChild("Cont")->SetActive(true);
    // MaterialInstance must give this renderer a material of its own. If it handed out the shared
    // one, the second instance would read 0.3 below instead of 0.1.
    sprite->MaterialInstance().SetFloat("_GlowStrength", 0.3f);
    EXPECT_EQ(second->Name(), "Plate");
    EXPECT_EQ(second->GetComponent<SpriteRenderer>()->SortingOrder(), 3);
    EXPECT_FALSE(second->FindChild("Cont")->ActiveSelf());
    EXPECT_FLOAT_EQ(second->GetComponent<SpriteRenderer>()->SharedMaterial()->GetFloat("_GlowStrength"), 0.1f);
    // Instantiated after the edits: had the first instance shared its root with the template, this
    // name would be "Changed".
    EXPECT_EQ(prefab->Instantiate()->Name(), "Plate");
}

// One row of the table below: a prefab text and the complete message it must produce. Both members
// point at string literals, so a row owns nothing.
struct BadPrefab {
    const char* Text;
    const char* Message;
};

TEST(PrefabTest, BadPrefabsNameTheAssetThePathAndTheReason) {
    // Each message gives the asset, the place and the reason. In the place, a slash steps into a
    // nested object and a dot names a field of it, so root/children[1]/components[0].duration is
    // the duration of the first component of the second child. That row also shows that an empty
    // object is a valid child, because the error is found in the one after it. Some limits depend
    // on other fields: the slider value is held between its own minValue and maxValue, and the
    // fillOrigin range is the one for a Horizontal fill.
    const BadPrefab cases[] = {
        {R"([])", "A.prefab: root: expected an object"},
        {R"({"nmae": "X"})", "A.prefab: root.nmae: unknown field"},
        {R"({"name": "A/B"})", "A.prefab: root.name: must not hold '/'"},
        {R"({"active": "yes"})", "A.prefab: root.active: expected true or false, got a string"},
        {R"({"position": [1, 2, 3, 4]})", "A.prefab: root.position: expected an array of 1 to 3 numbers, got 4"},
        {R"({"position": [1, "2"]})", "A.prefab: root.position[1]: expected a number, got a string"},
        {R"({"rotation": [0, 0, 1]})", "A.prefab: root.rotation: expected degrees about z or a quaternion [x, y, z, w]"},
        {R"({"components": {}})", "A.prefab: root.components: expected an array, got an object"},
        {R"({"components": [3]})", "A.prefab: root/components[0]: expected an object, got a number"},
        {R"({"components": [{}]})", "A.prefab: root/components[0].type: missing"},
        {R"({"components": [{"type": "Rigidbody"}]})", "A.prefab: root/components[0].type: unknown component type \"Rigidbody\""},
        {R"({"children": [{}, {"components": [{"type": "Tween", "id": "Score_Zoom", "property": "LocalScale", "duration": "fast"}]}]})",
         "A.prefab: root/children[1]/components[0].duration: expected a number, got a string"},
        {R"({"components": [{"type": "Tween", "id": "X", "property": "LocalScale", "duration": -1}]})",
         "A.prefab: root/components[0].duration: must be between 0 and 3600, got -1"},
        {R"({"components": [{"type": "Tween", "property": "Alpha"}]})", "A.prefab: root/components[0].id: missing"},
        {R"({"components": [{"type": "Tween", "id": "X"}]})", "A.prefab: root/components[0].property: missing"},
        {R"({"components": [{"type": "Tween", "id": "X", "property": "Size"}]})",
         "A.prefab: root/components[0].property: unknown value \"Size\""},
        {R"({"components": [{"type": "Tween", "id": "X", "property": "LocalScale", "ease": "OutBackk"}]})",
         "A.prefab: root/components[0].ease: unknown value \"OutBackk\""},
        {R"({"components": [{"type": "Tween", "id": "X", "property": "Alpha", "to": 1.5}]})",
         "A.prefab: root/components[0].to: must be between 0 and 1 for Alpha"},
        {R"({"components": [{"type": "Tween", "id": "X", "property": "Color", "to": [1, 2, 1, 1]}]})",
         "A.prefab: root/components[0].to: colour channels must be between 0 and 1"},
        {R"({"components": [{"type": "Tween", "id": "X", "property": "LocalScale", "loop": "PingPong", "loops": 0}]})",
         "A.prefab: root/components[0].loops: must be -1 (forever) or at least 1, got 0"},
        {R"({"components": [{"type": "Tween", "id": "X", "property": "LocalScale", "loops": 2}]})",
         "A.prefab: root/components[0].loops: needs loop \"Restart\" or \"PingPong\""},
        {R"({"components": [{"type": "Tween", "id": "X", "property": "LocalScale", "onCompletePlay": [{"target": "/A"}]}]})",
         "A.prefab: root/components[0]/onCompletePlay[0].id: missing"},
        {R"({"components": [{"type": "SpriteRenderer", "sortingOrder": 2}]})",
         "A.prefab: root/components[0].sortingOrder: unknown field"},
        {R"({"components": [{"type": "SpriteRenderer", "order": 1.5}]})",
         "A.prefab: root/components[0].order: expected a whole number, got 1.5"},
        {R"({"components": [{"type": "SpriteRenderer", "sortingLayer": "Backgroud"}]})",
         "A.prefab: root/components[0].sortingLayer: unknown sorting layer \"Backgroud\""},
        {R"({"components": [{"type": "SpriteRenderer", "color": [1, 1, 1.5]}]})",
         "A.prefab: root/components[0].color[2]: must be between 0 and 1, got 1.5"},
        {R"({"components": [{"type": "SpriteRenderer", "color": "#12345"}]})",
         "A.prefab: root/components[0].color: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"#12345\""},
        {R"({"components": [{"type": "SpriteRenderer", "material": {"floats": {"_GlowStrength": "x"}}}]})",
         "A.prefab: root/components[0]/material.floats._GlowStrength: expected a number, got a string"},
        {R"({"components": [{"type": "CanvasGroup", "alpha": 2}]})",
         "A.prefab: root/components[0].alpha: must be between 0 and 1, got 2"},
        {R"({"components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 3}]})",
         "A.prefab: root/components[0].fillOrigin: must be between 0 and 1, got 3"},
        {R"({"components": [{"type": "RectTransform", "anchorMin": [0.5, 0.6], "anchorMax": [0.5, 0.5]}]})",
         "A.prefab: root/components[0].anchorMax: must not be below anchorMin"},
        {R"({"components": [{"type": "Slider", "minValue": 0, "maxValue": 1, "value": 2}]})",
         "A.prefab: root/components[0].value: must be between 0 and 1, got 2"},
        {R"({"components": [{"type": "ScrollRect"}]})", "A.prefab: root/components[0].content: missing"},
        {R"({"components": [{"type": "Button", "onClick": ""}]})",
         "A.prefab: root/components[0].onClick: is empty; name the method the button calls, or leave the key out when the program connects it"},
        {R"({"components": [{"type": "LegacyAnimation", "clips": [{"name": "A", "curves": [{"property": "LocalScale",
             "keys": [{"time": 1, "value": [1, 1, 1]}, {"time": 0.5, "value": [1, 1, 1]}]}]}]}]})",
         "A.prefab: root/components[0]/clips[0]/curves[0]/keys[1].time: keys must be in time order"},
        {R"({"components": [{"type": "LegacyAnimation", "clips": [{"name": "A"}], "defaultClip": "B"}]})",
         "A.prefab: root/components[0].defaultClip: no clip named \"B\""},
        {R"({"components": [{"type": "LegacyAnimation", "clips": [{"name": "A", "events": [{"time": 1}]}]}]})",
         "A.prefab: root/components[0]/clips[0]/events[0].method: missing"},
        {R"({"components": [{"type": "ParticleEmitter", "lifetime": [2, 1]}]})",
         "A.prefab: root/components[0].lifetime: the minimum is above the maximum"},
        {R"({"components": [{"type": "ParticleEmitter", "seed": -1}]})",
         "A.prefab: root/components[0].seed: expected a whole number of 0 or more, got -1"},
    };
    // The checks in this loop are EXPECT and print the prefab text, so one wrong row is identified
    // and the remaining rows still run.
    for (const BadPrefab& c : cases) {
        // A fresh string for every row, so a message left by an earlier row cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_EQ(PrefabAsset::Parse("A.prefab", c.Text, error), nullptr) << c.Text;
        EXPECT_EQ(error, c.Message) << c.Text;
    }
    std::string error;
    // The text breaks off after 9 characters, so the parser reports the end of input at column 10.
    EXPECT_EQ(PrefabAsset::Parse("A.prefab", "{\"name\": ", error), nullptr);
    // rfind with position 0 matches only at the very start, so this is a prefix test. The rest of
    // the message is the JSON library's own wording and is left open.
    EXPECT_EQ(error.rfind("A.prefab: invalid JSON: parse error at line 1, column 10", 0), 0u) << error;
    // A number too large for a double is the parser's out-of-range error, not a syntax error.
    EXPECT_EQ(PrefabAsset::Parse("A.prefab", R"({"name": "A", "position": [1e400, 0]})", error), nullptr);
    EXPECT_EQ(error, "A.prefab: invalid JSON: number overflow parsing '1e400'");
}

// A component kind the game adds: registered on a copy of the built-in registry.
class Spinner : public Component {
public:
    // Copies the concrete type through its copy constructor, so Speed travels from the template
    // into every instance. A component kind without its own Clone is refused by Parse, as
    // NotCopyable shows.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Spinner>(*this); }
    // Differs from the default of 1 that the factory passes for a missing "speed" field, so the
    // value in a parsed prefab comes from the factory and not from here.
    float Speed = 0.0f;
};
// Keeps the Clone it inherits from Component, which is what makes the "Broken" kind below fail.
class NotCopyable : public Component {};

TEST(PrefabTest, RegistryCopiesTakeNewKindsAndLayers) {
    // Held by value, so the registrations below change this copy alone; the last checks of the
    // test confirm that the built-in registry does not know Spinner.
    PrefabComponentRegistry registry = PrefabComponentRegistry::Builtin();
    registry.Register("Spinner", [](PrefabFields& fields, GameObject&) {
        auto spinner = std::make_unique<Spinner>();
        // The arguments after the name are the default, the minimum and the maximum. The factory
        // does not test the result itself: 4 passes, while 400 makes the whole parse fail with the
        // field's path in the message.
        spinner->Speed = fields.Float("speed", 1.0f, 0.0f, 100.0f);
        return spinner;
    });
    registry.Register("Broken", [](PrefabFields&, GameObject&) { return std::make_unique<NotCopyable>(); });
    // The layer names a prefab may use belong to the registry too, and the sprite below needs
    // "Background" to be among them.
    registry.SetLayers(SortingLayers({"Background", "Default", "UI"}));

    std::string error;
    auto prefab = PrefabAsset::Parse("Gear.prefab", R"({"components": [{"type": "Spinner", "speed": 4},
        {"type": "SpriteRenderer", "sortingLayer": "Background"}]})", registry, error);
    ASSERT_NE(prefab, nullptr) << error;
    EXPECT_EQ(prefab->Instantiate()->GetComponent<Spinner>()->Speed, 4.0f);

    EXPECT_EQ(PrefabAsset::Parse("Gear.prefab", R"({"components": [{"type": "Spinner", "speed": 400}]})", registry, error), nullptr);
    EXPECT_EQ(error, "Gear.prefab: root/components[0].speed: must be between 0 and 100, got 400");
    // That a component cannot be copied comes out at parse time, before anyone asks for an
    // instance.
    EXPECT_EQ(PrefabAsset::Parse("Gear.prefab", R"({"components": [{"type": "Broken"}]})", registry, error), nullptr);
    EXPECT_EQ(error, "Gear.prefab: root/components[0]: component type \"Broken\" cannot be copied");
    // The overload without a registry argument uses the built-in one, where Spinner is an unknown
    // type.
    EXPECT_EQ(PrefabAsset::Parse("Gear.prefab", R"({"components": [{"type": "Spinner"}]})", error), nullptr)
        << "the built-in registry itself is unchanged";
    EXPECT_EQ(PrefabComponentRegistry::Builtin().Find("Spinner"), nullptr);
}

TEST(PrefabTest, BindMethodsConnectsNamedMethodsAndReportsMissingOnesOnce) {
    std::string error;
    auto prefab = PrefabAsset::Parse("Assets/Game/UI/UIForms/PauseForm.prefab", R"({
        "name": "PauseForm",
        "components": [{"type": "Tween", "id": "Frame_BG_Shadow_In", "property": "Alpha", "from": 0, "to": 1,
                        "duration": 0.1, "onComplete": "OnShown", "onStart": "OnStarting"}],
        "children": [
          {"name": "Panel", "active": false, "children": [
            {"name": "Button_Continue", "components": [{"type": "Button", "onClick": "BtnContinueClicked"}]},
            {"name": "Button_Exit", "components": [{"type": "Button", "onClick": "BtnExitClicked"}]}]},
          {"name": "Finger", "components": [{"type": "LegacyAnimation", "clips": [{"name": "Tap",
             "events": [{"time": 0, "method": "PlayReadGoSound"}, {"time": 0.5, "method": "Missing"},
                        {"time": 0.6, "method": "Missing"}]}]}]}
        ]})", error);
    ASSERT_NE(prefab, nullptr) << error;
    auto form = prefab->Instantiate();
    std::vector<std::string> calls;
    // The callbacks hold calls by reference, and the order of its entries is the order in which
    // the methods ran. BtnExitClicked and Missing are left out on purpose.
    const MethodBindings bindings{
        {"BtnContinueClicked", [&] { calls.push_back("continue"); }},
        {"OnShown", [&] { calls.push_back("shown"); }},
        {"OnStarting", [&] { calls.push_back("starting"); }},
        {"PlayReadGoSound", [&] { calls.push_back("sound"); }},
    };
    // Must exist before BindMethods runs, because the errors are logged during that call.
    ErrorCollector errors;
    // The 3 matches the references without a binding: BtnExitClicked once and Missing twice. The
    // log holds only two errors, because both Missing events belong to the same clip and are
    // reported together. Button_Exit sits under the inactive Panel, so binding has to cover
    // inactive objects as well.
    EXPECT_EQ(BindMethods(*form, bindings, prefab->AssetName()), 3);
    EXPECT_EQ(errors.Errors, (std::vector<std::string>{
        "Assets/Game/UI/UIForms/PauseForm.prefab: 'PauseForm/Panel/Button_Exit' Button.onClick names the method "
        "'BtnExitClicked', which is not bound",
        "Assets/Game/UI/UIForms/PauseForm.prefab: 'PauseForm/Finger' animation event of clip 'Tap' names the method "
        "'Missing', which is not bound"}));

    // Panel is inactive in the prefab, so it is fetched with the lookup that includes inactive
    // objects and switched on before its buttons are found and clicked.
    GameObject& panel = *form->FindIncludingInactive("Panel");
    panel.SetActive(true);
    auto* exit = form->Find("Panel/Button_Exit")->GetComponent<Button>();
    EXPECT_TRUE(exit->Click()) << "an unbound method does nothing, the click still counts";
    auto* resume = form->Find("Panel/Button_Continue")->GetComponent<Button>();
    resume->OnClick().RemoveAllListeners(); // code replacing listeners keeps the layout's method
    resume->Click();
    TweenSystem::Play(*form, "Frame_BG_Shadow_In");
    // The tween lasts 0.1 and the step is 0.2, so it starts and completes within this one update
    // and both of its callbacks have run, OnStarting first.
    TweenSystem::Update(*form, 0.2f, 0.2f);
    auto* finger = form->Find("Finger")->GetComponent<LegacyAnimation>();
    finger->Play("Tap");
    // One step of 1.0 passes the events at 0, 0.5 and 0.6. The one at 0 must fire although
    // playback begins exactly on it; the two Missing events do nothing.
    LegacyAnimation::UpdateAll(*form, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"continue", "starting", "shown", "sound"}));
    EXPECT_EQ(errors.Errors.size(), 2u) << "nothing more is logged while running";

    // Binding again replaces the methods.
    const MethodBindings others{{"BtnContinueClicked", [&] { calls.push_back("again"); }}};
    // The new bindings hold one method, so Button_Exit still names an unbound one. This collector
    // is there for what the second binding logs, and its content is not checked.
    ErrorCollector quiet;
    // Binds only the subtree under Panel; the form's tween and the Finger animation are outside
    // it.
    BindMethods(*form->Find("Panel"), others);
    resume->Click();
    EXPECT_EQ(calls.back(), "again");
}

TEST(MaterialTest, TheConveyorMaterialsParse) {
    const std::filesystem::path folder = std::filesystem::path(VEDEVUZ_SOURCE_ASSETS) / "Materials" / "Conveyor";
    for (const char* name : {"HorizontalBelt", "VerticalBelt", "DeskConveyor"}) {
        std::string error;
        const std::string asset = std::string("Assets/Game/Materials/Conveyor/") + name + ".mat";
        // The asset name and the text are passed separately, so Parse needs no file access. A
        // material file that is missing arrives as an empty text and shows up as a failed parse on
        // the next line.
        auto material = Material::Parse(asset, ReadFile(folder / (std::string(name) + ".mat")), error);
        ASSERT_NE(material, nullptr) << error;
        EXPECT_EQ(material->Name(), name);
        // The texture shares its base name with the material, so renaming one of these files means
        // renaming the other and changing the list above.
        EXPECT_EQ(material->MainTexture(), std::string("Assets/Game/Textures/Conveyor/") + name + ".png");
        EXPECT_EQ(material->TextureScale(), (Vector2{1.0f, 1.0f}));
    }
}

TEST(MaterialTest, PropertiesAndErrors) {
    std::string error;
    auto material = Material::Parse("Assets/Game/Materials/BurgerBorder.mat", R"({"name": "BurgerBorder", "shader": "Glow",
        "color": [1, 1, 1, 0.5], "floats": {"_GlowStrength": 0.1}, "vectors": {"_Origin": [1, 2]}})", error);
    ASSERT_NE(material, nullptr) << error;
    EXPECT_FLOAT_EQ(material->GetFloat("_GlowStrength"), 0.1f);
    // The second argument is what comes back for a name the material does not hold.
    EXPECT_EQ(material->GetFloat("_Missing", 7.0f), 7.0f);
    // A vector may be given with fewer than four numbers; the rest become 0, so [1, 2] reads as
    // (1, 2, 0, 0).
    EXPECT_EQ(material->GetVector("_Origin"), (Vector4{1.0f, 2.0f, 0.0f, 0.0f}));
    // 0.5 is exact in binary, so plain equality is enough here, while 0.1 above needs the float
    // comparison.
    EXPECT_EQ(material->GetColor().a, 0.5f);
    material->SetTextureOffset({0.5f, 0.0f});
    EXPECT_EQ(material->TextureOffset().x, 0.5f);

    // An unknown key is an error and not skipped, so a misspelt field cannot quietly leave a
    // default in place. The same error string serves all the calls below, so Parse has to replace
    // its content rather than append to it.
    EXPECT_EQ(Material::Parse("M.mat", R"({"name": "M", "textureOfset": [0, 0]})", error), nullptr);
    EXPECT_EQ(error, "M.mat: material.textureOfset: unknown field");
    EXPECT_EQ(Material::Parse("M.mat", R"({"floats": [1]})", error), nullptr);
    EXPECT_EQ(error, "M.mat: material.floats: expected an object of named values");
    // Four numbers is the upper limit for a vector; a fifth is refused rather than dropped.
    EXPECT_EQ(Material::Parse("M.mat", R"({"vectors": {"_Origin": [1, 2, 3, 4, 5]}})", error), nullptr);
    EXPECT_EQ(error, "M.mat: material.vectors._Origin: expected an array of 1 to 4 numbers, got 5");
    EXPECT_EQ(Material::Parse("M.mat", "nope", error), nullptr);
    EXPECT_EQ(error.rfind("M.mat: invalid JSON", 0), 0u);
    // Overflow is caught on the negative side too, and the message quotes the number with its
    // sign.
    EXPECT_EQ(Material::Parse("M.mat", R"({"floats": {"_Glow": -1e400}})", error), nullptr);
    EXPECT_EQ(error, "M.mat: invalid JSON: number overflow parsing '-1e400'");
}

} // namespace
} // namespace Vedevuz
