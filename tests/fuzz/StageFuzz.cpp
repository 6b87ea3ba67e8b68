// Stage texts through the stage manager: any input either builds one stage under the root or
// fails with one failure event naming the asset, and adds nothing.
#include "FuzzSupport.h"
#include "framework/event/FrameworkEvents.h"
#include "framework/stage/StageManager.h"

#include <cstdlib>

// Loads the input as a stage file through a resource loader and a stage manager, and judges the
// outcome twice: by the events that arrive and by what hangs under the root. The handlers are
// subscribed before the load and only record, so the checks wait until both updates have run.
// Everything but the folder is made anew for each input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Vedevuz;
    Fuzz::QuietLog();
    const Fuzz::TempFolder& folder = Fuzz::ProcessFolder();
    folder.Write("Scenes/Fuzz.stage", Fuzz::Text(data, size));
    const std::string asset = "Assets/Game/Scenes/Fuzz.stage";
    ResourceLoader resources(folder.Path());
    EventPool events;
    GameObject root("Stages");
    StageManager stages(resources, events, root);
    int successes = 0;
    int failures = 0;
    std::string failure;
    events.Subscribe(LoadSceneSuccessEventArgs::EventId(), [&successes](const void*, const GameEventArgs&) { ++successes; });
    events.Subscribe(LoadSceneFailureEventArgs::EventId(), [&failures, &failure](const void*, const GameEventArgs& e) {
        ++failures;
        failure = static_cast<const LoadSceneFailureEventArgs&>(e).ErrorMessage;
    });
    stages.LoadScene(asset, 0, nullptr);
    resources.Update();
    events.Update();
    // One success plus one failure would give 2 and silence gives 0; both abort.
    if (successes + failures != 1) std::abort();
    if (successes == 1 && (!stages.IsLoaded(asset) || root.ChildCount() != 1)) std::abort();
    if (failures == 1 && (root.ChildCount() != 0 || failure.find(asset) == std::string::npos)) std::abort();
    return 0;
}
