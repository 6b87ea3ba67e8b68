// The default form hooks: all empty; the manager itself keeps the form's state and visibility.
#include "framework/ui/UIFormLogic.h"

namespace Vedevuz {

void UIFormLogic::OnInit(const std::any&) {}
void UIFormLogic::OnOpen(const std::any&) {}
void UIFormLogic::OnClose(bool, const std::any&) {}
void UIFormLogic::OnPause() {}
void UIFormLogic::OnResume() {}
void UIFormLogic::OnCover() {}
void UIFormLogic::OnReveal() {}
void UIFormLogic::OnRefocus(const std::any&) {}
void UIFormLogic::OnUpdate(float, float) {}
void UIFormLogic::OnDepthChanged(int, int) {}

} // namespace Vedevuz
