// Save file texts through the preference store: a damaged file is moved aside whole (nothing of
// it is lost) and the store starts without it; a file that loads is saved again and that save
// loads again.
#include "FuzzSupport.h"
#include "engine/prefs/PreferenceFiles.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstdlib>
#include <memory>

namespace {

// The store's file operations without the syncs, which only make the disk slow here.
class UnsyncedFiles final : public Vedevuz::PreferenceFiles {
public:
    int SyncData(int) override { return 0; }
    int SyncFolder(const std::filesystem::path&) override { return 0; }
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Vedevuz;
    Fuzz::QuietLog();
    const Fuzz::TempFolder folder;
    const std::string text = Fuzz::Text(data, size);
    const std::filesystem::path file = folder.Write(PreferenceStore::kFileName, text);
    {
        PreferenceStore store(file, std::make_unique<UnsyncedFiles>());
        if (!store.Load()) {
            std::filesystem::path aside = file;
            aside += ".bad-1";
            if (ReadAll(aside) != text || std::filesystem::exists(file)) std::abort();
            return 0;
        }
        store.SetInt("Fuzz.Saved", 1);
        if (!store.Save()) std::abort();
    }
    PreferenceStore again(file, std::make_unique<UnsyncedFiles>());
    if (!again.Load() || again.GetInt("Fuzz.Saved") != 1) std::abort();
    return 0;
}
