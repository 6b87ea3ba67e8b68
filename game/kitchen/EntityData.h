// The data record handed to the entity manager when an entity is shown: its id, its type id (the
// "Entity" table row) and the local transform to apply. Every kitchen record derives from it;
// records travel as std::shared_ptr<EntityData> inside the user data.
#pragma once

#include "engine/core/Math.h"

#include <any>
#include <memory>

namespace Vedevuz {

class EntityData {
public:
    EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}
    virtual ~EntityData() = default;

    int Id() const { return m_Id; }
    int TypeId() const { return m_TypeId; }
    const Vector3& Position() const { return m_Position; }
    void SetPosition(const Vector3& position) { m_Position = position; }
    const Quaternion& Rotation() const { return m_Rotation; }
    void SetRotation(const Quaternion& rotation) { m_Rotation = rotation; }
    const Vector3& Scale() const { return m_Scale; }
    void SetScale(const Vector3& scale) { m_Scale = scale; }

    // True: the entity keeps the position its asset has; only rotation and scale are applied.
    bool UseNativePosition = false;

    // The record inside user data given as std::shared_ptr<EntityData>; null for anything else.
    static std::shared_ptr<EntityData> From(const std::any& userData) {
        if (const auto* data = std::any_cast<std::shared_ptr<EntityData>>(&userData)) return *data;
        return nullptr;
    }

protected:
    EntityData(const EntityData&) = default;
    EntityData& operator=(const EntityData&) = default;

    int m_Id;
    int m_TypeId;
    Vector3 m_Position;
    Quaternion m_Rotation = Quaternion::Identity();
    Vector3 m_Scale = Vector3::One();
};

// A record with no fields of its own (the Crazy status effect).
class CommonData final : public EntityData {
public:
    using EntityData::EntityData;
};

} // namespace Vedevuz
