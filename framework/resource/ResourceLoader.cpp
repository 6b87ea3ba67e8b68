// The resource loader: name resolution under the asset root, queued loads completed by priority
// in a later Update, and decoding of file bytes by extension.
#include "framework/resource/ResourceLoader.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <system_error>

namespace Vedevuz {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for a negative char, which
// bytes above 127 can be.
std::string LowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Gives the key form of m_Decoders: "PNG" and ".Png" both become ".png". An empty extension stays
// empty, which matches files that have none. ReadAsset looks up the lowercased file extension, dot
// included, so keys must have this form.
std::string NormalizeExtension(std::string extension) {
    extension = LowerCase(std::move(extension));
    if (!extension.empty() && extension.front() != '.') extension.insert(extension.begin(), '.');
    return extension;
}

// True when every "/"-separated component of a relative asset path stays inside its folder.
bool IsContainedRelativePath(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    // A backslash separates folders on some platforms, so the "/" split below would miss a ".."
    // behind one.
    if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // With <=, the empty component after a trailing "/" is visited too, and the loop ends when
    // start is size + 1. "a/../b" is refused at its second component, while "a..b" passes, as only
    // a whole ".." counts.
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        if (relative.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    // Catches what the leading "/" test cannot, such as a drive prefix on Windows; joining a
    // rooted path to m_AssetRoot could replace the root.
    return !std::filesystem::path(relative).has_root_path();
}

} // namespace

ResourceLoader::ResourceLoader(std::filesystem::path assetRoot) : m_AssetRoot(std::move(assetRoot)) {}

void ResourceLoader::MapAsset(const std::string& assetName, std::filesystem::path file) {
    m_MappedAssets[assetName] = std::move(file);
    m_Loaded.erase(assetName);
}

// Both maps hold weak pointers, so erasing destroys no asset. The result tells whether somebody
// still holds one; that object lives on, and the next load makes another beside it.
bool ResourceLoader::UnloadAsset(const std::string& assetName) {
    bool live = false;
    for (auto* kept : {&m_Loaded, &m_SharedDecoded}) {
        auto found = kept->find(assetName);
        if (found == kept->end()) continue;
        live = live || !found->second.expired();
        kept->erase(found);
    }
    return live;
}

bool ResourceLoader::HasLoadedAsset(const std::string& assetName) const {
    auto kept = m_Loaded.find(assetName);
    return kept != m_Loaded.end() && !kept->second.expired();
}

bool ResourceLoader::HasSharedDecodedAsset(const std::string& assetName) const {
    auto kept = m_SharedDecoded.find(assetName);
    return kept != m_SharedDecoded.end() && !kept->second.expired();
}

std::filesystem::path ResourceLoader::ResolvePath(const std::string& assetName) const {
    // A mapped name wins and its path is returned as given, with neither the prefix nor the
    // containment check applied.
    if (auto mapped = m_MappedAssets.find(assetName); mapped != m_MappedAssets.end()) return mapped->second;
    const std::string_view prefix = kAssetPrefix;
    // A name that is only the prefix is refused too. The empty path returned is what ReadAsset
    // reports as NotExist.
    if (assetName.size() <= prefix.size() || assetName.compare(0, prefix.size(), prefix) != 0) return {};
    const std::string_view relative = std::string_view(assetName).substr(prefix.size());
    if (!IsContainedRelativePath(relative)) return {};
    return m_AssetRoot / std::filesystem::path(relative);
}

void ResourceLoader::InitResources(std::function<void()> onComplete) {
    m_InitCallbacks.push_back(std::move(onComplete));
}

void ResourceLoader::RegisterDecoder(std::string extension, Decoder decoder) {
    NamedDecoder named;
    // An empty decoder must stay empty: wrapped in the lambda it would look usable and throw when
    // called, whereas ReadAsset reads files with an empty decoder as text.
    if (decoder)
        named = [decoder = std::move(decoder)](const std::string&, const std::filesystem::path& file, std::string& error) {
            return decoder(file, error);
        };
    RegisterDecoder(std::move(extension), std::move(named));
}

void ResourceLoader::RegisterDecoder(std::string extension, NamedDecoder decoder) {
    m_Decoders[NormalizeExtension(std::move(extension))] = std::move(decoder);
    // Files of that extension no longer become text assets, nor what the old decoder made.
    m_Loaded.clear();
    // Entries are keyed by asset name, not extension, so everything is forgotten rather than just
    // the files concerned.
    m_SharedDecoded.clear();
}

void ResourceLoader::LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks, void* userData) {
    m_Pending.push_back(Request{SpareName(assetName), priority, m_Serial++, std::move(callbacks), userData});
}

