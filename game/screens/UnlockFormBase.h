// What the two unlock dialogs share: the unlocked thing's picture and localised name, the
// backdrop's "Frame_BG_Shadow_In", the currency bar's buy buttons hidden while open, the unlock
// sound, and the way out: a tap anywhere on the dialog (or the layout's StartOutAnimation) plays
// "Frame_Out" and the dialog fades out when it ends. The tap is taken in code, so a layout
// without a close binding cannot keep the dialog, and whoever waits for it, open for good.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/TextComponents.h"
#include "game/ui/UGuiForm.h"

#include <optional>
#include <string>

namespace Vedevuz {

class UnlockFormBase : public UGuiForm {
public:
    static constexpr const char* kPicturePath = "Panel_Unlock/Image_Picture";
    static constexpr const char* kNamePath = "Panel_Unlock/Text_Name";

    // Binds StartOutAnimation and PlayUnlockSound for the layout and finds the picture and the name.
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    // A tap that begins on the dialog starts the way out.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // Rewinds every tween and shows the currency bar's buy buttons again.
    void OnClose(bool isShutdown, const std::any& userData) override;

    // The tap sound and "Frame_Out"; the dialog closes (fading) when it ends, at once when the
    // layout has none. Once per opening.
    void StartOutAnimation();
    void PlayUnlockSound();

    bool Leaving() const { return m_Leaving; }
    Image* PictureImage() const { return m_Picture; }
    UIText* NameText() const { return m_Name; }

protected:
    // The sound of PlayUnlockSound, and the form's name for log lines.
    virtual int UnlockSoundId() const = 0;
    virtual const char* FormName() const = 0;
    // Shows the name (a localisation key; empty keeps the layout's text) and the picture, plays
    // "Frame_BG_Shadow_In" and hides the buy buttons.
    void Present(const std::string& nameKey, const std::optional<std::string>& picturePath);

private:
    Image* m_Picture = nullptr;
    UIText* m_Name = nullptr;
    Vector2 m_PictureBox;  // the picture's size in the layout: loaded pictures fit into it
    bool m_Leaving = false;
};

} // namespace Vedevuz
