// Art of the conveyors: the three belt materials (loaded at start-up), the eight sprites of the
// conveyor decoration in use and the desk conveyor of a scene, handed out by key.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "framework/resource/ResourceLoader.h"
#include "game/base/DataEnums.h"
#include "game/kitchen/ConveyorData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Vedevuz {

class DRScene;

class ConveyorHelper {
public:
    using MaterialLoaded = std::function<void(const std::string& materialName)>;
    using MaterialFailed = std::function<void(const std::string& materialName, const std::string& error)>;
    using DeskConveyorLoaded = std::function<void(bool success)>;

    static constexpr const char* kHBackground = "kHBackground";
    static constexpr const char* kHBelt = "kHBelt";
    static constexpr const char* kHLeft = "kHLeft";
    static constexpr const char* kHRight = "kHRight";
    static constexpr const char* kGear = "kGear";
    static constexpr const char* kVBelt = "kVBelt";
    static constexpr const char* kVTop = "kVTop";
    static constexpr const char* kVBottom = "kVBottom";
    static constexpr const char* kDeskBelt = "KDeskBelt";

    static constexpr const char* HorizontalBeltMaterialName = "HorizontalBelt";
    static constexpr const char* VerticalBeltMaterialName = "VerticalBelt";
    static constexpr const char* DeskBeltMaterialName = "DeskConveyor";

    // Requests "HorizontalBelt", "VerticalBelt" and "DeskConveyor", in this order, each with its
    // name as user data; after each success the material is kept and loaded(name) is called.
    // failed(name, error) reports a material that cannot be loaded.
    static void LoadMaterials(MaterialLoaded loaded, MaterialFailed failed = {});

    static const std::shared_ptr<Asset>& HBeltMaterial() { return s_HBeltMaterial; }
    static const std::shared_ptr<Asset>& VBeltMaterial() { return s_VBeltMaterial; }
    static const std::shared_ptr<Asset>& DeskBeltMaterial() { return s_DeskBeltMaterial; }
    static void SetHBeltMaterial(std::shared_ptr<Asset> material) { s_HBeltMaterial = std::move(material); }
    static void SetVBeltMaterial(std::shared_ptr<Asset> material) { s_VBeltMaterial = std::move(material); }
    static void SetDeskBeltMaterial(std::shared_ptr<Asset> material) { s_DeskBeltMaterial = std::move(material); }

    // The loaded sprite of a key; null when that key has not been loaded.
    static std::shared_ptr<Sprite> GetSprite(const std::string& key);
    static std::shared_ptr<Sprite> HBackground() { return GetSprite(kHBackground); }
    static std::shared_ptr<Sprite> HBelt() { return GetSprite(kHBelt); }
    static std::shared_ptr<Sprite> HLeft() { return GetSprite(kHLeft); }
    static std::shared_ptr<Sprite> HRight() { return GetSprite(kHRight); }
    static std::shared_ptr<Sprite> Gear() { return GetSprite(kGear); }
    static std::shared_ptr<Sprite> VBelt() { return GetSprite(kVBelt); }
    static std::shared_ptr<Sprite> VTop() { return GetSprite(kVTop); }
    static std::shared_ptr<Sprite> VBottom() { return GetSprite(kVBottom); }
    static std::shared_ptr<Sprite> DeskBelt() { return GetSprite(kDeskBelt); }

    // VBelt for the vertical directions, HBelt for the horizontal ones, null otherwise.
    static std::shared_ptr<Sprite> GetBelt(ConveyorDirection direction);
    // The belt material of the direction, its main texture set to the loaded belt sprite's
    // texture (when that sprite is loaded); null for a value that is no direction.
    static std::shared_ptr<Material> GetBeltMateril(ConveyorDirection direction);
    // The end-piece sprite of a side: HLeft, HRight, VTop or VBottom; null for Unknown.
    static std::shared_ptr<Sprite> GetBeltSide(SidePosition position);

    // Loads the sprites of the player's conveyor decoration unless they were already requested.
    static void LoadConveyor();
    // Records the conveyor decoration as used and loads its sprites when not already requested;
    // does nothing without a running game.
    static void ChangeConveyor(int conveyorId);
    // Requests the eight sprites of the "Conveyor" row with that id (remembered as cached first).
    static void LoadAssets(int conveyorId);
    // Loads the desk belt sprite and texture of the scene. callback (kept when none is given)
    // runs once both have completed, with true only when both arrived. Does nothing, and never
    // calls back, while the desk material is not loaded.
    static void LoadDeskConveyor(const DRScene& scene, DeskConveyorLoaded callback = {});

    static int CachedConveyorId() { return m_CachedConveyorId; }

    // Forgets every loaded material and sprite and any pending desk callback (a new game context).
    static void Reset();

private:
    static void OnSpriteLoaded(const std::string& key, const std::shared_ptr<Asset>& asset);
    static void OnSpriteFailed(const std::string& key);
    static void DeskCompletionStep(long long generation);

    static inline std::shared_ptr<Asset> s_HBeltMaterial;
    static inline std::shared_ptr<Asset> s_VBeltMaterial;
    static inline std::shared_ptr<Asset> s_DeskBeltMaterial;

    static inline int m_CachedConveyorId = -1;
    static inline std::map<std::string, std::shared_ptr<Sprite>> m_ConveyorSprites;
    static inline DeskConveyorLoaded m_DeskConveyorLoadCallback;
    static inline bool m_IsDeskConveyorLoadSuccess = false;
    static inline bool m_IsDeskConveyorMaterialLoadSuccess = false;
    // Completions still awaited from the latest desk request, and that request's number (older
    // requests still in flight do not count towards it).
    static inline int s_DeskPendingCount = 0;
    static inline long long s_DeskGeneration = 0;
};

} // namespace Vedevuz
