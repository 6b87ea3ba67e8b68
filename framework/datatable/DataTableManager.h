// The data-table service: loads tables through the resource loader and reports each result
// through the event pool (LoadDataTableSuccessEventArgs / LoadDataTableFailureEventArgs, queued).
// A failure message names the table, the asset, the line and the reason:
// "Data table 'Scene' (Assets/Game/DataTables/Scene.txt) line 12: cell 4 (ConveyorSpeed): 'fast' is not a float".
#pragma once

#include "framework/datatable/DataTable.h"
#include "framework/event/EventPool.h"
#include "framework/event/FrameworkEvents.h"
#include "framework/resource/ResourceLoader.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace Vedevuz {

class DataTableManager {
public:
    DataTableManager(ResourceLoader& resources, EventPool& events) : m_Resources(resources), m_Events(events) {}

    // Loads a table of row class T; tableName is the whole name, nameInClass the optional
    // second name of a further table of the same class ("" for the main one).
    template <class T>
    void LoadDataTable(const std::string& rowTypeName, const std::string& tableName, const std::string& nameInClass,
                       const std::string& assetName, int priority, void* userData);

    // Parses a table from text at once (tests, tools). Returns false with the error.
    template <class T>
    bool CreateDataTable(const std::string& nameInClass, const std::string& text, std::string& error);

    template <class T>
    const DataTable<T>* GetDataTable(const std::string& nameInClass = {}) const {
        auto it = m_Tables.find({std::type_index(typeid(T)), nameInClass});
        return it == m_Tables.end() ? nullptr : static_cast<const DataTable<T>*>(it->second.get());
    }
    template <class T>
    bool HasDataTable(const std::string& nameInClass = {}) const { return GetDataTable<T>(nameInClass) != nullptr; }

    std::size_t TableCount() const { return m_Tables.size(); }
    void DestroyAll() { m_Tables.clear(); }

private:
    using Key = std::pair<std::type_index, std::string>;
    // Fires the success or failure record with every field written; error is the detail of a
    // failure ("line N: ..." from the parser, or the loader's message).
    void Report(bool success, const std::string& rowTypeName, const std::string& tableName, const std::string& assetName,
                const std::string& error, void* userData, float duration);

    ResourceLoader& m_Resources;
    EventPool& m_Events;
    std::map<Key, std::unique_ptr<DataTableBase>> m_Tables;
};

template <class T>
bool DataTableManager::CreateDataTable(const std::string& nameInClass, const std::string& text, std::string& error) {
    auto table = std::make_unique<DataTable<T>>(nameInClass);
    if (!table->ParseText(text, error)) return false;
    m_Tables[{std::type_index(typeid(T)), nameInClass}] = std::move(table);
    return true;
}

template <class T>
void DataTableManager::LoadDataTable(const std::string& rowTypeName, const std::string& tableName,
                                     const std::string& nameInClass, const std::string& assetName, int priority,
                                     void* userData) {
    LoadAssetCallbacks callbacks;
    callbacks.Success = [this, rowTypeName, tableName, nameInClass](const std::string& asset,
                                                                    const std::shared_ptr<Asset>& loaded,
                                                                    float duration, void* ud) {
        auto* text = dynamic_cast<TextAsset*>(loaded.get());
        std::string error;
        if (text == nullptr) {
            Report(false, rowTypeName, tableName, asset, "the asset is not a text", ud, duration);
        } else if (!CreateDataTable<T>(nameInClass, text->Text(), error)) {
            Report(false, rowTypeName, tableName, asset, error, ud, duration);
        } else {
            Report(true, rowTypeName, tableName, asset, {}, ud, duration);
        }
    };
    callbacks.Failure = [this, rowTypeName, tableName](const std::string& asset, LoadResourceStatus,
                                                       const std::string& error, void* ud) {
        Report(false, rowTypeName, tableName, asset, error, ud, 0.0f);
    };
    m_Resources.LoadAsset(assetName, priority, std::move(callbacks), userData);
}

} // namespace Vedevuz
