// Routines: the step chain builder and the runner that resumes routines once their waits are over.
#include "framework/entity/RoutineRunner.h"

#include <algorithm>

namespace Vedevuz {

namespace {

// Float frame times summed over many frames fall a hair short of the wait they should end
// (0.1 + 0.1 + 0.1 < 0.3 in float); a wait this close to its end counts as over.
constexpr double kWaitTolerance = 1e-5;

} // namespace

RoutineChain& RoutineChain::Then(std::function<void()> action) {
    Step step;
    step.Kind = StepKind::Action;
    step.Action = std::move(action);
    m_Steps.push_back(std::move(step));
    return *this;
}

RoutineChain& RoutineChain::WaitFrame() {
    Step step;
    step.Kind = StepKind::Frame;
    m_Steps.push_back(std::move(step));
    return *this;
}

RoutineChain& RoutineChain::WaitSeconds(float seconds) {
    Step step;
    step.Kind = StepKind::Seconds;
    step.Seconds = seconds;
    m_Steps.push_back(std::move(step));
    return *this;
}

RoutineChain& RoutineChain::WaitRealSeconds(float seconds) {
    Step step;
    step.Kind = StepKind::RealSeconds;
    step.Seconds = seconds;
    m_Steps.push_back(std::move(step));
    return *this;
}

RoutineChain& RoutineChain::WaitUntil(std::function<bool()> condition) {
    Step step;
    step.Kind = StepKind::Until;
    step.Condition = std::move(condition);
    m_Steps.push_back(std::move(step));
    return *this;
}

RoutineChain& RoutineChain::Run(RoutineBody body) {
    Step step;
    step.Kind = StepKind::Body;
    step.Body = std::move(body);
    m_Steps.push_back(std::move(step));
    return *this;
}

RoutineBody RoutineChain::Build() const {
    struct State {
        std::vector<Step> Steps;
        std::size_t Next = 0;
        bool WaitStarted = false; // the step at Next has handed out its wait
    };
    auto state = std::make_shared<State>();
    state->Steps = m_Steps;
    return [state](const RoutineFrame& frame) -> RoutineWait {
        while (state->Next < state->Steps.size()) {
            Step& step = state->Steps[state->Next];
            switch (step.Kind) {
            case StepKind::Action:
                ++state->Next;
                if (step.Action) step.Action();
                continue;
            case StepKind::Frame:
            case StepKind::Seconds:
            case StepKind::RealSeconds:
                if (!state->WaitStarted) {
                    state->WaitStarted = true;
                    if (step.Kind == StepKind::Frame) return RoutineWait::NextFrame();
                    return step.Kind == StepKind::Seconds ? RoutineWait::Seconds(step.Seconds)
                                                          : RoutineWait::RealSeconds(step.Seconds);
                }
                state->WaitStarted = false;
                ++state->Next;
                continue;
            case StepKind::Until:
                if (step.Condition && !step.Condition()) return RoutineWait::NextFrame();
                ++state->Next;
                continue;
            case StepKind::Body: {
                if (!step.Body) {
                    ++state->Next;
                    continue;
                }
                RoutineWait wait = step.Body(frame);
                if (!wait.IsFinish()) return wait;
                ++state->Next;
                continue;
            }
            }
        }
        return RoutineWait::Finish();
    };
}

int RoutineRunner::Start(RoutineBody body) {
    if (!body) return 0;
    auto entry = std::make_shared<Entry>();
    entry->Id = m_NextId++;
    entry->Body = std::move(body);
    m_Entries.push_back(entry);
    Resume(entry, RoutineFrame{});
    return entry->Stopped ? 0 : entry->Id;
}

bool RoutineRunner::Stop(int id) {
    auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [id](const auto& e) { return e->Id == id; });
    if (it == m_Entries.end()) return false;
    (*it)->Stopped = true;
    m_Entries.erase(it);
    return true;
}

void RoutineRunner::StopAll() {
    // The entries stay alive while a routine of theirs is running (the tick and Resume hold them).
    for (auto& entry : m_Entries) entry->Stopped = true;
    m_Entries.clear();
}

bool RoutineRunner::IsRunning(int id) const {
    return std::any_of(m_Entries.begin(), m_Entries.end(), [id](const auto& e) { return e->Id == id; });
}

void RoutineRunner::Tick(const RoutineFrame& frame) {
    const std::vector<std::shared_ptr<Entry>> due = m_Entries;
    for (const auto& entry : due) {
        if (entry->Stopped) continue;
        if (entry->Waiting == RoutineWait::Kind::Seconds || entry->Waiting == RoutineWait::Kind::RealSeconds) {
            const float elapsed = entry->Waiting == RoutineWait::Kind::Seconds ? frame.ElapseSeconds : frame.RealElapseSeconds;
            entry->Remaining -= static_cast<double>(elapsed);
            if (entry->Remaining > kWaitTolerance) continue;
        }
        Resume(entry, frame);
    }
}

void RoutineRunner::Resume(const std::shared_ptr<Entry>& entry, const RoutineFrame& frame) {
    // Call a copy held by the entry kept alive here: the routine may stop itself or all routines.
    const std::shared_ptr<Entry> keep = entry;
    const RoutineWait wait = keep->Body(frame);
    if (keep->Stopped) return;
    if (wait.IsFinish()) {
        keep->Stopped = true;
        Remove(*keep);
        return;
    }
    keep->Waiting = wait.GetKind();
    // A NaN or negative wait resumes in the next update, like a zero one.
    const double seconds = wait.Duration() > 0.0f ? static_cast<double>(wait.Duration()) : 0.0;
    keep->Remaining = seconds;
}

void RoutineRunner::Remove(const Entry& entry) {
    std::erase_if(m_Entries, [&entry](const auto& e) { return e.get() == &entry; });
}

} // namespace Vedevuz