void ResourceLoader::LoadSharedAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                                     void* userData) {
    // The trailing true marks the request ReadOnly, which lets Complete answer it with a decoded
    // asset that an earlier shared load still keeps alive.
    m_Pending.push_back(Request{SpareName(assetName), priority, m_Serial++, std::move(callbacks), userData, true});
}

// Takes a string that Update emptied after a finished load, so its capacity is used again; a plain
// copy is made when none is left.
std::string ResourceLoader::SpareName(const std::string& assetName) {
    if (m_SpareNames.empty()) return assetName;
    std::string name = std::move(m_SpareNames.back());
    m_SpareNames.pop_back();
    name.assign(assetName);
    return name;
}

void ResourceLoader::StopAllLoading() {
    m_Pending.clear();
    // Moving the index to the end stops a running Update after the current callback. The records
    // stay in place until Restore clears them, so no element is destroyed under the loop.
    m_BatchNext = m_Batch.size();
}

void ResourceLoader::StopLoading(const void* userData) {
    const auto asked = [userData](const Request& request) { return request.UserData == userData; };
    std::erase_if(m_Pending, asked);
    // The running Update completes the rest of its batch by index; what is left of it may shrink.
    if (m_BatchNext < m_Batch.size())
        m_Batch.erase(std::remove_if(m_Batch.begin() + static_cast<std::ptrdiff_t>(m_BatchNext), m_Batch.end(), asked),
                      m_Batch.end());
}

void ResourceLoader::Update() {
    // An Update called from a callback does nothing, since the outer one owns m_Batch and its
    // index.
    if (m_Updating) return;
    m_Updating = true;

    // Whatever happens in a callback (even an exception), the loads not yet completed go back
    // to the queue and the loader is ready for the next Update.
    struct Restore {
        ResourceLoader& Loader;
        ~Restore() {
            auto& batch = Loader.m_Batch;
            auto rest = batch.begin() + static_cast<std::ptrdiff_t>(std::min(Loader.m_BatchNext, batch.size()));
            // If the callback of entry 2 of 5 throws, m_BatchNext is already 3, so entries 3 and 4
            // go back ahead of newer requests and entry 2 is not tried again.
            Loader.m_Pending.insert(Loader.m_Pending.begin(), std::make_move_iterator(rest),
                                    std::make_move_iterator(batch.end()));
            batch.clear();
            Loader.m_BatchNext = 0;
            Loader.m_Updating = false;
        }
    } restore{*this};

    std::vector<std::function<void()>> inits;
    // Swapped out first, so a callback that calls InitResources adds to the next Update instead of
    // the vector being walked.
    inits.swap(m_InitCallbacks);
    for (auto& init : inits)
        if (init) init();

    // Comes after the init callbacks, so loads they ask for join this batch; loads asked for by
    // load callbacks wait for the next Update.
    m_Batch.swap(m_Pending);
    m_BatchNext = 0;
    // Serials are unique, so the order is total and a plain sort (which needs no buffer) keeps
    // equal priorities in request order.
    std::sort(m_Batch.begin(), m_Batch.end(), [](const Request& a, const Request& b) {
        // Priorities 0, 5, 0 with serials 7, 8, 9 complete in the order 8, 7, 9.
        return a.Priority != b.Priority ? a.Priority > b.Priority : a.Serial < b.Serial;
    });
    while (m_BatchNext < m_Batch.size()) {
        // Moved to a local because a callback may erase from m_Batch, and the index advances
        // before Complete so that an exception cannot repeat this load.
        Request request = std::move(m_Batch[m_BatchNext]);
        ++m_BatchNext;
        Complete(request);
        request.AssetName.clear();
        m_SpareNames.push_back(std::move(request.AssetName));
    }
}

