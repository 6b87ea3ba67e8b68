// The base of every form's behaviour. The form manager creates one per form instance (through
// the factory given to OpenUIForm), binds it to the instance's object and calls its hooks.
#pragma once

#include "engine/objects/GameObject.h"
#include "framework/entity/RoutineRunner.h"

#include <any>
#include <string>

namespace Vedevuz {

class UIGroup;

class UIFormLogic {
public:
    UIFormLogic() = default;
    virtual ~UIFormLogic() = default;
    UIFormLogic(const UIFormLogic&) = delete;
    UIFormLogic& operator=(const UIFormLogic&) = delete;

    // The serial id of the current opening (kept after closing until the instance opens again).
    int SerialId() const { return m_SerialId; }
    const std::string& UIFormAssetName() const { return m_AssetName; }
    // The group of the current (or last) opening.
    Vedevuz::UIGroup* UIGroup() const { return m_Group; }
    // 1 for the bottom form of its group, the group's form count for the top one.
    int DepthInUIGroup() const { return m_DepthInUIGroup; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
    // Open: from just before OnOpen until just after OnClose.
    bool Available() const { return m_Available; }
    // Paused by a form above it that pauses covered forms (hidden, no updates); covered by any form above.
    bool Paused() const { return m_Paused; }
    bool Covered() const { return m_Covered; }
    // The object's active flag: shown at opening and resuming, hidden at pausing and closing.
    bool Visible() const { return m_Object->ActiveSelf(); }
    void SetVisible(bool visible) { m_Object->SetActive(visible); }
    // The instance's root object; bound before OnInit, valid as long as the logic lives.
    GameObject& Object() const { return *m_Object; }
    const std::string& Name() const { return m_Object->Name(); }

    // Routines run after OnUpdate in each update while the form is open and not paused;
    // closing stops them all.
    int StartRoutine(RoutineBody body) { return m_Routines.Start(std::move(body)); }
    bool StopRoutine(int id) { return m_Routines.Stop(id); }
    void StopAllRoutines() { m_Routines.StopAll(); }
    RoutineRunner& Routines() { return m_Routines; }

    // Once per instance, before its first OnOpen.
    virtual void OnInit(const std::any& userData);
    // At each opening, with the user data given to OpenUIForm; the form is visible already.
    virtual void OnOpen(const std::any& userData);
    // At each closing (after OnCover and OnPause); isShutdown when the manager is being destroyed.
    virtual void OnClose(bool isShutdown, const std::any& userData);
    // A form above that pauses covered forms arrived (the manager hides this one after the call).
    virtual void OnPause();
    // That form left (the manager shows this one before the call). Also right after opening.
    virtual void OnResume();
    virtual void OnCover();
    // No form above it any more. Also right after opening.
    virtual void OnReveal();
    virtual void OnRefocus(const std::any& userData);
    // Each frame while open and not paused.
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
    // After every change of the group's forms or depth (DepthInUIGroup is already updated).
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);

private:
    friend class UIManager;
    friend class UIGroup;

    int m_SerialId = 0;
    std::string m_AssetName;
    Vedevuz::UIGroup* m_Group = nullptr;
    int m_DepthInUIGroup = 0;
    bool m_PauseCoveredUIForm = false;
    bool m_Available = false;
    bool m_Paused = true;
    bool m_Covered = true;
    GameObject* m_Object = nullptr;
    RoutineRunner m_Routines;
};

} // namespace Vedevuz
