// Per-frame routines of an entity or form logic: small step machines that the owner's update
// resumes after one frame or after a number of seconds, all stopped when the owner hides or closes.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Vedevuz {

// The times of the update that resumes a routine (zero for the first run inside Start).
struct RoutineFrame {
    float ElapseSeconds = 0.0f;     // game time of the frame
    float RealElapseSeconds = 0.0f; // real time of the frame
};

// What a routine asks for each time it gives the frame back.
class RoutineWait {
public:
    enum class Kind { Frame, Seconds, RealSeconds, Finish };

    // Resume in the next update.
    static RoutineWait NextFrame() { return RoutineWait(Kind::Frame, 0.0f); }
    // Resume in the first update by which this much game time has passed (0 or less: next update).
    static RoutineWait Seconds(float seconds) { return RoutineWait(Kind::Seconds, seconds); }
    // The same in real time (runs on while the game time is scaled down or stopped).
    static RoutineWait RealSeconds(float seconds) { return RoutineWait(Kind::RealSeconds, seconds); }
    // The routine is over.
    static RoutineWait Finish() { return RoutineWait(Kind::Finish, 0.0f); }

    Kind GetKind() const { return m_Kind; }
    float Duration() const { return m_Seconds; }
    bool IsFinish() const { return m_Kind == Kind::Finish; }

private:
    RoutineWait(Kind kind, float seconds) : m_Kind(kind), m_Seconds(seconds) {}
    Kind m_Kind;
    float m_Seconds;
};

// A routine: called once when started and again each time its last wait is over; keeps its own
// state (captured) and returns the next wait, or Finish.
using RoutineBody = std::function<RoutineWait(const RoutineFrame& frame)>;

// Builds a routine from steps run in order: actions, waits and embedded routines.
// Steps reached without a wait run in the same update.
class RoutineChain {
public:
    RoutineChain& Then(std::function<void()> action);
    RoutineChain& WaitFrame();
    RoutineChain& WaitSeconds(float seconds);
    RoutineChain& WaitRealSeconds(float seconds);
    // Checked when reached and then once per update until it holds.
    RoutineChain& WaitUntil(std::function<bool()> condition);
    // An embedded routine; the chain goes on in the update in which it finishes.
    RoutineChain& Run(RoutineBody body);

    // A routine running these steps; each built routine runs them afresh.
    RoutineBody Build() const;

private:
    enum class StepKind { Action, Frame, Seconds, RealSeconds, Until, Body };
    struct Step {
        StepKind Kind = StepKind::Action;
        float Seconds = 0.0f;
        std::function<void()> Action;
        std::function<bool()> Condition;
        RoutineBody Body;
    };
    std::vector<Step> m_Steps;
};

// The routines of one owner. Not copyable: routines capture their owner.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs body at once (zero frame) up to its first wait. Returns the routine's id (> 0), or 0
    // when the body is empty or finished in that first run.
    int Start(RoutineBody body);
    // Stops one routine; false when it is not running. Safe from inside any routine.
    bool Stop(int id);
    // Stops every routine, the one running now included (it is not resumed again).
    void StopAll();
    bool IsRunning(int id) const;
    std::size_t Count() const { return m_Entries.size(); }

    // Resumes, in start order, every routine whose wait is over. Routines started during the
    // tick are first resumed by the next tick.
    void Tick(const RoutineFrame& frame);

private:
    struct Entry {
        int Id = 0;
        RoutineBody Body;
        RoutineWait::Kind Waiting = RoutineWait::Kind::Frame;
        double Remaining = 0.0; // seconds left of a Seconds / RealSeconds wait
        bool Stopped = false;
    };
    void Resume(const std::shared_ptr<Entry>& entry, const RoutineFrame& frame);
    void Remove(const Entry& entry);

    std::vector<std::shared_ptr<Entry>> m_Entries;
    int m_NextId = 1;
};

} // namespace Vedevuz
