// The default entity hooks: all empty; the manager itself keeps the object's state.
#include "framework/entity/EntityLogic.h"

namespace Vedevuz {

void EntityLogic::OnInit(const std::any&) {}
void EntityLogic::OnShow(const std::any&) {}
void EntityLogic::OnHide(bool, const std::any&) {}
void EntityLogic::OnAttached(EntityLogic&, GameObject&, const std::any&) {}
void EntityLogic::OnDetached(EntityLogic&, const std::any&) {}
void EntityLogic::OnAttachTo(EntityLogic&, GameObject&, const std::any&) {}
void EntityLogic::OnDetachFrom(EntityLogic&, const std::any&) {}
void EntityLogic::OnUpdate(float, float) {}
void EntityLogic::OnFixedUpdate(float) {}

} // namespace Vedevuz
