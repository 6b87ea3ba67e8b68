// Parsing of a "Sound" row.
#include "game/data/DRSound.h"

#include "game/base/AssetUtility.h"

namespace Vedevuz {

// Reads one sound's settings and resolves its asset path, which must follow the reading of
// AssetName that it is built from. Volume and SpatialBlend are held to the range 0 to 1.
void DRSound::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_AssetName = row.Text(3, "AssetName");
    m_SoundAsset = AssetUtility::GetSoundAsset(m_AssetName);
    m_Priority = row.Int(4, "Priority");
    m_Loop = row.Bool(5, "Loop");
    m_Volume = row.Float(6, "Volume", CellRange::From(0, 1));
    m_SpatialBlend = row.Float(7, "SpatialBlend", CellRange::From(0, 1));
    m_MaxDistance = row.Float(8, "MaxDistance", CellRange::AtLeast(0));
}

} // namespace Vedevuz
