// The renderer's test stage (--demo): a prefab with a grid of sprites in sorting order, a
// scrolling belt, texts in the three languages, a button, a slider, a radial fill and running
// tweens. Labels show in the language of --language; the three sample lines always show.
#pragma once

#include "app/CommandLine.h"
#include "app/FrameProgram.h"
#include "engine/render/Material.h"
#include "engine/render/RenderCollector.h"
#include "engine/ui/UIHitTest.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/resource/ResourceLoader.h"

#include <map>
#include <memory>
#include <vector>

namespace Vedevuz {

class Slider;
class TextElement;

class DemoStage final : public FrameProgram {
public:
    static constexpr const char* kPrefabAsset = "Assets/Game/Scenes/Demo.prefab";
    // Per language: label texts by object path, and the formats of the two live labels.
    static constexpr const char* kTextsAsset = "Assets/Game/Scenes/DemoTexts.json";
    // A material float that scrolls its texture offset by this many textures a second.
    static constexpr const char* kScrollSpeedProperty = "_ScrollSpeed";

    explicit DemoStage(CommandLine commandLine);
    ~DemoStage() override;

    // Loads the prefab, its materials and the labels; false (logged, naming the file and the
    // place) when one of them is missing or damaged.
    bool Start() override;
    void Frame(float seconds) override;
    int FailureStatus() override { return 0; }
    void Collect(DrawList& out, int width, int height) override;
    void Shutdown() override {}
    Engine& GetEngine() override { return m_Engine; }
    RenderResolvers Resolvers() override;
    std::string_view FontLanguage() const override { return LanguageName(m_Language); }

    int Run(bool window);

    // For tests: the button's clicks so far and the slider's value.
    int Clicks() const { return m_Clicks; }
    float SliderValue() const;

private:
    bool LoadTexts();
    void RouteInput();
    void StepBelts(float fixedSeconds);
    void ShowClicks();
    void ShowSliderValue();

    CommandLine m_CommandLine;
    Engine m_Engine;
    ResourceLoader m_Resources;
    Language m_Language = Language::English;
    RenderCollector m_Collector;
    UIPointerRouter m_Router;
    GameObject* m_Stage = nullptr;
    std::vector<std::shared_ptr<Material>> m_Materials;
    Slider* m_Slider = nullptr;
    TextElement* m_ClickLabel = nullptr;
    TextElement* m_SliderLabel = nullptr;
    std::string m_ClickFormat = "{0}";
    std::string m_SliderFormat = "{0}";
    bool m_SliderTouched = false;
    int m_Clicks = 0;
};

} // namespace Vedevuz
