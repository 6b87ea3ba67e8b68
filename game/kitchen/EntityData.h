// The data record handed to the entity manager when an entity is shown: its id, its type id (the
// "Entity" table row) and the local transform to apply. Every kitchen record derives from it;
// records travel inside the user data as an EntityDataCarrier (below), which std::any keeps in
// place, where a std::shared_ptr<EntityData> (twice a pointer's size) would be put on the heap.
#pragma once

#include "engine/core/Math.h"

#include <any>
#include <memory>
#include <type_traits>
#include <utility>

namespace Vedevuz {

class EntityData;

// A pointer-sized, copyable hold on a record owned through std::shared_ptr: while any carrier of
// a record exists, the record keeps a std::shared_ptr to itself, so it lives at least as long as
// its carriers (a show's request, the user data of OnShow and the events) and then as long as
// the shared pointers taken from them. The last carrier gone drops the record's hold on itself.
// Not for use across threads.
class EntityDataCarrier {
public:
    EntityDataCarrier() = default;
    explicit EntityDataCarrier(const std::shared_ptr<EntityData>& data);
    EntityDataCarrier(const EntityDataCarrier& other) noexcept;
    EntityDataCarrier(EntityDataCarrier&& other) noexcept : m_Data(std::exchange(other.m_Data, nullptr)) {}
    EntityDataCarrier& operator=(EntityDataCarrier other) noexcept {
        std::swap(m_Data, other.m_Data);
        return *this;
    }
    ~EntityDataCarrier();

    // The record, shared; null for an empty carrier.
    std::shared_ptr<EntityData> Shared() const;
    EntityData* Get() const { return m_Data; }

private:
    EntityData* m_Data = nullptr;
};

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

    // The record inside user data given as an EntityDataCarrier or a std::shared_ptr<EntityData>;
    // null for anything else.
    static std::shared_ptr<EntityData> From(const std::any& userData) {
        if (const auto* carrier = std::any_cast<EntityDataCarrier>(&userData)) return carrier->Shared();
        if (const auto* data = std::any_cast<std::shared_ptr<EntityData>>(&userData)) return *data;
        return nullptr;
    }
    // User data carrying data (std::any keeps it in place: no allocation).
    static std::any Carry(const std::shared_ptr<EntityData>& data) { return std::any(EntityDataCarrier(data)); }

protected:
    // A copy is a record of its own: the carriers of the original do not hold it.
    EntityData(const EntityData&) = default;
    EntityData& operator=(const EntityData&) = default;

    int m_Id;
    int m_TypeId;
    Vector3 m_Position;
    Quaternion m_Rotation = Quaternion::Identity();
    Vector3 m_Scale = Vector3::One();

private:
    friend class EntityDataCarrier;
    // The carriers' hold, never copied with the record.
    struct CarrierHold {
        int Count = 0;
        std::shared_ptr<EntityData> Self; // set while Count > 0
        CarrierHold() = default;
        CarrierHold(const CarrierHold&) noexcept {}
        CarrierHold& operator=(const CarrierHold&) noexcept { return *this; }
    };
    CarrierHold m_CarrierHold;
};

inline EntityDataCarrier::EntityDataCarrier(const std::shared_ptr<EntityData>& data) : m_Data(data.get()) {
    if (m_Data != nullptr && m_Data->m_CarrierHold.Count++ == 0) m_Data->m_CarrierHold.Self = data;
}

inline EntityDataCarrier::EntityDataCarrier(const EntityDataCarrier& other) noexcept : m_Data(other.m_Data) {
    if (m_Data != nullptr) ++m_Data->m_CarrierHold.Count;
}

inline EntityDataCarrier::~EntityDataCarrier() {
    if (m_Data == nullptr || --m_Data->m_CarrierHold.Count != 0) return;
    // May destroy the record: moved out of it first.
    const std::shared_ptr<EntityData> last = std::move(m_Data->m_CarrierHold.Self);
}

inline std::shared_ptr<EntityData> EntityDataCarrier::Shared() const {
    return m_Data != nullptr ? m_Data->m_CarrierHold.Self : nullptr;
}

// What lets std::any keep a carrier in place.
static_assert(sizeof(EntityDataCarrier) == sizeof(void*) && std::is_nothrow_move_constructible_v<EntityDataCarrier>);

// A record with no fields of its own (the Crazy status effect).
class CommonData final : public EntityData {
public:
    using EntityData::EntityData;
};

} // namespace Vedevuz
