// Tests of the form manager: opening later, the form-opened event, stacking and depths, forms
// that pause the forms they cover, closing (also while loading), reuse, updates and routines.
#include "framework/ui/UIFormEvents.h"
#include "framework/ui/UIManager.h"

#include "engine/ui/Canvas.h"
#include "FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

using Calls = std::vector<std::string>;

// Writes every hook call as "<Hook> <label> ..." into a shared journal. Like the game's form base
// it keeps a canvas whose sorting order follows the depths the manager hands out (the asset's own
// order is 5), and a canvas group that fades in over 0.3 s at each opening.
class RecordingForm : public UIFormLogic {
public:
    // Stands for the sorting order the asset itself would bring, kept as a fixed offset in each
    // order computed below.
    static constexpr int kOriginalDepth = 5;

    RecordingForm(std::string label, std::shared_ptr<Calls> calls) : m_Label(std::move(label)), m_Calls(std::move(calls)) {}

    // Runs once per instance, not per opening. The components are added here so that a reused form
    // keeps its canvas and group instead of gaining a second pair. The later hooks use both
    // pointers without checking them, so this has to come first.
    void OnInit(const std::any& userData) override {
        Note("Init", Text(userData));
        m_Canvas = &Object().AddComponent<Canvas>();
        m_Canvas->SetOverrideSorting(true);
        m_Canvas->SetSortingOrder(kOriginalDepth);
        m_Group = &Object().AddComponent<CanvasGroup>();
    }
    void OnOpen(const std::any& userData) override {
        // Records whether the form is already visible when the hook runs, which the tests expect
        // to be the case.
        Note("Open", Text(userData) + (Visible() ? " visible" : " hidden"));
        // Alpha must be reset before Fade is called, because Fade reads its starting value at that
        // moment. Stopping old routines keeps two fades from writing the same alpha.
        m_Group->SetAlpha(0.0f);
        StopAllRoutines();
        StartRoutine(Fade(1.0f));
    }
    void OnClose(bool isShutdown, const std::any& userData) override {
        Note("Close", Text(userData) + (isShutdown ? " shutdown" : ""));
    }
    void OnPause() override { Note("Pause", ""); }
    void OnResume() override { Note("Resume", ""); }
    void OnCover() override { Note("Cover", ""); }
    void OnReveal() override { Note("Reveal", ""); }
    void OnRefocus(const std::any& userData) override { Note("Refocus", Text(userData)); }
    // Counted and not written to the journal, so the exact journal comparisons do not depend on
    // how many frames ran.
    void OnUpdate(float, float) override { ++Updates; }
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override {
        const int old = m_Canvas->SortingOrder();
        // The old order cancels out, so repeated calls do not pile up. With group depth 2, form
        // depth 1 and an old order of 5, the result is 5 + 20000 + 100 - 5 + 5 = 20105.
        m_Canvas->SetSortingOrder(old + uiGroupDepth * 10000 + depthInUIGroup * 100 - old + kOriginalDepth);
        Note("Depth", std::to_string(uiGroupDepth) + " " + std::to_string(depthInUIGroup));
    }

    // Fades out over 0.3 s, then asks the manager to close the form.
    void CloseWithFade(UIManager& manager) {
        StopAllRoutines();
        // Fade(0) is created now, so it starts from the current alpha even when a fade-in was cut
        // short. The close runs as the step after the fade. The manager is captured by reference
        // and must outlive this routine.
        StartRoutine(RoutineChain().Run(Fade(0.0f)).Then([this, &manager] { manager.CloseUIForm(*this); }).Build());
    }

