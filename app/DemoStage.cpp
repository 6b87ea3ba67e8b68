// The demo stage: its prefab, labels, belt scrolling, pointer routing and the live labels.
#include "app/DemoStage.h"

#include "app/FrameRunner.h"
#include "app/RenderSetup.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "engine/prefab/ObjectPath.h"
#include "engine/prefab/Prefab.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextComponents.h"
#include "engine/ui/UILayout.h"
#include "game/host/FontLocator.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

namespace Vedevuz {

namespace {

// Loads a stage from a prefab and a JSON text file, then animates it and feeds it pointer input.
// Start puts the prefab under the engine's root, shares one Material per name, has LoadTexts find
// the labels and only then binds the button and slider callbacks that rewrite them. Each Frame
// moves the belts in fixed steps, then routes input, drives the slider and updates tweens, and
// Collect turns the resulting object tree into a draw list. The raw pointers to stage, slider and
// labels point into that tree, so they stay null until Start has filled them.
std::filesystem::path DefaultAssetDir() { return std::filesystem::path(VEDEVUZ_SOURCE_ASSETS); }

// The text of a file; false when it cannot be read.
bool ReadText(const std::filesystem::path& file, std::string& text) {
    // Binary mode keeps the bytes as they are in the file, with no newline translation on any
    // platform.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    // An empty file sets the fail bit of out, not of in, so it still counts as read and gives an
    // empty text; the parsers then decide about it.
    out << in.rdbuf();
    text = out.str();
    return true;
}

// Replaces the first "{0}" only: "{0} %" with "75" gives "75 %". A format without the mark comes
// back unchanged, so its label shows no value.
std::string Format(const std::string& format, const std::string& value) {
    std::string text = format;
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// The stage's backdrop: a dark blue, so that white and black both show against it.
constexpr Color kBackground{0.10f, 0.12f, 0.20f, 1.0f};

// A cycle of the slider while nobody holds it, in seconds.
constexpr double kSliderCycleSeconds = 4.0;

} // namespace

// m_CommandLine is declared before m_Engine and m_Resources and so is initialized first; their
// initializers read it after the argument has been moved from. Keep that order of members.
DemoStage::DemoStage(CommandLine commandLine)
    : m_CommandLine(std::move(commandLine)),
      m_Engine(EngineOptions{m_CommandLine.Seed, {}, DeviceInfo{}, m_CommandLine.Fps}),
      m_Resources(m_CommandLine.AssetDir.empty() ? DefaultAssetDir() : m_CommandLine.AssetDir) {
    // A name that ParseLanguage does not know falls back to English instead of stopping the run.
    if (m_CommandLine.Language) m_Language = ParseLanguage(*m_CommandLine.Language).value_or(Language::English);
    // Font problems are logged but do not fail the construction.
    for (const auto& problem : FontLocator::MapSystemFonts(m_Resources)) Log::Error(problem);
    m_Collector.SetTextureSizeLookup(MakeTextureSizeLookup(m_Resources));
}

DemoStage::~DemoStage() = default;

// The language is passed as a function, not a value, so each call sees the current m_Language. It
// captures this, so the resolvers must not be used after the stage is gone.
RenderResolvers DemoStage::Resolvers() {
    return MakeRenderResolvers(m_Resources, [this] { return m_Language; });
}

int DemoStage::Run(bool window) {
    return RunProgram(*this, RunSettingsFrom(m_CommandLine, window));
}

bool DemoStage::Start() {
    const std::filesystem::path prefabFile = m_Resources.ResolvePath(kPrefabAsset);
    std::string text;
    if (!ReadText(prefabFile, text)) {
        Log::Error(std::string("Demo stage '") + kPrefabAsset + "': cannot read '" + prefabFile.string() + "'");
        return false;
    }
    std::string error;
    const auto prefab = PrefabAsset::Parse(kPrefabAsset, text, error);
    if (!prefab) {
        Log::Error(error);
        return false;
    }
    // The root owns the instantiated tree; m_Stage only points to it. The steps below search from
    // m_Stage, so this comes first.
    m_Stage = &m_Engine.Root().AdoptChild(prefab->Instantiate());

    // Materials the prefab names are loaded once and shared, as belts share theirs.
    std::map<std::string, std::shared_ptr<Material>> loaded;
    // Each material file is read once per name. Two renderers naming the same material get the
    // same object, so scrolling its offset moves both.
    std::vector<SpriteRenderer*> renderers;
    m_Stage->GetComponentsInChildren(renderers);
    for (SpriteRenderer* renderer : renderers) {
        const std::string& name = renderer->MaterialName();
        // A renderer without a material name keeps what it has.
        if (name.empty()) continue;
        auto found = loaded.find(name);
        if (found == loaded.end()) {
            std::string materialText;
            const auto file = m_Resources.ResolvePath(name);
            if (!ReadText(file, materialText)) {
                Log::Error("Demo material '" + name + "': cannot read '" + file.string() + "'");
                return false;
            }
            auto material = Material::Parse(name, materialText, error);
            if (!material) {
                Log::Error(error);
                return false;
            }
            // The copy for m_Materials is taken before the move in the next statement empties the
            // pointer. As this runs only for a new name, StepBelts meets each material once and
            // does not scroll a shared one twice.
            m_Materials.push_back(material);
            found = loaded.emplace(name, std::move(material)).first;
        }
        renderer->SetSharedMaterial(found->second);
    }

    // Needs m_Stage to resolve the label paths, and must come before ShowClicks and
    // ShowSliderValue, which do nothing while the labels are null.
    if (!LoadTexts()) return false;
    MethodBindings bindings;
    bindings.Add("OnDemoButtonClick", [this] {
        ++m_Clicks;
        ShowClicks();
        // The button is looked up at each click, so a missing one costs only the animation; the
        // click is still counted and shown.
        if (GameObject* button = ResolveObjectPath(*m_Stage, "Canvas/Button")) TweenSystem::Restart(*button, "Pop");
    });
    bindings.Add("OnDemoSliderChanged", [this] { ShowSliderValue(); });
    // A result other than 0 makes the start fail.
    if (BindMethods(*m_Stage, bindings, kPrefabAsset) != 0) return false;
    std::vector<Slider*> sliders;
    m_Stage->GetComponentsInChildren(sliders);
    // Only the first slider found is driven; a stage without one is allowed and reads as 0.
    m_Slider = sliders.empty() ? nullptr : sliders.front();
    ShowClicks();
    ShowSliderValue();
    return true;
}

bool DemoStage::LoadTexts() {
    const std::filesystem::path file = m_Resources.ResolvePath(kTextsAsset);
    std::string text;
    if (!ReadText(file, text)) {
        Log::Error(std::string("Demo texts '") + kTextsAsset + "': cannot read '" + file.string() + "'");
        return false;
    }
    // With exceptions turned off, malformed JSON gives a discarded value, which the check below
    // turns into a logged error.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    const std::string language = LanguageName(m_Language);
    const std::string where = std::string("Demo texts '") + kTextsAsset + "': ";
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(where + "not a JSON object");
        return false;
    }
    // root is const, and operator[] on a const JSON object requires the key to exist, so contains
    // has to be tested first.
    if (!root.contains(language) || !root[language].is_object()) {
        Log::Error(where + "no object for " + language);
        return false;
    }
    const auto& texts = root[language];
    // Finds the text at an object path. A missing object and an object without a TextElement are
    // logged alike and give null, which callers treat as a failed load.
    auto label = [&](const std::string& path) -> TextElement* {
        GameObject* object = ResolveObjectPath(*m_Stage, path);
        TextElement* ui = object != nullptr ? object->GetComponent<TextElement>() : nullptr;
        if (ui == nullptr) Log::Error(where + language + ": no text at '" + path + "' in " + kPrefabAsset);
        return ui;
    };
    // The fixed labels are optional: without a "labels" object the prefab's own texts stay. A
    // single bad entry in it fails the load.
    if (texts.contains("labels") && texts["labels"].is_object()) {
        for (const auto& [path, value] : texts["labels"].items()) {
            if (!value.is_string()) {
                Log::Error(where + language + ".labels." + path + " must be a text");
                return false;
            }
            TextElement* ui = label(path);
            if (ui == nullptr) return false;
            ui->SetText(value.get<std::string>());
        }
    }
    // Unlike the fixed labels, both live labels are required. Each gives the path of its text and
    // the format that later updates fill in.
    for (const char* key : {"clicks", "slider"}) {
        if (!texts.contains(key) || !texts[key].is_object() || !texts[key].contains("path") || !texts[key].contains("format") ||
            !texts[key]["path"].is_string() || !texts[key]["format"].is_string()) {
            Log::Error(where + language + "." + key + " must be an object with texts \"path\" and \"format\"");
            return false;
        }
        TextElement* ui = label(texts[key]["path"].get<std::string>());
        if (ui == nullptr) return false;
        (std::string(key) == "clicks" ? m_ClickLabel : m_SliderLabel) = ui;
        (std::string(key) == "clicks" ? m_ClickFormat : m_SliderFormat) = texts[key]["format"].get<std::string>();
    }
    return true;
}

void DemoStage::ShowClicks() {
    if (m_ClickLabel != nullptr) m_ClickLabel->SetText(Format(m_ClickFormat, std::to_string(m_Clicks)));
}

void DemoStage::ShowSliderValue() {
    if (m_SliderLabel == nullptr) return;
    // Rounds to the nearest whole percent: 0.746 becomes 74.6 and shows as 75.
    const long percent = std::lround(SliderValue() * 100.0f);
    m_SliderLabel->SetText(Format(m_SliderFormat, std::to_string(percent)));
}

float DemoStage::SliderValue() const { return m_Slider != nullptr ? m_Slider->NormalizedValue() : 0.0f; }

void DemoStage::StepBelts(float fixedSeconds) {
    for (const auto& material : m_Materials) {
        const float speed = material->GetFloat(kScrollSpeedProperty, 0.0f);
        // Materials without the scroll property read as 0 here and keep their offset.
        if (speed == 0.0f) continue;
        Vector2 offset = material->TextureOffset();
        // Wrapping keeps the offset small, so float precision does not fade in a long run. At
        // speed 0.5 and a step of 0.02 s, 0.995 becomes 1.005 and wraps to 0.005. A negative speed
        // stays between -1 and 0, as fmod keeps the sign.
        offset.x = std::fmod(offset.x + speed * fixedSeconds, 1.0f);
        material->SetTextureOffset(offset);
    }
}

void DemoStage::RouteInput() {
    const Input& input = m_Engine.GetInput();
    const ScreenSize screen{m_Engine.Device().ScreenWidth, m_Engine.Device().ScreenHeight};
    const Vector2 point = input.MousePosition();
    GameObject& root = m_Engine.Root();

    // The slider follows a pointer pressed on it.
    auto sliderShare = [&]() -> std::optional<float> {
        if (m_Slider == nullptr) return std::nullopt;
        // The layout is collected anew for each query, so the rectangle fits the current screen
        // size.
        for (const UIElement& element : UILayout::Collect(root, screen)) {
            if (element.Object != &m_Slider->Owner()) continue;
            // A transform without an inverse, such as one scaled to zero, gives no share, and the
            // slider keeps its value.
            const auto toLocal = element.LocalToScreen.Inverse();
            if (!toLocal) return std::nullopt;
            // The pointer's y is flipped before it goes into the element's space: on a screen 720
            // high, 700 becomes 20.
            const Vector2 local = toLocal->Apply({point.x, static_cast<float>(screen.Height) - point.y});
            if (!element.LocalRect.Contains(local) && !m_SliderTouched) return std::nullopt;
            // The share is the distance from the left edge over the width: local x 50 in a
            // rectangle from -100 with width 200 gives 150 / 200 = 0.75. Clamping keeps a drag
            // past either end at 0 or 1.
            return Clamp01((local.x - element.LocalRect.x) / element.LocalRect.w);
        }
        return std::nullopt;
    };
    if (input.GetMouseButtonDown()) {
        m_Router.Press(root, point, screen);
        if (auto share = sliderShare()) {
            m_SliderTouched = true;
            m_Slider->SetNormalizedValue(*share);
        }
    } else if (input.GetMouseButton()) {
        m_Router.Move(root, point, screen);
        if (m_SliderTouched)
            if (auto share = sliderShare()) m_Slider->SetNormalizedValue(*share);
    }
    // Tested apart from the chain above, so a press and release within one frame are both routed,
    // in that order.
    if (input.GetMouseButtonUp()) m_Router.Release(root, point, screen);
}

void DemoStage::Frame(float seconds) {
    m_Engine.Loop().Advance(
        seconds, [this](const GameTime& time) { StepBelts(time.FixedDeltaTime); },
        [this](const GameTime& time) {
            RouteInput();
            if (m_Slider != nullptr && !m_SliderTouched) {
                // One sine wave per cycle, moved into 0 to 1: at 0 s the value is 0.5, at 1 s it
                // is 1, at 3 s it is 0.
                const double phase = 2.0 * std::numbers::pi * time.Time / kSliderCycleSeconds;
                m_Slider->SetNormalizedValue(static_cast<float>(0.5 + 0.5 * std::sin(phase)));
            }
            // Runs after the input, so a tween restarted by it already moves in this frame.
            TweenSystem::Update(m_Engine.Root(), time.DeltaTime, time.UnscaledDeltaTime);
        });
}

void DemoStage::Collect(DrawList& out, int width, int height) {
    m_Collector.Collect(m_Engine.Root(), m_Engine.MainCamera(), width, height, out);
    // Set after the collector has run, so this colour is the one that stays in the list.
    out.Clear = kBackground;
}

} // namespace Vedevuz
