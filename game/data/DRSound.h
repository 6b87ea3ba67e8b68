// A row of the table "Sound": the asset and play settings of one sound (cell 2 is a comment).
#pragma once

#include "framework/datatable/DataTable.h"

#include <string>

namespace Vedevuz {

class DRSound final : public IDataRow {
public:
    int Id() const override { return m_Id; }
    // Cells 1 Id, 3 AssetName, 4 Priority, 5 Loop (True/False), 6 Volume, 7 SpatialBlend,
    // 8 MaxDistance (floats).
    void ParseDataRow(const std::string& dataRowText) override;

    const std::string& AssetName() const { return m_AssetName; }
    // The sound's asset under the sounds folder, resolved once when the row is read.
    const std::string& SoundAsset() const { return m_SoundAsset; }
    int Priority() const { return m_Priority; }
    bool Loop() const { return m_Loop; }
    float Volume() const { return m_Volume; }
    float SpatialBlend() const { return m_SpatialBlend; }
    float MaxDistance() const { return m_MaxDistance; }

private:
    int m_Id = 0;
    std::string m_AssetName;
    std::string m_SoundAsset;
    int m_Priority = 0;
    bool m_Loop = false;
    float m_Volume = 0.0f;
    float m_SpatialBlend = 0.0f;
    float m_MaxDistance = 0.0f;
};

} // namespace Vedevuz