    int SortingOrder() const { return m_Canvas->SortingOrder(); }
    float Alpha() const { return m_Group->Alpha(); }
    int Updates = 0;

private:
    // Returns a step function that carries its own elapsed time from frame to frame. With steps of
    // 0.1 s, a fade from 0 to 1 passes 1/3, 2/3 and 1, and a fourth step sets the exact target and
    // finishes. Whatever is chained after it therefore waits for that fourth step.
    RoutineBody Fade(float target) {
        const float start = m_Group->Alpha();
        return [this, start, target, t = 0.0f](const RoutineFrame& frame) mutable {
            if (t >= 0.3f) {
                m_Group->SetAlpha(target);
                return RoutineWait::Finish();
            }
            t += frame.ElapseSeconds;
            // A long frame can push t past 0.3, and the cap keeps alpha from overshooting the
            // target.
            m_Group->SetAlpha(start + (target - start) * std::min(t / 0.3f, 1.0f));
            return RoutineWait::NextFrame();
        };
    }
    static std::string Text(const std::any& userData) {
        // The pointer form of any_cast gives null for an empty value or another type instead of
        // throwing, so both are shown as "-".
        if (const auto* text = std::any_cast<std::string>(&userData)) return *text;
        return "-";
    }
    void Note(const std::string& hook, const std::string& detail) {
        m_Calls->push_back(hook + " " + m_Label + (detail.empty() ? "" : " " + detail));
    }

    std::string m_Label;
    // Shared with the fixture and the other forms, so a form can still write its closing hooks
    // after the fixture's own pointer is gone.
    std::shared_ptr<Calls> m_Calls;
    // Both components belong to the form's object. The pointers are null until OnInit.
    Canvas* m_Canvas = nullptr;
    CanvasGroup* m_Group = nullptr;
};

// Behaves the same but has a different type, which is what the reuse test needs to tell one kind
// of form logic from another.
class OtherForm : public RecordingForm {
public:
    using RecordingForm::RecordingForm;
};

