// Art of the conveyors: the three belt materials, loaded at start-up. The conveyor sprites and
// the desk conveyor of a scene join this class with the kitchen.
#pragma once

#include "framework/resource/ResourceLoader.h"

#include <functional>
#include <memory>
#include <string>

namespace Vedevuz {

class ConveyorHelper {
public:
    using MaterialLoaded = std::function<void(const std::string& materialName)>;
    using MaterialFailed = std::function<void(const std::string& materialName, const std::string& error)>;

    // Requests "HorizontalBelt", "VerticalBelt" and "DeskConveyor", in this order, each with its
    // name as user data; after each success the material is kept and loaded(name) is called.
    // failed(name, error) reports a material that cannot be loaded.
    static void LoadMaterials(MaterialLoaded loaded, MaterialFailed failed = {});

    static const std::shared_ptr<Asset>& HBeltMaterial() { return s_HBeltMaterial; }
    static const std::shared_ptr<Asset>& VBeltMaterial() { return s_VBeltMaterial; }
    static const std::shared_ptr<Asset>& DeskBeltMaterial() { return s_DeskBeltMaterial; }
    // Forgets every loaded material (a new game context).
    static void Reset();

private:
    static inline std::shared_ptr<Asset> s_HBeltMaterial;
    static inline std::shared_ptr<Asset> s_VBeltMaterial;
    static inline std::shared_ptr<Asset> s_DeskBeltMaterial;
};

} // namespace Vedevuz