// Returns null with status and error set on failure. A registered decoder makes the asset,
// otherwise the bytes become a TextAsset; shared is true only for the latter and tells Complete
// that any load of the name may get the same object.
std::shared_ptr<Asset> ResourceLoader::ReadAsset(const std::string& assetName, LoadResourceStatus& status,
                                                 std::string& error, bool& shared) const {
    shared = false;
    const std::filesystem::path file = ResolvePath(assetName);
    if (file.empty()) {
        status = LoadResourceStatus::NotExist;
        error = "Asset '" + assetName + "' is not a valid asset name (it must begin with \"" + kAssetPrefix +
                "\" and stay inside the asset root " + m_AssetRoot.string() + ")";
        return nullptr;
    }
    // Built only for a failure.
    auto where = [&] { return "Asset '" + assetName + "' (file " + file.string() + ")"; };
    std::error_code ec;
    const auto fileStatus = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(fileStatus)) {
        status = LoadResourceStatus::NotExist;
        error = where() + " does not exist";
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(fileStatus)) {
        status = LoadResourceStatus::AssetError;
        error = where() + " is not a regular file";
        return nullptr;
    }

    auto decoder = m_Decoders.find(LowerCase(file.extension().string()));
    if (decoder != m_Decoders.end() && decoder->second) {
        std::string reason;
        std::shared_ptr<Asset> asset;
        // A std::exception from a decoder fails this load only; anything else thrown passes
        // through to Update, where Restore requeues the rest.
        try {
            asset = decoder->second(assetName, file, reason);
        } catch (const std::exception& e) {
            asset = nullptr;
            reason = e.what();
        }
        if (!asset) {
            status = LoadResourceStatus::AssetError;
            error = where() + " could not be decoded: " + (reason.empty() ? std::string("no reason given") : reason);
        }
        return asset;
    }

    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    // Only the input stream is tested: an empty file sets the fail state on bytes, not on in, and
    // so gives an empty text asset.
    if (!in || in.bad()) {
        status = LoadResourceStatus::AssetError;
        error = where() + " cannot be read";
        return nullptr;
    }
    shared = true;
    return std::make_shared<TextAsset>(std::move(bytes).str());
}

void ResourceLoader::Complete(Request& request) {
    const auto start = std::chrono::steady_clock::now();
    LoadResourceStatus status = LoadResourceStatus::Success;
    std::string error;
    auto kept = m_Loaded.find(request.AssetName);
    std::shared_ptr<Asset> asset = kept != m_Loaded.end() ? kept->second.lock() : nullptr;
    // A plain load gets end() here, so it is never handed a decoded asset that shared loads use.
    auto keptDecoded = request.ReadOnly ? m_SharedDecoded.find(request.AssetName) : m_SharedDecoded.end();
    if (!asset && keptDecoded != m_SharedDecoded.end()) asset = keptDecoded->second.lock();
    if (!asset) {
        bool shared = false;
        asset = ReadAsset(request.AssetName, status, error, shared);
        // Text assets are kept for both kinds of load, decoded ones only for ReadOnly requests. A
        // decoded asset from a plain load is kept nowhere, so the next plain load decodes again.
        // An expired entry is overwritten in place.
        if (asset && shared) {
            if (kept != m_Loaded.end())
                kept->second = asset;
            else
                m_Loaded.emplace(request.AssetName, asset);
        } else if (asset && request.ReadOnly) {
            if (keptDecoded != m_SharedDecoded.end())
                keptDecoded->second = asset;
            else
                m_SharedDecoded.emplace(request.AssetName, asset);
        }
    }
    // The local pointer keeps the asset alive during the callback; afterwards it lasts only if
    // somebody took a copy, as the maps do not own it.
    if (asset) {
        const std::chrono::duration<float> duration = std::chrono::steady_clock::now() - start;
        if (request.Callbacks.Success) request.Callbacks.Success(request.AssetName, asset, duration.count(), request.UserData);
    } else if (request.Callbacks.Failure) {
        request.Callbacks.Failure(request.AssetName, status, error, request.UserData);
    }
}

} // namespace Vedevuz
