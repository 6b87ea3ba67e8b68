// The entrance procedure: build info, language, resource variant, quality, sound settings, the
// default dictionary, screen adaptation and the statistics timer; then the splash.
#pragma once

#include "game/shell/procedures/ProcedureBase.h"

namespace Vedevuz {

class ProcedureLaunch final : public ProcedureBase {
public:
    std::string_view Name() const override { return "ProcedureLaunch"; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

    static void InitLanguageSettings();
    static void InitCurrentVariant();
    static void InitQualitySettings();
    static void InitSoundSettings();
};

} // namespace Vedevuz