class UIManagerTest : public ::testing::Test {
protected:
    UIManagerTest() {
        // The depths 0 and 2 leave a gap and differ from the groups' positions, so sorting orders
        // based on position instead of depth would stand out.
        m_UI.AddUIGroup("Default", 0);
        m_UI.AddUIGroup("Top", 2);
        for (const char* name : {"A", "B", "C"})
            m_Folder.Write(std::string("UI/UIForms/") + name + ".prefab",
                           std::string(R"({"name":")") + name + R"(Form","components":[],"children":[]})");
    }

    static std::string Asset(const std::string& name) { return "Assets/Game/UI/UIForms/" + name + ".prefab"; }
    UIFormLogicFactory Recording(const std::string& label) {
        // Each call makes a new logic object. The lambda holds its own copy of the journal
        // pointer, so it does not depend on the fixture.
        return [label, calls = m_Calls] { return std::make_unique<RecordingForm>(label, calls); };
    }
    // Opens the asset of that name with a form logic labelled by the name.
    int Open(const std::string& name, const std::string& group = "Top", bool pauseCovered = false, std::any userData = {}) {
        // Returns the serial id at once. The form itself exists only after the loader has been
        // updated.
        return m_UI.OpenUIForm(Asset(name), group, Recording(name), UIManager::kDefaultPriority, pauseCovered,
                               std::move(userData));
    }
    // Looks the form up again on each call. The result is null while the form is loading and after
    // it has closed.
    RecordingForm* Form(int serialId) { return dynamic_cast<RecordingForm*>(m_UI.GetUIForm(serialId)); }
    // The order lets one call carry an opening all the way through: the load creates the form, the
    // form gets its first update, and the queued event is delivered.
    void Frame(float elapse = 0.1f) {
        m_Loader.Update();
        m_UI.Update(elapse, elapse);
        m_Events.Update();
    }

    TestSupport::TempAssetFolder m_Folder;
    ResourceLoader m_Loader{m_Folder.Root()};
    EventPool m_Events;
    GameObject m_Root{"Canvas"};
    UIManager m_UI{m_Loader, m_Events, m_Root};
    // Declared after the manager, so it is destroyed before it. Forms still open at that point
    // write their last hooks through their own copies of the pointer.
    std::shared_ptr<Calls> m_Calls = std::make_shared<Calls>();
    TestSupport::LoadEventRecorder<OpenUIFormSuccessEventArgs> m_Opened{m_Events};
    TestSupport::LoadEventRecorder<OpenUIFormFailureEventArgs> m_Failed{m_Events};
    TestSupport::LoadEventRecorder<CloseUIFormCompleteEventArgs> m_Closed{m_Events};
};

TEST_F(UIManagerTest, OpensInALaterUpdateAndTheOpenedEventCarriesTheFormAndTheUserData) {
    const int first = Open("A", "Top", false, std::string("hello"));
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(m_UI.IsLoadingUIForm(first));
    EXPECT_TRUE(m_UI.IsLoadingUIForm(Asset("A")));
    // The id is valid for loading queries but gives no form yet, and no hook has run.
    EXPECT_EQ(m_UI.GetUIForm(first), nullptr);
    EXPECT_TRUE(m_Calls->empty());

    Frame();
    RecordingForm* form = Form(first);
    ASSERT_NE(form, nullptr);
    // A fresh opening comes out of the paused and covered state it starts in.
    EXPECT_EQ(*m_Calls, (Calls{"Init A hello", "Open A hello visible", "Depth A 2 1", "Resume A", "Reveal A"}));
    EXPECT_FALSE(m_UI.IsLoadingUIForm(first));
    EXPECT_TRUE(form->Available());
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(form->Paused());
    EXPECT_FALSE(form->Covered());
    EXPECT_EQ(form->SerialId(), first);
    EXPECT_EQ(form->UIFormAssetName(), Asset("A"));
    EXPECT_EQ(form->UIGroup(), m_UI.GetUIGroup("Top"));
    EXPECT_EQ(form->Object().Parent(), &m_UI.GetUIGroup("Top")->Object());
    EXPECT_EQ(form->Object().Name(), "AForm");

    ASSERT_EQ(m_Opened.Records().size(), 1u);
    const OpenUIFormSuccessEventArgs& e = m_Opened.Records()[0];
    // The event carries the form itself, so a receiver can use it without another lookup.
    EXPECT_EQ(e.UIForm, form);
    EXPECT_EQ(e.SerialId, first);
    EXPECT_EQ(e.UIFormAssetName, Asset("A"));
    EXPECT_EQ(e.UIGroupName, "Top");
    // Checked through a pointer first, because the value form on the next line would throw on a
    // wrong type.
    ASSERT_NE(std::any_cast<std::string>(&e.UserData), nullptr);
    EXPECT_EQ(std::any_cast<std::string>(e.UserData), "hello");
    EXPECT_EQ(m_Opened.Senders()[0], &m_UI);

    // Ids count up by one per request.
    EXPECT_EQ(Open("B"), 2);
}

TEST_F(UIManagerTest, DepthsFollowTheStackGroupDepthAndTheAssetsOwnOrder) {
    // The group's own canvas sits at depth times 10000, below all of its forms.
    EXPECT_EQ(m_UI.GetUIGroup("Top")->Helper().SortingOrder(), 20000);
    const int a = Open("A");
    const int b = Open("B");
    const int c = Open("C");
    Frame();
    // Group depth 2, third form, asset order 5: 2 x 10000 + 3 x 100 + 5.
    EXPECT_EQ(Form(c)->SortingOrder(), 20305);
    EXPECT_EQ(Form(c)->DepthInUIGroup(), 3);
    EXPECT_EQ(Form(b)->SortingOrder(), 20205);
    EXPECT_EQ(Form(a)->SortingOrder(), 20105);
    EXPECT_EQ(m_UI.GetUIGroup("Top")->CurrentUIForm(), Form(c));

    // Closing renumbers the stack at once, without a frame: the third form drops from 3 to 2, and
    // the first keeps its place.
    m_UI.CloseUIForm(b);
    EXPECT_EQ(Form(c)->SortingOrder(), 20205);
    EXPECT_EQ(Form(a)->SortingOrder(), 20105);

    // A new group depth is passed on to the open forms as well: 3 x 10000 + 2 x 100 + 5 = 30205.
    m_UI.GetUIGroup("Top")->SetDepth(3);
    EXPECT_EQ(m_UI.GetUIGroup("Top")->Helper().SortingOrder(), 30000);
    EXPECT_EQ(Form(c)->SortingOrder(), 30205);
    EXPECT_EQ(Form(a)->SortingOrder(), 30105);

    // In group depth 0 only the form's part remains: 1 x 100 + 5. The same asset is still open in
    // the other group, so two instances exist side by side.
    const int d = Open("A", "Default");
    Frame();
    EXPECT_EQ(Form(d)->SortingOrder(), 105);
}

TEST_F(UIManagerTest, AFormThatPausesCoveredFormsHidesThemUntilItCloses) {
    const int a = Open("A");
    Frame();
    const int b = Open("B", "Top", true);
    Frame();
    const int c = Open("C");
    Frame();
    RecordingForm* formA = Form(a);
    RecordingForm* formB = Form(b);
    RecordingForm* formC = Form(c);
    // Being covered and being paused are separate states. The bottom form is both, since a form
    // above it pauses what it covers. The middle one is only covered, because the form on top of
    // it does not pause others.
    EXPECT_TRUE(formA->Paused());
    EXPECT_FALSE(formA->Visible());
    EXPECT_TRUE(formA->Covered());
    EXPECT_FALSE(formB->Paused());
    EXPECT_TRUE(formB->Visible());
    EXPECT_TRUE(formB->Covered());
    EXPECT_FALSE(formC->Covered());
    const Calls& calls = *m_Calls;
    // The third opening leaves the bottom form's state as it was, so its hooks must not be
    // repeated.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Pause A"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Cover A"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Cover B"), 1);

    // Paused forms get no updates.
    const int updatesA = formA->Updates;
    const int updatesB = formB->Updates;
    Frame();
    EXPECT_EQ(formA->Updates, updatesA);
    EXPECT_EQ(formB->Updates, updatesB + 1);
    EXPECT_EQ(m_UI.GetTopmostUIForm(), formC);

    m_Calls->clear();
    m_UI.CloseUIForm(b);
    // The closed form is already covered, so it gets no second Cover. The rest are then handled
    // from the top down. The bottom form resumes, but it is not revealed while another form lies
    // above it.
    EXPECT_EQ(*m_Calls, (Calls{"Pause B", "Close B -", "Depth C 2 2", "Depth A 2 1", "Resume A"}));
    EXPECT_TRUE(formA->Visible());
    EXPECT_TRUE(formA->Covered());
    m_Calls->clear();
    m_UI.CloseUIForm(c);
    // This form was uncovered and running, so it passes through both states before Close. The one
    // below was resumed earlier and now only needs Reveal. Its depth is announced again although
    // it has not changed.
    EXPECT_EQ(*m_Calls, (Calls{"Cover C", "Pause C", "Close C -", "Depth A 2 1", "Reveal A"}));
}

TEST_F(UIManagerTest, TheTopmostFormForTheBackKeyComesFromTheDeepestGroupWithOne) {
    EXPECT_EQ(m_UI.GetTopmostUIForm(), nullptr);
    const int low = Open("A", "Default");
    const int top = Open("B", "Top");
    Frame();
    EXPECT_EQ(m_UI.GetTopmostUIForm(), Form(top));
    // Naming groups limits the search to them: the form in the deeper group is passed over here,
    // and the last check gets null although the other group still has a form.
    EXPECT_EQ(m_UI.GetTopmostUIForm({"Default"}), Form(low));
    // A hidden form does not count as topmost, even while it is open.
    Form(top)->SetVisible(false);
    EXPECT_EQ(m_UI.GetTopmostUIForm(), Form(low));
    m_UI.CloseUIForm(top);
    EXPECT_EQ(m_UI.GetTopmostUIForm({"Top"}), nullptr);
}

TEST_F(UIManagerTest, AFormClosedWhileLoadingNeverOpens) {
    const int a = Open("A");
    const int b = Open("B");
    Open("C", "Default");
    // Cancelling by id drops one request and leaves the other two loading.
    m_UI.CloseUIForm(a);
    EXPECT_FALSE(m_UI.IsLoadingUIForm(a));
    EXPECT_EQ(m_UI.GetAllLoadingUIFormSerialIds().size(), 2u);
    m_UI.CloseAllLoadingUIForms();
    EXPECT_TRUE(m_UI.GetAllLoadingUIFormSerialIds().empty());
    EXPECT_FALSE(m_UI.IsLoadingUIForm(b));
    // The cancelled loads get their chance to finish here, and none of them may create a form,
    // call a hook or queue an event.
    Frame();
    EXPECT_TRUE(m_UI.GetAllLoadedUIForms().empty());
    EXPECT_TRUE(m_Calls->empty());
    EXPECT_TRUE(m_Opened.Records().empty());

    // The same asset asked for again opens once.
    const int again = Open("A");
    Frame();
    EXPECT_EQ(m_UI.GetAllLoadedUIForms(), (std::vector<UIFormLogic*>{Form(again)}));
    EXPECT_EQ(m_Opened.Records().size(), 1u);
}

TEST_F(UIManagerTest, AClosedInstanceIsReusedWithoutAnotherInit) {
    const int first = Open("A");
    Frame();
    RecordingForm* form = Form(first);
    m_UI.CloseUIForm(first, std::string("bye"));
    // The pointer is still usable because the manager keeps the closed instance for reuse. It is
    // merely no longer an open form.
    EXPECT_FALSE(m_UI.IsValidUIForm(form));
    EXPECT_FALSE(form->Available());
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(m_UI.GetUIForm(first), nullptr);
    // The close event is queued by CloseUIForm and needs only the event pool to be delivered, not
    // a whole frame.
    m_Events.Update();
    ASSERT_EQ(m_Closed.Records().size(), 1u);
    EXPECT_EQ(m_Closed.Records()[0].SerialId, first);
    EXPECT_EQ(std::any_cast<std::string>(m_Closed.Records()[0].UserData), "bye");

    m_Calls->clear();
    // Two openings compete for one idle instance. The first takes it and moves it to the other
    // group.
    const int second = Open("A", "Default");
    const int third = Open("A", "Default"); // the instance is taken: a new one
    Frame();
    EXPECT_EQ(Form(second), form);
    EXPECT_TRUE(m_UI.IsValidUIForm(form));
    EXPECT_EQ(form->SerialId(), second);
    EXPECT_EQ(form->Object().Parent(), &m_UI.GetUIGroup("Default")->Object());
    EXPECT_NE(Form(third), form);
    // Only the newly built instance is initialised, but both are opened, hence one Init and two
    // Opens.
    EXPECT_EQ(std::count(m_Calls->begin(), m_Calls->end(), "Init A -"), 1);
    EXPECT_EQ(std::count(m_Calls->begin(), m_Calls->end(), "Open A - visible"), 2);
    EXPECT_EQ(m_UI.GetUIForms(Asset("A")).size(), 2u);

    // Another logic kind on the same asset gets a fresh logic and its own init.
    m_UI.CloseAllLoadedUIForms();
    // Idle instances of this asset exist, but their logic is of another type and cannot serve this
    // factory.
    const int other = m_UI.OpenUIForm(Asset("A"), "Top", [calls = m_Calls] { return std::make_unique<OtherForm>("O", calls); });
    Frame();
    ASSERT_NE(dynamic_cast<OtherForm*>(m_UI.GetUIForm(other)), nullptr);
    EXPECT_EQ(std::count(m_Calls->begin(), m_Calls->end(), "Init O -"), 1);
}

TEST_F(UIManagerTest, OpenFormsFadeInThroughTheirRoutinesAndCloseWithAFadeOutLater) {
    const int a = Open("A");
    Frame(0.1f); // opens; the fade starts at alpha 0 and its first step ran in this frame's update
    RecordingForm* form = Form(a);
    // One step of 0.1 s out of 0.3 s.
    EXPECT_NEAR(form->Alpha(), 1.0f / 3.0f, 1e-5f);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(form->Alpha(), 1.0f);

    form->CloseWithFade(m_UI);
    Frame(0.1f);
    Frame(0.1f);
    // After two of the three steps, the form is faded but still open.
    EXPECT_TRUE(m_UI.IsValidUIForm(form));
    Frame(0.1f);
    EXPECT_FLOAT_EQ(form->Alpha(), 0.0f);
    // The third step brought alpha to 0, and this fourth one ends the fade and lets the chained
    // close run.
    Frame(0.1f);
    EXPECT_FALSE(m_UI.IsValidUIForm(form));

    // Closing stops the form's routines; reopening fades in again from 0.
    const int again = Open("A");
    Frame(0.1f);
    ASSERT_EQ(Form(again), form);
    EXPECT_EQ(form->Routines().Count(), 1u);
    m_UI.CloseUIForm(*form);
    EXPECT_EQ(form->Routines().Count(), 0u);
    Open("A");
    // Only the loader is updated, so OnOpen has run but no fade step has. The interrupted fade had
    // left alpha at 1/3, so 0 shows that the reset took place.
    m_Loader.Update();
    EXPECT_FLOAT_EQ(form->Alpha(), 0.0f);
}

TEST_F(UIManagerTest, LookupsAndCloseAll) {
    const int a = Open("A", "Default");
    const int b = Open("B", "Top");
    const int c = Open("C", "Top");
    Frame();
    EXPECT_TRUE(m_UI.HasUIForm(b));
    EXPECT_TRUE(m_UI.HasUIForm(Asset("C")));
    EXPECT_EQ(m_UI.GetUIForm(Asset("B")), Form(b));
    EXPECT_FALSE(m_UI.IsValidUIForm(nullptr));
    // Groups in the order added, each top first.
    EXPECT_EQ(m_UI.GetAllLoadedUIForms(), (std::vector<UIFormLogic*>{Form(a), Form(c), Form(b)}));

    m_Calls->clear();
    m_UI.CloseAllLoadedUIForms(std::string("all"));
    EXPECT_TRUE(m_UI.GetAllLoadedUIForms().empty());
    // Hooks are counted instead of compared as a list, which leaves the order in which the forms
    // close open.
    EXPECT_EQ(std::count(m_Calls->begin(), m_Calls->end(), "Close A all"), 1);
    EXPECT_EQ(std::count(m_Calls->begin(), m_Calls->end(), "Close B all"), 1);
    EXPECT_EQ(std::count(m_Calls->begin(), m_Calls->end(), "Close C all"), 1);
    m_Events.Update();
    EXPECT_EQ(m_Closed.Records().size(), 3u);
}

TEST_F(UIManagerTest, RefocusMovesAFormToTheTopOfItsGroup) {
    const int a = Open("A");
    const int b = Open("B");
    Frame();
    m_Calls->clear();
    m_UI.RefocusUIForm(*Form(a), std::string("again"));
    EXPECT_EQ(m_UI.GetUIGroup("Top")->CurrentUIForm(), Form(a));
    EXPECT_EQ(Form(a)->DepthInUIGroup(), 2);
    EXPECT_EQ(Form(b)->DepthInUIGroup(), 1);
    // The refocused form is handled first as the new top and loses its cover. The form it overtook
    // then moves down and becomes covered. OnRefocus comes last, when depths and states are
    // settled.
    EXPECT_EQ(*m_Calls, (Calls{"Depth A 2 2", "Reveal A", "Depth B 2 1", "Cover B", "Refocus A again"}));
}

// Closes and releases itself while the manager is walking its forms, the moment at which
// destroying the object right away would pull it out from under the running call.
TEST_F(UIManagerTest, AFormMayCloseItselfAndReleaseItsInstanceFromItsOwnUpdate) {
    class SelfClosing : public RecordingForm {
    public:
        SelfClosing(std::shared_ptr<Calls> calls, UIManager& manager) : RecordingForm("S", std::move(calls)), m_Manager(manager) {}
        void OnUpdate(float elapse, float real) override {
            m_Manager.CloseUIForm(*this);
            m_Manager.ReleaseUnusedInstances();
            RecordingForm::OnUpdate(elapse, real); // the logic is still alive here
        }

    private:
        UIManager& m_Manager;
    };
    m_UI.OpenUIForm(Asset("A"), "Top", [this] { return std::make_unique<SelfClosing>(m_Calls, m_UI); });
    // Frame() is avoided because its UI update would already close the form. Here the open form
    // has to be seen in the group first.
    m_Loader.Update();
    GameObject& group = m_UI.GetUIGroup("Top")->Object();
    EXPECT_EQ(group.ChildCount(), 1u);
    m_UI.Update(0.1f, 0.1f);
    EXPECT_TRUE(m_UI.GetAllLoadedUIForms().empty());
    // The released object leaves the group at once, although its destruction waits for the next
    // update.
    EXPECT_EQ(group.ChildCount(), 0u);
    m_UI.Update(0.1f, 0.1f); // destroys the released instance
    EXPECT_EQ(m_UI.ReleaseUnusedInstances(), 0u);
}

TEST_F(UIManagerTest, FailuresAndUnknownGroups) {
    const int missing = m_UI.OpenUIForm("Assets/Game/UI/UIForms/Missing.prefab", "Top", {}, 50, true, std::string("ud"));
    Frame();
    ASSERT_EQ(m_Failed.Records().size(), 1u);
    const OpenUIFormFailureEventArgs& e = m_Failed.Records()[0];
    // The failure event repeats what was passed to OpenUIForm, so a receiver can tell which
    // request failed.
    EXPECT_EQ(e.SerialId, missing);
    EXPECT_EQ(e.UIGroupName, "Top");
    EXPECT_TRUE(e.PauseCoveredUIForm);
    EXPECT_EQ(std::any_cast<std::string>(e.UserData), "ud");
    EXPECT_NE(e.ErrorMessage.find("Missing.prefab"), std::string::npos) << e.ErrorMessage;
    EXPECT_FALSE(m_UI.IsLoadingUIForm(missing));

    TestSupport::LogCollector log;
    // An unknown group is refused at once with id 0, before any load starts. Real ids begin at 1.
    EXPECT_EQ(m_UI.OpenUIForm(Asset("A"), "Nowhere"), 0);
    ASSERT_EQ(log.CountAt(LogLevel::Error), 1u);
    EXPECT_NE(log.Messages[0].second.find("Nowhere"), std::string::npos);
    // A name already in use is refused and reported by the return value.
    EXPECT_FALSE(m_UI.AddUIGroup("Top"));
    m_UI.CloseUIForm(12345);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1u);
    Frame();
    EXPECT_TRUE(m_UI.GetAllLoadedUIForms().empty());
}

