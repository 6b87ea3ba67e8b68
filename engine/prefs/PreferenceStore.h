// The key-value preference store: integers, floats and strings under text keys, kept in one JSON
// file {"int":{...},"float":{...},"string":{...}}. A key lives in one kind at a time: setting it in
// one kind removes it from the others. Writes go to memory at once and reach the file on Save(),
// which writes a temporary file of this process, syncs it, renames it over the old one and syncs
// the folder, so a crash at any moment leaves either the old or the new file whole. A copy of the
// last file that was saved or loaded whole, "<file>.last-good", stands in when the file is damaged.
#pragma once

#include "engine/prefs/FileLock.h"
#include "engine/prefs/PreferenceFiles.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vedevuz {

class PreferenceStore {
public:
    // An empty path keeps the store in memory only (tests). Without files the store uses the
    // operating system's.
    explicit PreferenceStore(std::filesystem::path file = {}, std::unique_ptr<PreferenceFiles> files = nullptr);

    // Reads the file, replacing the values in memory. A missing file is an empty store. A file
    // that does not parse or does not have the shape above is logged as an error naming the file
    // and the reason, renamed to the first free "<file>.bad-N" (N = 1, 2, ...; an earlier copy is
    // never replaced; the folder is synced after the rename), and the store continues from the
    // last-good copy when that one is whole (the store is then dirty, so the next Save() writes
    // the file again), else starts empty (a damaged last-good copy is set aside the same way).
    // The error names which was used. A file that exists but cannot be read (or checked), and a
    // damaged one that cannot be renamed, is logged once and left in place; the store starts
    // empty and every Save() of this store fails with that message (not logged again) until
    // Load() is called again, so it is never written over. Returns false in those cases. A file
    // loaded whole refreshes the last-good copy when that differs.
    // Load() first takes the lock "<file>.lock" (held until the store goes) and then removes
    // the temporary files that saves interrupted by a crash left behind. When another
    // running copy holds it, that is logged once, the file is only read (values from it when it
    // is whole, else none; nothing is moved or written) and every Save() fails with that message.
    // A lock file that cannot be used is a warning, and the store goes on without the lock.
    bool Load();
    // True when Load() found the lock held by another running copy.
    bool InUseElsewhere() const { return m_InUseElsewhere; }
    // True when Load() left the file alone for this run (unreadable, or in use elsewhere): no
    // Save() can succeed until the next Load().
    bool RefusesSaves() const { return !m_KeepFile.empty(); }
    // Where the values of the last Load() came from.
    enum class Source { Nothing, File, LastGood };
    Source LoadedFrom() const { return m_LoadedFrom; }

    // Reads look the key up as it is given, without building a string of it.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    // The kind a key is held in (None when the store does not hold it).
    enum class Kind { None, Int, Float, String };
    Kind KindOf(std::string_view key) const;
    // Every key the store holds, in order.
    std::vector<std::string> Keys() const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // True when there are changes that Save() has not written yet.
    bool IsDirty() const { return m_Dirty; }
    // Writes the file atomically when dirty (or when force), creating its folder, and then the
    // last-good copy the same way (a failure there is a warning, said once per reason: the
    // progress itself is saved). Returns false on failure; the in-memory values stay dirty and
    // the next Save() tries again; the old file and the last-good copy stay whole. A failure is
    // logged as an error naming the file and the OS reason once: saves that fail again for the
    // same reason are not logged again (a game saves every frame), a different reason is, and
    // a save that succeeds after failures is logged as information.
    // Floats keep their exact value; NaN and infinities are kept as "nan", "inf", "-inf".
    bool Save(bool force = false);
    // The message of the last Save() if it failed (as logged), else empty.
    const std::string& SaveError() const { return m_SaveError; }

    const std::filesystem::path& File() const { return m_File; }
    // "<file>.last-good".
    std::filesystem::path LastGoodFile() const;
    // "<file>.lock".
    std::filesystem::path LockFile() const;
    // The temporary file this process writes before renaming it over target: "<target>.tmp-<pid>",
    // so that two processes never write into one temporary file.
    static std::filesystem::path TempFileFor(const std::filesystem::path& target);

    // "$XDG_DATA_HOME/vedevuz", else "$HOME/.local/share/vedevuz", else "./vedevuz-data".
    static std::filesystem::path DefaultFolder();
    static constexpr const char* kFileName = "preferences.json";
    static constexpr const char* kLastGoodSuffix = ".last-good";
    static constexpr const char* kLockSuffix = ".lock";

private:
    // Writes the file as Save() says; the failure's message, or empty on success.
    std::string WriteFile(bool force);
    // Writes text to target through its temporary file: create, write, sync, close, rename over
    // target, sync the folder. The failure's description, or empty on success; the temporary
    // file is removed after a failure before the rename.
    std::string WriteAtomically(const std::filesystem::path& target, const std::string& text);
    // Rewrites the last-good copy with text (the file as just saved or loaded) unless it already
    // holds it; a failure is a warning, said once per reason.
    void RefreshLastGood(const std::string& text, bool knownDifferent);
    // Load() when another copy holds the lock.
    bool LoadInUseElsewhere();
    // Removes the temporary files of saves that never finished ("<file>.tmp-*" and
    // "<file>.last-good.tmp-*"); called once the lock is held.
    void RemoveStaleTemporaryFiles();

    std::filesystem::path m_File;
    std::unique_ptr<PreferenceFiles> m_Files;
    Source m_LoadedFrom = Source::Nothing;
    std::string m_LastGoodError;
    FileLock m_Lock;
    bool m_InUseElsewhere = false;
    std::map<std::string, int, std::less<>> m_Ints;
    std::map<std::string, float, std::less<>> m_Floats;
    std::map<std::string, std::string, std::less<>> m_Strings;
    bool m_Dirty = false;
    std::string m_SaveError;
    // Why the file on disk must not be written over (set by Load()), or empty.
    std::string m_KeepFile;
};

} // namespace Vedevuz
