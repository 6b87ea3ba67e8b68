// The level procedure as the screens reach it: the target board switches the kitchen to
// another scene through this, without knowing the procedure (which sits on the floor above).
#pragma once

namespace Vedevuz {

class DRScene;

class ISceneChanger {
public:
    virtual ~ISceneChanger() = default;

    // Makes the scene the current level and switches the kitchen to it. Nothing for the scene
    // that is current already; a locked scene is refused (logged).
    virtual void ChangeGameScene(const DRScene& dRScene) = 0;

protected:
    ISceneChanger() = default;
    ISceneChanger(const ISceneChanger&) = default;
    ISceneChanger& operator=(const ISceneChanger&) = default;
};

} // namespace Vedevuz