TEST_F(UIManagerTest, GroupHelpersComeFromTheFactoryAndFollowTheDepth) {
    class RecordingHelper : public UIGroupHelperBase {
    public:
        void SetDepth(int depth) override {
            // The base call keeps the group's sorting order in step, and the last check of the
            // test relies on it.
            UIGroupHelperBase::SetDepth(depth);
            Depths.push_back(depth);
        }
        std::vector<int> Depths;
    };
    RecordingHelper* made = nullptr;
    // Set after the fixture has added its groups, so it applies to the one added next. The
    // component belongs to the group's object, and the test keeps only a pointer to it.
    m_UI.SetUIGroupHelperFactory([&made](GameObject& object) -> UIGroupHelperBase& {
        made = &object.AddComponent<RecordingHelper>();
        return *made;
    });
    ASSERT_TRUE(m_UI.AddUIGroup("Guide", 4));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&m_UI.GetUIGroup("Guide")->Helper(), made);
    EXPECT_EQ(made->Owner().Name(), "UI Group - Guide");
    m_UI.GetUIGroup("Guide")->SetDepth(6);
    // The helper gets the depth once when the group is added and again at each change.
    EXPECT_EQ(made->Depths, (std::vector<int>{4, 6}));
    EXPECT_EQ(made->SortingOrder(), 60000);
}

TEST_F(UIManagerTest, DestroyingTheManagerClosesOpenFormsAsShutdown) {
    // A second manager under the same root, held by pointer so that it can be destroyed in the
    // middle of the test while the loader lives on.
    auto ui = std::make_unique<UIManager>(m_Loader, m_Events, m_Root);
    ui->AddUIGroup("Top", 1);
    ui->OpenUIForm(Asset("A"), "Top", Recording("A"));
    m_Loader.Update();
    ui->OpenUIForm(Asset("B"), "Top", Recording("B")); // still loading
    // Drops the hooks of the first form's opening, leaving only those caused by the destruction.
    m_Calls->clear();
    ui.reset();
    EXPECT_EQ(*m_Calls, (Calls{"Cover A", "Pause A", "Close A - shutdown"}));
    // The second form's load was still pending when its manager went away. Updating the loader now
    // must not reach back into it, so the journal does not grow.
    m_Loader.Update();
    EXPECT_EQ(m_Calls->size(), 3u);
}

} // namespace
} // namespace Vedevuz
