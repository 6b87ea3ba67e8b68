// Reuse of hidden instances, shared by the entity and form managers: a free instance of the same
// asset whose logic has the new logic's type keeps its own logic; otherwise a free instance of the
// asset takes the new logic and its old one is released.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Vedevuz {

// Instance needs AssetName, InUse and a unique_ptr Logic; Released needs a unique_ptr Logic.
// Returns the instance to use, or null when none is free (the caller then makes a new one, which
// needs its init). needsInit tells whether the returned instance's logic is new.
template <class Instance, class Logic, class Released>
Instance* ReuseFreeInstance(const std::vector<std::unique_ptr<Instance>>& instances, const std::string& assetName,
                            std::unique_ptr<Logic>& logic, bool& needsInit, std::vector<Released>& released) {
    Instance* sameAsset = nullptr;
    const Logic& wanted = *logic;
    for (const auto& instance : instances) {
        if (instance->InUse || instance->AssetName != assetName) continue;
        const Logic& own = *instance->Logic;
        if (typeid(own) == typeid(wanted)) {
            needsInit = false; // the instance keeps its own logic
            return instance.get();
        }
        if (sameAsset == nullptr) sameAsset = instance.get();
    }
    needsInit = true;
    if (sameAsset != nullptr) {
        // Reused with a behaviour of another kind, which starts afresh.
        Released old;
        old.Logic = std::move(sameAsset->Logic);
        released.push_back(std::move(old));
        sameAsset->Logic = std::move(logic);
    }
    return sameAsset;
}

} // namespace Vedevuz
