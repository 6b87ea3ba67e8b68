// The key-value preference store: integers, floats and strings under text keys, kept in one JSON
// file {"int":{...},"float":{...},"string":{...}}. A key lives in one kind at a time: setting it in
// one kind removes it from the others. Writes go to memory at once and reach the file on Save(),
// which writes a temporary file, flushes and fsyncs it and renames it over the old one, so a
// crash at any moment leaves either the old or the new file whole.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {

class PreferenceStore {
public:
    // An empty path keeps the store in memory only (tests).
    explicit PreferenceStore(std::filesystem::path file = {});

    // Reads the file, replacing the values in memory. A missing file is an empty store. A file
    // that does not parse or does not have the shape above is logged as an error naming the file
    // and the reason, renamed to the first free "<file>.bad-N" (N = 1, 2, ...; an earlier copy is
    // never replaced) and the store starts empty. A file that exists but cannot be read (or
    // checked), and a damaged one that cannot be renamed, is logged once and left in place; the
    // store starts empty and every Save() of this store fails with that message (not logged
    // again) until Load() is called again, so it is never written over. Returns false in those
    // cases.
    bool Load();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    bool HasKey(const std::string& key) const;
    // The kind a key is held in (None when the store does not hold it).
    enum class Kind { None, Int, Float, String };
    Kind KindOf(const std::string& key) const;
    // Every key the store holds, in order.
    std::vector<std::string> Keys() const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // True when there are changes that Save() has not written yet.
    bool IsDirty() const { return m_Dirty; }
    // Writes the file atomically when dirty (or when force), creating its folder. Returns false
    // on failure; the in-memory values stay dirty and the next Save() tries again. A failure is
    // logged as an error naming the file and the OS reason once: saves that fail again for the
    // same reason are not logged again (a game saves every frame), a different reason is, and
    // a save that succeeds after failures is logged as information.
    // Floats keep their exact value; NaN and infinities are kept as "nan", "inf", "-inf".
    bool Save(bool force = false);
    // The message of the last Save() if it failed (as logged), else empty.
    const std::string& SaveError() const { return m_SaveError; }

    const std::filesystem::path& File() const { return m_File; }

    // "$XDG_DATA_HOME/vedevuz", else "$HOME/.local/share/vedevuz", else "./vedevuz-data".
    static std::filesystem::path DefaultFolder();
    static constexpr const char* kFileName = "preferences.json";

private:
    // Writes the file as Save() says; the failure's message, or empty on success.
    std::string WriteFile(bool force);

    std::filesystem::path m_File;
    std::map<std::string, int> m_Ints;
    std::map<std::string, float> m_Floats;
    std::map<std::string, std::string> m_Strings;
    bool m_Dirty = false;
    std::string m_SaveError;
    // Why the file on disk must not be written over (set by Load()), or empty.
    std::string m_KeepFile;
};

} // namespace Vedevuz
