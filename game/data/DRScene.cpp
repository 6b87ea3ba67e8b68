// Parsing of a "Scene" row and its range, art and neighbour getters.
#include "game/data/DRScene.h"

#include "engine/core/Log.h"
#include "game/base/AssetUtility.h"
#include "game/base/GameEntry.h"
#include "game/data/CellKinds.h"

namespace Vedevuz {

// Turns a scene row into typed fields, keeps the four range cells as raw text for the getters to
// read, and finds neighbouring scenes by Id in the loaded table. A bad class weight among three
// fails the parse, while a malformed range is only logged when its getter is called.
void DRScene::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_UnLockType = static_cast<Vedevuz::UnLockType>(row.Int(2, "UnLockType"));
    m_UnLockValue = row.IntEmptyAbsent(3, "UnLockValue");
    m_ConveyorSpeed = row.Float(4, "ConveyorSpeed", CellRange::AtLeast(0));
    m_SceneTime = row.Int(5, "SceneTime", CellRange::Above(0));
    m_CrazyIndex = row.Int(6, "CrazyIndex", CellRange::AtLeast(0));
    m_ScoreFactor = row.Float(7, "ScoreFactor", CellRange::AtLeast(0));
    m_MaterialReleaseInterval = row.Float(8, "MaterialReleaseInterval", CellRange::AboveUpTo(0, static_cast<double>(kLongestReleaseInterval)));

    m_ClassWeight = SplitText(row.Text(9, "ClassWeight"), ',');
    // Reset first, so that a reparse whose cell does not have three parts keeps no weights from
    // the earlier row.
    m_ResClass.reset();
    // Position gives the class: "5,3,2" means Main 5, Auxiliary 3, Flavour 2. With "5,3" the
    // weights stay absent without an error, and ClassWeight still returns the two texts.
    if (m_ClassWeight.size() == 3) {
        static constexpr ResourceClass::ClassType kOrder[3] = {
            ResourceClass::ClassType::Main, ResourceClass::ClassType::Auxiliary, ResourceClass::ClassType::Flavour};
        std::vector<ResourceClass> classes;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto weight = TryParseInt(m_ClassWeight[i]);
            // The message counts parts from 0, so the last one of "5,3,x" is reported as part 2.
            if (!weight)
                row.Fail(9, "ClassWeight", "part " + std::to_string(i) + " '" + m_ClassWeight[i] + "' is not an integer");
            classes.push_back(ResourceClass{kOrder[i], *weight});
        }
        // Stored only once all three parts have parsed, so a failed row never exposes a partial
        // list.
        m_ResClass = std::move(classes);
    }

    m_BackgroundId = row.Int(10, "BackgroundId");
    m_HamburgTopCounter = row.Text(11, "HamburgTopCounter");
    m_MainResCount = row.Text(12, "MainResCount");
    m_AuxiliaryResCount = row.Text(13, "AuxiliaryResCount");
    m_FlavourResCount = row.Text(14, "FlavourResCount");
    m_Description = row.Text(15, "Description");
    m_UnlockDiamondCount = row.Int(16, "UnlockDiamondCount");
    m_SceneImage = row.Text(17, "SceneImage");
    m_DeskConveyorImage = row.Text(18, "DeskConveyorImage");
    m_DeskConveyorMaterialImage = row.Text(19, "DeskConveyorMaterialImage");
    m_BackgroundMusicId = row.Int(20, "BackgroundMusicId");
}

std::optional<HbRange> DRScene::ReadRange(const std::string& text, const char* field) const {
    const RangeCell cell = ReadRangeText(text);
    if (cell.Malformed)
        Log::Error("Data table 'Scene' row " + std::to_string(m_Id) + ": " + field + " '" + text +
                   "' is not two integers joined by ','");
    return cell.Range;
}

std::optional<HbRange> DRScene::GetHamburgTopDistanceLimit() const {
    return ReadRange(m_HamburgTopCounter, "HamburgTopCounter");
}
std::optional<HbRange> DRScene::GetMainResCountPerHamburg() const { return ReadRange(m_MainResCount, "MainResCount"); }
std::optional<HbRange> DRScene::GetAuxiliaryResCountPerHamburg() const {
    return ReadRange(m_AuxiliaryResCount, "AuxiliaryResCount");
}
std::optional<HbRange> DRScene::GetFlavourResCountPerHamburg() const {
    return ReadRange(m_FlavourResCount, "FlavourResCount");
}

std::string DRScene::GetImagePath() const { return AssetUtility::GetGeneralUIAsset(m_SceneImage); }

namespace {
// IsBound is asked before DataTable is reached, so a neighbour lookup on an unbound GameEntry
// gives nullptr.
const DataTable<DRScene>* SceneTable() {
    return GameEntry::IsBound() ? GameEntry::DataTable().GetDataTable<DRScene>() : nullptr;
}
} // namespace

// The result points at a row of the table itself, not at a copy.
const DRScene* DRScene::PreviousSceneId() const {
    const auto* table = SceneTable();
    if (table == nullptr) return nullptr;
    const DRScene* best = nullptr;
    // Scans all rows since file order is free. For row 5 among Ids 1, 5, 3, best becomes 1, then
    // 3; the strict < keeps the row from finding itself.
    for (const DRScene* scene : table->GetAllDataRows())
        if (scene->Id() < m_Id && (best == nullptr || scene->Id() > best->Id())) best = scene;
    return best;
}

const DRScene* DRScene::NextSceneId() const {
    const auto* table = SceneTable();
    if (table == nullptr) return nullptr;
    const DRScene* best = nullptr;
    // For row 3 among Ids 7, 4, 9, best becomes 7, then 4, and 9 does not replace it.
    for (const DRScene* scene : table->GetAllDataRows())
        if (scene->Id() > m_Id && (best == nullptr || scene->Id() < best->Id())) best = scene;
    return best;
}

} // namespace Vedevuz
