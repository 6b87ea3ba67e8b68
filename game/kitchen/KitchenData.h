// The data records of the things on and around the desk: ingredients (travelling, or copies on a
// plate), plates, flags, the exhaust, the kitchen background and the two score effects.
#pragma once

#include "game/kitchen/EntityData.h"

namespace Vedevuz {

// An ingredient: type id = its ingredient id (100 bottom bun, 101 top bun). Scale (HS, VS, 1).
class HamburgResourceDataBase : public EntityData {
public:
    HamburgResourceDataBase(int entityId, int typeId, int wayPathId, int parentId);
    // The way path to follow; 0 for a copy lying on a plate.
    int m_WayPathId;
    bool ParentIsPlate = false;
    // The plate's entity id for a copy on a plate, 0 otherwise.
    int ParentEntityId;
};

// Record kinds kept for the catalogue; every ingredient record is made as the base kind.
class HamburgTopData final : public HamburgResourceDataBase {
public:
    using HamburgResourceDataBase::HamburgResourceDataBase;
    bool FinishFlag = false;
};
class HamburgBottomData final : public HamburgResourceDataBase {
public:
    using HamburgResourceDataBase::HamburgResourceDataBase;
};

// A plate (type 102); ParentEntityId is the kitchen background.
class PlateData final : public EntityData {
public:
    PlateData(int entityId, int typeId, int parentEntityId) : EntityData(entityId, typeId), ParentEntityId(parentEntityId) {}
    int ParentEntityId;
};

// A flag (type 13) on the burger of the plate ParentId.
class FlagData final : public EntityData {
public:
    FlagData(int entityId, int typeId, int parentId) : EntityData(entityId, typeId), ParentId(parentId) {}
    int ParentId;
};

// The exhaust (type 103) of the background ParentId.
class ExhaustData final : public EntityData {
public:
    ExhaustData(int entityId, int typeId, int parentId) : EntityData(entityId, typeId), ParentId(parentId) {}
    int ParentId;
};

// The kitchen of a scene: type id = the scene's BackgroundId; the desk conveyor's speed.
class GameBackgroundData final : public EntityData {
public:
    GameBackgroundData(int entityId, int typeId, float deskConveyorSpeed)
        : EntityData(entityId, typeId), m_DeskConveyorSpeed(deskConveyorSpeed) {}
    float ConveyorSpeed() const { return m_DeskConveyorSpeed; }
    float m_DeskConveyorSpeed;
};

// "+points" over a finished burger (type 14).
class PointEffectData final : public EntityData {
public:
    PointEffectData(int entityId, int typeId, int points) : EntityData(entityId, typeId), Points(points) {}
    int Points;
};

// The perfect banner with the streak count (type 15).
class PerfectEffectData final : public EntityData {
public:
    PerfectEffectData(int entityId, int typeId, int perfectCount)
        : EntityData(entityId, typeId), m_PerfectCount(perfectCount) {}
    int PerfectCount() const { return m_PerfectCount; }
    int m_PerfectCount;
};

} // namespace Vedevuz
