// The resource loader. Asset names are paths beginning "Assets/Game/", resolved against the
// asset root folder. A load never completes inside the call: Update completes the loads asked
// for before it began, higher priority first (equal priorities in request order), calling the
// success or failure callback of each. Files are read synchronously inside Update. A text asset
// (a file with no decoder for its extension) is shared: while some holder still keeps the text
// asset that a load of the name gave, later loads of the name get that same asset without
// reading the file, unless UnloadAsset or UnloadAllAssets forgot it. Decoded kinds (sprites,
// materials, fonts) may be changed by their users and are read at every load.
#pragma once

#include "engine/core/Asset.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vedevuz {

enum class LoadResourceStatus { Success = 0, NotExist = 1, NotReady = 2, DependencyError = 3, TypeError = 4, AssetError = 5 };

struct LoadAssetCallbacks {
    std::function<void(const std::string& assetName, const std::shared_ptr<Asset>& asset, float duration, void* userData)> Success;
    std::function<void(const std::string& assetName, LoadResourceStatus status, const std::string& errorMessage, void* userData)> Failure;
};

class ResourceLoader {
public:
    static constexpr const char* kAssetPrefix = "Assets/Game/";

    explicit ResourceLoader(std::filesystem::path assetRoot);

    const std::filesystem::path& AssetRoot() const { return m_AssetRoot; }
    // The file of an asset name: "Assets/Game/DataTables/Scene.txt" → <root>/DataTables/Scene.txt.
    // Empty when the name does not begin with the prefix, names nothing after it, is absolute
    // after it, holds a ".." component, a backslash or a NUL, i.e. whenever it could leave the root.
    std::filesystem::path ResolvePath(const std::string& assetName) const;

    // Serves an asset name from a file outside the asset folder (fonts found among the system's
    // fonts). Only the program maps names; asset names from data never choose the file.
    void MapAsset(const std::string& assetName, std::filesystem::path file);

    // The resource variant (language of packaged resources: "en-us", "zh-cn", "zh-tw").
    const std::string& CurrentVariant() const { return m_CurrentVariant; }
    void SetCurrentVariant(std::string variant) { m_CurrentVariant = std::move(variant); }

    // Calls onComplete in the next Update (never inside this call).
    void InitResources(std::function<void()> onComplete);

    // Turns a file's bytes into an asset; by default every file becomes a TextAsset. A decoder
    // registered for an extension (".ttf", ".png"; letter case ignored, the dot optional) replaces
    // that; it returns null with an error message when the file is not a valid asset of its kind.
    // The loader reports that as a failure with AssetError (a decoder that throws is treated alike).
    using Decoder = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, std::string& error)>;
    void RegisterDecoder(std::string extension, Decoder decoder);
    // The same for decoders that need the asset name (a sprite keeps the name of its texture).
    using NamedDecoder = std::function<std::shared_ptr<Asset>(const std::string& assetName,
                                                              const std::filesystem::path& file, std::string& error)>;
    void RegisterDecoder(std::string extension, NamedDecoder decoder);

    // Queues a load; exactly one of the callbacks runs in a later Update (unless StopAllLoading
    // drops it first). Failures: NotExist for an invalid name or a missing file, AssetError for a
    // file that cannot be read or decoded. The message names the asset and the file.
    void LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks, void* userData = nullptr);
    // LoadAsset for a caller that only reads the asset: a decoded asset (a material, a sprite) is
    // then shared as a text asset is, while some holder keeps it, with later shared loads of the
    // name only (LoadAsset still reads a decoded kind anew, for users that change theirs).
    void LoadSharedAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                         void* userData = nullptr);
    // Drops every load not yet completed, without callbacks (also the rest of the batch that the
    // running Update is completing, when called from a callback).
    void StopAllLoading();
    // The same for the loads asked for with that user data only.
    void StopLoading(const void* userData);
    // Forgets the shared text or decoded asset of the name (holders keep theirs); the next load
    // reads the file again. False when there was none.
    bool UnloadAsset(const std::string& assetName);
    void UnloadAllAssets() {
        m_Loaded.clear();
        m_SharedDecoded.clear();
    }
    // Whether a load of the name would now share a text asset that a holder keeps.
    bool HasLoadedAsset(const std::string& assetName) const;
    // Whether a shared load of the name would now share a decoded asset that a holder keeps.
    bool HasSharedDecodedAsset(const std::string& assetName) const;
    // Loads not completed yet, including those the running Update has still to complete.
    std::size_t PendingCount() const { return m_Pending.size() + (m_Batch.size() - m_BatchNext); }

    // Completes the init callbacks and the loads asked for before this call began; loads and
    // inits asked for from inside a callback wait for the next Update. A nested call does nothing.
    void Update();

private:
    struct Request {
        std::string AssetName;
        int Priority;
        long long Serial;
        LoadAssetCallbacks Callbacks;
        void* UserData;
        bool ReadOnly = false; // from LoadSharedAsset
    };
    void Complete(Request& request);
    // A copy of the name in the storage of a completed request's name when there is one.
    std::string SpareName(const std::string& assetName);
    // shared: set when the asset is a text asset that later loads may share.
    std::shared_ptr<Asset> ReadAsset(const std::string& assetName, LoadResourceStatus& status, std::string& error,
                                     bool& shared) const;

    std::filesystem::path m_AssetRoot;
    std::vector<Request> m_Pending;
    std::vector<Request> m_Batch; // the loads the running Update completes, in completion order
    std::size_t m_BatchNext = 0;
    std::vector<std::string> m_SpareNames; // the names of completed requests, kept for their storage
    bool m_Updating = false;
    std::vector<std::function<void()>> m_InitCallbacks;
    std::map<std::string, NamedDecoder> m_Decoders;
    std::map<std::string, std::filesystem::path> m_MappedAssets;
    std::map<std::string, std::weak_ptr<Asset>> m_Loaded; // text assets handed out, by asset name
    std::map<std::string, std::weak_ptr<Asset>> m_SharedDecoded; // decoded assets of shared loads
    std::string m_CurrentVariant;
    long long m_Serial = 0;
};

} // namespace Vedevuz
