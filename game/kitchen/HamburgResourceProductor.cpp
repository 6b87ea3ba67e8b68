// The ingredient generator: batches of ten burgers drawn from the scene's class ranges and weights
// and the ingredient table, with per-ingredient abstention.
#include "game/kitchen/HamburgResourceProductor.h"

#include "engine/core/Log.h"
#include "game/base/GameEntry.h"
#include "game/data/MaterailSetting.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/progress/PersistentDataComponent.h"

#include <algorithm>
#include <string>

namespace Vedevuz {

namespace {

// Builds a queue of ingredient ids, ten burgers at a time, and hands it out singly through
// NextMaterialId or in blocks through BatchFetch. For each position before a top bun,
// BatchGenerate asks NextClassType for a class and then NextMaterail for an ingredient of that
// class. The class counts cover one burger and go back to 0 at its top bun, while the abstention
// counters run on across burgers and batches. The scene rows and the top-bun range are shared by
// all generators until Reset.
constexpr int kBurgersPerBatch = 10;
constexpr const char* kMissingClassRanges = "主材、辅材和调料的数量必须配置在场景配置文件";
constexpr const char* kNoMaterial = "不会产生材料";

} // namespace

HamburgResourceProductor::HamburgResourceProductor(int sceneId, int batchCount)
    : m_BatchCount(batchCount), m_SceneId(sceneId) {}

std::optional<int> HamburgResourceProductor::NextMaterialId() {
    // An empty queue always refills, so a batch count of 0 or less never takes from nothing.
    if (materialIdQueue.size() < static_cast<std::size_t>(std::max(m_BatchCount, 0)) || materialIdQueue.empty())
        BatchGenerate();
    // Each completed batch queues ten top buns at least, so the queue is still empty here only
    // when BatchGenerate gave up on the scene data.
    if (materialIdQueue.empty()) return std::nullopt;
    const int id = materialIdQueue.front();
    materialIdQueue.erase(materialIdQueue.begin());
    return id;
}

// With a batch count of 50 and batches of 30 ids, two batches bring the queue to 60; 50 are
// returned and 10 stay for the next call. A batch count of 0 or less returns an empty list and
// generates nothing.
std::vector<int> HamburgResourceProductor::BatchFetch() {
    const std::size_t wanted = static_cast<std::size_t>(std::max(m_BatchCount, 0));
    if (materialIdQueue.size() < wanted) BatchGenerate();
    // A batch can hold fewer ids than the batch count (short burgers); add whole batches until
    // enough are queued, stopping when a batch adds nothing.
    while (materialIdQueue.size() < wanted) {
        const std::size_t before = materialIdQueue.size();
        BatchGenerate();
        // Without this exit, unusable scene data would keep the loop running forever.
        if (materialIdQueue.size() == before) break;
    }
    const std::size_t count = std::min(wanted, materialIdQueue.size());
    std::vector<int> ids(materialIdQueue.begin(), materialIdQueue.begin() + static_cast<std::ptrdiff_t>(count));
    materialIdQueue.erase(materialIdQueue.begin(), materialIdQueue.begin() + static_cast<std::ptrdiff_t>(count));
    return ids;
}

void HamburgResourceProductor::BatchGenerate() {
    const std::optional<HbRange> topRange = GetHamburgTopRange();
    if (!topRange) return;
    // The top-bun range may come from the shared cache, filled from another scene's row, so having
    // it does not prove that this generator's own row exists.
    const DRScene* scene = GetDRScene();
    if (scene == nullptr) {
        Log::Error("Scene: no row with Id " + std::to_string(m_SceneId) + "; no ingredients can be generated");
        return;
    }
    if (!ReadClassRanges(*scene)) {
        Log::Error(kMissingClassRanges);
        Log::Error("Scene Id " + std::to_string(m_SceneId) + ": MainResCount '" + scene->MainResCount() +
                   "', AuxiliaryResCount '" + scene->AuxiliaryResCount() + "', FlavourResCount '" +
                   scene->FlavourResCount() + "' must each be \"min,max\"; no ingredients can be generated");
        return;
    }

    // next is the position of the coming top bun, and both numbers run on through the whole batch.
    // If the first two draws are 5 and 4, positions 0 to 4 hold ingredients, 5 the top bun, 6 to 8
    // ingredients and 9 the next top bun.
    int next = DrawTopDistance(*topRange);
    int position = 0;
    for (int burger = 0; burger < kBurgersPerBatch; ++burger) {
        while (position < next) {
            if (const std::optional<ClassType> classType = NextClassType(next - position)) {
                if (const DRMaterail* row = NextMaterail(*classType)) materialIdQueue.push_back(row->Id());
            }
            // The position is used up even when no ingredient was found, which is why a burger can
            // come out shorter than its drawn distance.
            ++position;
        }
        materialIdQueue.push_back(Constant::EntityData::HamburgTop);
        MMCount = 0;
        MACount = 0;
        MFCount = 0;
        next += DrawTopDistance(*topRange);
        ++position;
    }
}

std::optional<HamburgResourceProductor::ClassType> HamburgResourceProductor::NextClassType(int remainCount) {
    const DRScene* scene = GetDRScene();
    const std::optional<ClassRanges> ranges = scene != nullptr ? ReadClassRanges(*scene) : std::nullopt;
    if (!ranges) {
        Log::Error(kMissingClassRanges);
        return std::nullopt;
    }
    const HbRange& m = ranges->Main;
    const HbRange& a = ranges->Auxiliary;
    const HbRange& f = ranges->Flavour;

    bool allowMain = MMCount < m.Max;
    bool allowAux = MACount < a.Max;
    bool allowFlav = MFCount < f.Max;

    // The number of draws still owed to the class minimums. With minimums of main 1, auxiliary 1
    // and flavour 0, nothing drawn and 2 positions left, need is 2 and auxiliary is forced; at the
    // last position need is 1 and main is forced.
    const int need = (MMCount < m.Min ? m.Min - MMCount : 0) + (MACount < a.Min ? a.Min - MACount : 0) +
                     (MFCount < f.Min ? f.Min - MFCount : 0);
    if (need >= remainCount) {
        // The last class short of its minimum is the one forced: flavour, then auxiliary, then main.
        if (MMCount < m.Min) { allowMain = true; allowAux = false; allowFlav = false; }
        if (MACount < a.Min) { allowMain = false; allowAux = true; allowFlav = false; }
        if (MFCount < f.Min) { allowMain = false; allowAux = false; allowFlav = true; }
    }

    const auto& weightList = scene->GetClassGenerateWeight();
    // A class that is not allowed weighs 0 and drops out of the draw. Without a weight list the
    // allowed classes are equally likely, and several entries for one class add up.
    const auto weightOf = [&weightList](ClassType type, bool allowed) {
        if (!allowed) return 0;
        if (!weightList) return 1;
        int sum = 0;
        for (const ResourceClass& entry : *weightList)
            if (entry.Type == type) sum += entry.GenerateWeight;
        return sum;
    };
    const int wMain = weightOf(ClassType::Main, allowMain);
    const int wAux = weightOf(ClassType::Auxiliary, allowAux);
    const int wFlav = weightOf(ClassType::Flavour, allowFlav);

    // The upper bound is exclusive. With weights 5, 3 and 2, d runs from 1 to 10: 1 to 5 gives
    // main, 6 to 8 auxiliary, 9 and 10 flavour.
    const int d = GameEntry::Rng().Range(1, wMain + wAux + wFlav + 1);
    ClassType chosen = ClassType::Flavour;
    if (d <= wMain) chosen = ClassType::Main;
    else if (d <= wMain + wAux) chosen = ClassType::Auxiliary;

    switch (chosen) {
    case ClassType::Main: ++MMCount; break;
    case ClassType::Auxiliary: ++MACount; break;
    default: ++MFCount; break;
    }
    // Ageing comes before NextMaterail looks at the counters, so the draw being made already
    // counts towards releasing a held-back ingredient.
    InCreaseAbstentionCounter(chosen);
    return chosen;
}

const DRMaterail* HamburgResourceProductor::NextMaterail(ClassType classType) {
    std::vector<const DRMaterail*>& rows = m_RowsScratch;
    FillMaterailsByClass(classType, rows);
    // The returned reference is ignored because the list is filtered in place.
    GetAvailableMaterials(rows);

    std::vector<const DRMaterail*>& candidates = m_CandidatesScratch;
    candidates.clear();
    int total = 0;
    for (const DRMaterail* row : rows) {
        if (row->Counter() > 0) {
            const auto entry = m_MaterialAbstentionCounter.find(row->Id());
            if (entry != m_MaterialAbstentionCounter.end()) {
                // An ingredient with a Counter of 2 starts at 0 when chosen. The next draw of its
                // class raises it to 1 and skips it; the one after raises it to 2 and lets it
                // compete again.
                if (entry->second.Count < row->Counter()) continue;
                // The node is kept for the next counted material, so that counting allocates none.
                m_SpareCounterNodes.Keep(m_MaterialAbstentionCounter, entry);
            }
        }
        candidates.push_back(row);
        total += row->GenerateWeight();
    }

    const int a = GameEntry::Rng().Range(1, total + 1);
    const DRMaterail* chosen = nullptr;
    int sum = 0;
    for (const DRMaterail* row : candidates) {
        // Each row owns the numbers above sum up to sum plus its weight. Weights 3 and 2 give 1 to
        // 3 to the first row and 4 and 5 to the second; a row of weight 0 owns none and is never
        // chosen.
        if (sum < a && a <= sum + row->GenerateWeight()) {
            chosen = row;
            break;
        }
        sum += row->GenerateWeight();
    }

    if (chosen == nullptr) {
        Log::Info(kNoMaterial);
        return nullptr;
    }
    if (chosen->Counter() > 0) StartAbstention(chosen->Id(), classType);
    return chosen;
}

void HamburgResourceProductor::StartAbstention(int materialId, ClassType classType) {
    // Both fields are assigned together, so a reused node carries nothing over from its earlier
    // material.
    m_SpareCounterNodes.Put(m_MaterialAbstentionCounter, materialId)->second = MaterialCount{classType, 0};
}

void HamburgResourceProductor::InCreaseAbstentionCounter(ClassType classType) {
    for (auto& [id, entry] : m_MaterialAbstentionCounter)
        if (entry.Type == classType) ++entry.Count;
}

std::vector<const DRMaterail*> HamburgResourceProductor::GetMaterailsByClass(ClassType type) {
    std::vector<const DRMaterail*> rows;
    FillMaterailsByClass(type, rows);
    return rows;
}

void HamburgResourceProductor::FillMaterailsByClass(ClassType type, std::vector<const DRMaterail*>& rows) {
    rows.clear();
    for (const DRMaterail* row : MaterailSetting::CachedMaterail())
        if (row != nullptr && row->Type() == type) rows.push_back(row);
}

std::vector<const DRMaterail*>& HamburgResourceProductor::GetAvailableMaterials(std::vector<const DRMaterail*>& materials) {
    return GameEntry::PersistentData().GetUnlockMaterials(materials);
}

// The returned pointer leads into the shared cache, which is filled only while empty; it stays
// valid until Reset clears the rows.
const DRScene* HamburgResourceProductor::GetDRScene() const {
    if (CachedScene.empty() && GameEntry::IsBound()) {
        if (const auto* table = GameEntry::DataTable().GetDataTable<DRScene>()) {
            for (const DRScene* row : table->GetAllDataRows())
                if (row != nullptr) CachedScene.push_back(*row);
        }
    }
    for (const DRScene& row : CachedScene)
        if (row.Id() == m_SceneId) return &row;
    return nullptr;
}

std::optional<HbRange> HamburgResourceProductor::GetHamburgTopRange() const {
    if (HamburgTopRange) return HamburgTopRange;
    const DRScene* scene = GetDRScene();
    if (scene == nullptr) {
        Log::Error("Scene: no row with Id " + std::to_string(m_SceneId) + "; no ingredients can be generated");
        return std::nullopt;
    }
    const std::optional<HbRange> range = scene->GetHamburgTopDistanceLimit();
    if (!range || range->Min < 0 || range->Max < range->Min) {
        Log::Error("Scene Id " + std::to_string(m_SceneId) + ": HamburgTopCounter '" + scene->HamburgTopCounter() +
                   "' must be two numbers \"Min,Max\" with 0 <= Min <= Max; no ingredients can be generated");
        return std::nullopt;
    }
    HamburgTopRange = range;
    return HamburgTopRange;
}

// Rows and range are dropped together so that the next game context reads both anew. Pointers
// obtained from GetDRScene must not be used afterwards.
void HamburgResourceProductor::Reset() {
    CachedScene.clear();
    HamburgTopRange.reset();
}

std::optional<HamburgResourceProductor::ClassRanges> HamburgResourceProductor::ReadClassRanges(const DRScene& scene) {
    const auto main = scene.GetMainResCountPerHamburg();
    const auto auxiliary = scene.GetAuxiliaryResCountPerHamburg();
    const auto flavour = scene.GetFlavourResCountPerHamburg();
    if (!main || !auxiliary || !flavour) return std::nullopt;
    return ClassRanges{*main, *auxiliary, *flavour};
}

int HamburgResourceProductor::DrawTopDistance(const HbRange& range) {
    // Min itself is never drawn: a range of 3 to 5 gives 4 or 5.
    return GameEntry::Rng().Range(range.Min + 1, range.Max + 1);
}

} // namespace Vedevuz
