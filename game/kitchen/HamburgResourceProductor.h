// The ingredient generator: produces, ten burgers at a time, the ids the conveyors carry into the
// kitchen, shaped by per-class counts, class weights, ingredient weights and abstention.
#pragma once

#include "engine/core/KeptMapNodes.h"
#include "game/data/DRMaterail.h"
#include "game/data/DRScene.h"
#include "game/data/HbTypes.h"
#include "game/data/MaterialCount.h"
#include "game/data/ResourceClass.h"

#include <map>
#include <optional>
#include <vector>

namespace Vedevuz {

class HamburgResourceProductor {
public:
    using ClassType = ResourceClass::ClassType;

    // Empty queue and abstention map; the three class counts start at 0.
    HamburgResourceProductor(int sceneId, int batchCount);

    // Refills (BatchGenerate) when fewer than BatchCount ids are queued, then takes the head.
    // None only when the scene data allows no generation (the error is on the log).
    std::optional<int> NextMaterialId();
    // The same refill test, then the first BatchCount ids in queue order. When one batch is
    // shorter than BatchCount, further batches are generated; fewer ids come back only when
    // generation stops producing any.
    std::vector<int> BatchFetch();
    // Appends ten burgers (ingredient draws closed by a top bun, id 101) to the queue; appends
    // nothing and logs an error when the scene row or its ranges are unusable.
    void BatchGenerate();

    // Chooses the class of the next ingredient with remainCount positions left up to the next top
    // bun (current one included), counts it and ages the abstention entries of that class.
    // None (and an error logged) when a class range is missing from the scene row.
    std::optional<ClassType> NextClassType(int remainCount);
    // Chooses an unlocked, not held-back ingredient of the class by weight; nullptr (logged) when
    // there is no candidate.
    const DRMaterail* NextMaterail(ClassType classType);
    // Adds 1 to the count of every abstention entry of the class.
    void InCreaseAbstentionCounter(ClassType classType);
    // Starts (or restarts) the counter of a material just chosen at 0, in a kept node if any.
    void StartAbstention(int materialId, ClassType classType);

    // The cached ingredient rows of the class, in table order.
    static std::vector<const DRMaterail*> GetMaterailsByClass(ClassType type);
    // Removes the ingredients the player has not unlocked; returns the same list.
    static std::vector<const DRMaterail*>& GetAvailableMaterials(std::vector<const DRMaterail*>& materials);

    // The scene row of SceneId from the class-wide scene cache (filled when empty); nullptr when
    // there is none.
    const DRScene* GetDRScene() const;
    // The class-wide top-bun distance range, taken from the scene row of the first generator that
    // asks. None (error logged, nothing cached) when the row is missing or its HamburgTopCounter
    // is not two numbers with 0 <= Min <= Max.
    std::optional<HbRange> GetHamburgTopRange() const;

    int BatchCount() const { return m_BatchCount; }
    void SetBatchCount(int batchCount) { m_BatchCount = batchCount; }
    int SceneId() const { return m_SceneId; }

    // Read access to the generator's state.
    const std::vector<int>& MaterialIdQueue() const { return materialIdQueue; }
    const std::map<int, MaterialCount>& MaterialAbstentionCounter() const { return m_MaterialAbstentionCounter; }
    int GetMMCount() const { return MMCount; }
    int GetMACount() const { return MACount; }
    int GetMFCount() const { return MFCount; }

    // Forgets the class-wide scene cache and top-bun range (called when a game context ends).
    static void Reset();

private:
    // Main, auxiliary and flavour count ranges of the row; none when any is missing.
    struct ClassRanges {
        HbRange Main;
        HbRange Auxiliary;
        HbRange Flavour;
    };
    static std::optional<ClassRanges> ReadClassRanges(const DRScene& scene);
    // GetMaterailsByClass into rows (cleared first).
    static void FillMaterailsByClass(ClassType type, std::vector<const DRMaterail*>& rows);
    // A distance to the next top bun: Min + 1 to Max, both inclusive.
    static int DrawTopDistance(const HbRange& range);

    int m_BatchCount;
    // The ids to come, the next first: a list that keeps its room (a double-ended queue would
    // take a new block now and then as ids go through it). It holds a batch or two, so taking
    // the front moves little.
    std::vector<int> materialIdQueue;
    int m_SceneId;
    int MMCount = 0;
    int MACount = 0;
    int MFCount = 0;
    std::map<int, MaterialCount> m_MaterialAbstentionCounter;
    // Nodes of counters that ended, kept for the next ones.
    KeptMapNodes<std::map<int, MaterialCount>> m_SpareCounterNodes;
    // NextMaterail's lists, kept for their capacity only.
    std::vector<const DRMaterail*> m_RowsScratch;
    std::vector<const DRMaterail*> m_CandidatesScratch;

    static inline std::vector<DRScene> CachedScene;
    static inline std::optional<HbRange> HamburgTopRange;
};

} // namespace Vedevuz
