// The preference store: typed values in memory, loaded from and saved atomically to one JSON file.
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vedevuz {

namespace {

using Json = nlohmann::json;

// What was wrong with a file that did not hold a valid store.
struct DamagedFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string ErrnoText(int error) { return std::strerror(error); }

// JSON has no NaN or infinity; they are kept as these strings in the "float" map.
Json FloatToJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0.0f ? "inf" : "-inf";
    // Widening to double is exact, so a finite float comes back unchanged through FloatFromJson.
    return static_cast<double>(value);
}

float FloatFromJson(const std::string& key, const Json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        const double limit = static_cast<double>(std::numeric_limits<float>::max());
        // Converting a double beyond the range of float is undefined, so 1e39 is refused first. A
        // number such as 0.1 is merely rounded to the nearest float, and an integer such as 5 is
        // read as 5.0.
        if (std::isfinite(number) && std::fabs(number) > limit)
            throw DamagedFile("float value of key '" + key + "' is out of range");
        return static_cast<float>(number);
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (text == "inf") return std::numeric_limits<float>::infinity();
        if (text == "-inf") return -std::numeric_limits<float>::infinity();
    }
    throw DamagedFile("value of key '" + key + "' in \"float\" is not a number");
}

int IntFromJson(const std::string& key, const Json& value) {
    // The parser stores integers without a minus sign as unsigned, so 7 comes here and -7 goes to
    // the next branch. This test must be first: is_number_integer is true for unsigned values too,
    // and 18446744073709551615 read as int64 would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            throw DamagedFile("int value of key '" + key + "' is out of range");
        return static_cast<int>(number);
    }
    // A value written as 3.0 is a float to the parser, so it fails both tests and counts as
    // damage.
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            throw DamagedFile("int value of key '" + key + "' is out of range");
        return static_cast<int>(number);
    }
    throw DamagedFile("value of key '" + key + "' in \"int\" is not an integer");
}

// Null means the section is absent, which is allowed; a section of the wrong kind is damage. The
// pointer leads into root and is good only as long as root lives.
const Json* Section(const Json& root, const char* name) {
    auto it = root.find(name);
    if (it == root.end()) return nullptr;
    if (!it->is_object()) throw DamagedFile(std::string("\"") + name + "\" is not an object");
    return &*it;
}

// Reads the whole file at path into text.
bool ReadAll(const std::filesystem::path& path, std::string& text, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    char buffer[16384];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            // A signal stopped the call before anything was read, so it is tried again. Any other
            // error returns false with text holding what came before it, so a caller must look at
            // the result before using text.
            if (errno == EINTR) continue;
            error = errno;
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

// The first "<file>.bad-N" (N = 1, 2, ...) that does not exist, so that no earlier copy of a
// damaged file is ever replaced.
std::filesystem::path FreeSetAsideName(const std::filesystem::path& file) {
    for (unsigned long n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".bad-" + std::to_string(n);
        std::error_code ec;
        // symlink_status doesn't follow links, so a dangling link also counts as a taken name.
        // With .bad-1 and .bad-2 present, the result ends in .bad-3.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
    }
}

// The values of one store file.
struct StoreValues {
    // std::less<> makes these maps the same type as the store's own, which take them over by move
    // and are searched by string_view.
    std::map<std::string, int, std::less<>> Ints;
    std::map<std::string, float, std::less<>> Floats;
    std::map<std::string, std::string, std::less<>> Strings;
};

// Parses the text of a store file; throws DamagedFile naming what is wrong.
StoreValues ParseStore(const std::string& text) {
    StoreValues values;
    try {
        Json root;
        // The inner try gives parser failures their "not valid JSON" wording; the outer handler
        // would pass on the library's message alone.
        try {
            root = Json::parse(text);
        } catch (const Json::exception& e) {
            // Syntax errors, and numbers too large for a double ("1e400"), reported as out of range.
            throw DamagedFile(std::string("not valid JSON: ") + e.what());
        }
        if (!root.is_object()) throw DamagedFile("the top level is not an object");

        // A key may have one kind only, the rule the setters keep in memory. The sections are read
        // in the order int, float, string, so a key in both "int" and "string" is reported at
        // "string".
        auto claim = [&](const std::string& key, const char* kind) {
            if (values.Ints.count(key) || values.Floats.count(key) || values.Strings.count(key))
                throw DamagedFile("key '" + key + "' appears in more than one kind (again in \"" + kind + "\")");
        };
        // A missing section is skipped and other top-level names are ignored, so {} is a valid
        // store without values.
        if (const Json* section = Section(root, "int")) {
            for (auto it = section->begin(); it != section->end(); ++it) {
                claim(it.key(), "int");
                values.Ints[it.key()] = IntFromJson(it.key(), it.value());
            }
        }
        if (const Json* section = Section(root, "float")) {
            for (auto it = section->begin(); it != section->end(); ++it) {
                claim(it.key(), "float");
                values.Floats[it.key()] = FloatFromJson(it.key(), it.value());
            }
        }
        if (const Json* section = Section(root, "string")) {
            for (auto it = section->begin(); it != section->end(); ++it) {
                claim(it.key(), "string");
                if (!it.value().is_string())
                    throw DamagedFile("value of key '" + it.key() + "' in \"string\" is not a string");
                values.Strings[it.key()] = it.value().get<std::string>();
            }
        }
    } catch (const DamagedFile&) {
        throw;
    } catch (const Json::exception& failure) {
        // A library error a check above did not foresee.
        throw DamagedFile(failure.what());
    }
    return values;
}

// A bare name such as "prefs.json" has no parent path; "." stands in, so that the folder can be
// created, walked and synced like any other.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

} // namespace

// Touches no file; that begins with Load. A null files selects the plain POSIX operations. With an
// empty file name the store lives in memory only: Load returns at once and WriteFile writes
// nothing.
PreferenceStore::PreferenceStore(std::filesystem::path file, std::unique_ptr<PreferenceFiles> files)
    : m_File(std::move(file)), m_Files(files ? std::move(files) : std::make_unique<PreferenceFiles>()) {}

std::filesystem::path PreferenceStore::LastGoodFile() const {
    std::filesystem::path copy = m_File;
    copy += kLastGoodSuffix;
    return copy;
}

std::filesystem::path PreferenceStore::LockFile() const {
    std::filesystem::path lock = m_File;
    lock += kLockSuffix;
    return lock;
}

// The temporary lies beside its target, because rename can't cross filesystems. In process 4312,
// "prefs.json" gives "prefs.json.tmp-4312". RemoveStaleTemporaryFiles looks for the ".tmp-" part,
// so the two must change together.
std::filesystem::path PreferenceStore::TempFileFor(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp += ".tmp-" + std::to_string(::getpid());
    return temp;
}

// Empties the store, takes the lock, then reads the file, turning to the last good copy when the
// file is damaged. True means the file was read whole, doesn't exist, or has no name. False means
// a problem was logged, yet the maps may still hold values, from the last good copy or from a file
// another copy of the game has locked; m_LoadedFrom tells which. A non-empty m_KeepFile makes each
// later save refuse until Load runs again.
bool PreferenceStore::Load() {
    m_Ints.clear();
    m_Floats.clear();
    m_Strings.clear();
    m_Dirty = false;
    m_LoadedFrom = Source::Nothing;
    m_InUseElsewhere = false;
    // Forgets the refusal of an earlier Load, or the next good save would be logged as "saved
    // again". A real write error stays. The comparison needs m_KeepFile, so it comes before the
    // clear.
    if (m_SaveError == m_KeepFile) m_SaveError.clear();
    m_KeepFile.clear();
    if (m_File.empty()) return true;

    // Only the copy of the game that holds the lock touches the files.
    std::error_code folderError;
    // The lock file lies in the same folder, which must exist before Acquire. The error is not
    // looked at here: a folder that couldn't be made shows up as a failed lock.
    std::filesystem::create_directories(FolderOf(m_File), folderError);
    switch (m_Lock.Acquire(LockFile())) {
    // Only a held lock allows this cleaning. After Failed the load goes on, but temporary files
    // stay, since they could belong to a save in progress.
    case FileLock::Result::Held: RemoveStaleTemporaryFiles(); break;
    case FileLock::Result::Failed:
        Log::Warning("Preference file '" + m_File.string() + "': the lock '" + LockFile().string() + "' cannot be used (" +
                     m_Lock.Error() + "); another running copy of the game could save over this one's progress");
        break;
    case FileLock::Result::Taken: return LoadInUseElsewhere();
    }

    // A file that is there but cannot be read, or a damaged one that cannot be set aside, may
    // still hold the player's progress: this run starts empty and never writes over it.
    auto keep = [this](const std::string& problem) {
        m_KeepFile = "Preference file '" + m_File.string() + "' " + problem +
                     "; starting with no preferences, and this run does not save over it";
        Log::Error(m_KeepFile);
        // Saving is refused with this same message, so it is said once.
        m_SaveError = m_KeepFile;
        return false;
    };

    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(m_File, ec);
    // An absent file is no error: it means there are no preferences yet, and the next test returns
    // true for it. Any other failed check keeps the file from being overwritten.
    if (ec && status.type() != std::filesystem::file_type::not_found)
        return keep("cannot be checked (" + ec.message() + ")");
    if (!std::filesystem::exists(status)) return true;

    std::string text;
    int readError = 0;
    // A folder or device is never opened, as the first test cuts the second short. readError then
    // stays 0, which selects the "not a regular file" wording.
    if (!std::filesystem::is_regular_file(status) || !ReadAll(m_File, text, readError))
        return keep("cannot be read (" + (readError != 0 ? ErrnoText(readError) : std::string("not a regular file")) + ")");

    const std::filesystem::path folder = FolderOf(m_File);
    // Moves a damaged file to a name of its own, so that no save replaces it; the folder is
    // synced so that the move survives a crash. The new name, or empty with why in failure.
    auto setAside = [&](const std::filesystem::path& damaged, std::string& failure) {
        const std::filesystem::path bad = FreeSetAsideName(damaged);
        if (const int error = m_Files->Rename(damaged, bad); error != 0) {
            failure = "could not be moved to '" + bad.string() + "': " + ErrnoText(error);
            return std::filesystem::path();
        }
        if (const int error = m_Files->SyncFolder(folder); error != 0)
            Log::Warning("Preference folder '" + folder.string() + "' could not be synced after moving '" +
                         damaged.string() + "' aside: " + ErrnoText(error));
        return bad;
    };

    StoreValues values;
    try {
        values = ParseStore(text);
    } catch (const DamagedFile& damage) {
        const std::string damaged = "is damaged (" + std::string(damage.what()) + ")";
        std::string failure;
        const std::filesystem::path bad = setAside(m_File, failure);
        // The damaged file is still under its own name, where a save would replace it. So saving
        // is barred, and the last good copy is not tried.
        if (bad.empty()) return keep(damaged + " and " + failure);
        std::string report = "Preference file '" + m_File.string() + "' " + damaged + "; moved to '" + bad.string() + "'; ";

        // The last copy saved or loaded whole stands in for it.
        const std::filesystem::path lastGood = LastGoodFile();
        std::string copy;
        int copyError = 0;
        // A link in place of the copy counts as no copy. From here on m_KeepFile stays empty on
        // every return of this handler: the damaged file has a name of its own, so saves may write
        // a new one.
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(lastGood, ec))) {
            Log::Error(report + "no last good copy, starting with no preferences");
            return false;
        }
        if (!ReadAll(lastGood, copy, copyError)) {
            Log::Error(report + "its last good copy '" + lastGood.string() + "' cannot be read (" + ErrnoText(copyError) +
                       "), starting with no preferences");
            return false;
        }
        try {
            values = ParseStore(copy);
        } catch (const DamagedFile& copyDamage) {
            report += "its last good copy '" + lastGood.string() + "' is damaged too (" + copyDamage.what() + ")";
            const std::filesystem::path badCopy = setAside(lastGood, failure);
            report += badCopy.empty() ? " and " + failure : "; moved to '" + badCopy.string() + "'";
            Log::Error(report + "; starting with no preferences");
            return false;
        }
        Log::Error(report + "continuing from its last good copy '" + lastGood.string() + "'");
        m_Ints = std::move(values.Ints);
        m_Floats = std::move(values.Floats);
        m_Strings = std::move(values.Strings);
        m_LoadedFrom = Source::LastGood;
        // The file is written again from the copy at the next save.
        m_Dirty = true;
        return false;
    }

    m_Ints = std::move(values.Ints);
    m_Floats = std::move(values.Floats);
    m_Strings = std::move(values.Strings);
    m_LoadedFrom = Source::File;
    // The text has just parsed whole, so it may become the last good copy. Passing false compares
    // first and spares a write when the copy already matches.
    RefreshLastGood(text, false);
    return true;
}

void PreferenceStore::RemoveStaleTemporaryFiles() {
    // Under the lock no other copy is writing: a temporary file left here is a crashed save's.
    const std::string file = m_File.filename().string();
    const std::string lastGood = LastGoodFile().filename().string();
    std::error_code ec;
    std::filesystem::directory_iterator entries(FolderOf(m_File), ec);
    if (ec) return;
    // Names are gathered first and removed after the walk, because it is unspecified whether a
    // directory iterator notices entries removed while it runs.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 can match only at the start, so this is a prefix test. For
        // "prefs.json" it takes "prefs.json.tmp-4312" and leaves "prefs.json.bad-1".
        if (name.rfind(file + ".tmp-", 0) == 0 || name.rfind(lastGood + ".tmp-", 0) == 0) stale.push_back(entry.path());
    }
    for (const std::filesystem::path& path : stale) m_Files->Remove(path);
}

// Returns false even when the values were read, since this copy can't save them. Reading without
// the lock works because WriteAtomically replaces the file by rename: a reader gets either the old
// text or the new one, not a mixture.
bool PreferenceStore::LoadInUseElsewhere() {
    m_InUseElsewhere = true;
    const std::string holder = m_Lock.Holder().empty() ? "" : " (process " + m_Lock.Holder() + ")";
    m_KeepFile = "Preference file '" + m_File.string() + "' is in use by another running copy of the game" + holder +
                 "; this copy plays on without saving its progress";
    Log::Error(m_KeepFile);
    m_SaveError = m_KeepFile;
    // The other copy's progress as it stands, when it reads whole; nothing on disk is changed.
    std::string text;
    int error = 0;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(m_File, ec) || !ReadAll(m_File, text, error)) return false;
    try {
        // Parsed into a local first, so a damaged file leaves the maps empty, as Load made them.
        StoreValues values = ParseStore(text);
        m_Ints = std::move(values.Ints);
        m_Floats = std::move(values.Floats);
        m_Strings = std::move(values.Strings);
        m_LoadedFrom = Source::File;
    } catch (const DamagedFile&) {
        // The copy that holds the lock deals with a damaged file.
    }
    return false;
}

void PreferenceStore::RefreshLastGood(const std::string& text, bool knownDifferent) {
    const std::filesystem::path lastGood = LastGoodFile();
    // A caller that has just written new text passes true and skips reading the old copy.
    if (!knownDifferent) {
        std::string copy;
        int error = 0;
        std::error_code ec;
        if (std::filesystem::is_regular_file(lastGood, ec) && ReadAll(lastGood, copy, error) && copy == text) return;
    }
    std::string failure = WriteAtomically(lastGood, text);
    // The same failure is logged once, not at each save. Success stores an empty text, so a later
    // failure is logged again. None of this fails the save itself, whose main file is already in
    // place.
    if (!failure.empty() && failure != m_LastGoodError)
        Log::Warning("Cannot refresh the last good copy of preference file '" + m_File.string() + "': " + failure);
    m_LastGoodError = std::move(failure);
}

// Looks only among the ints: a key held as a float or string gives defaultValue, with no
// conversion. GetFloat and GetString treat their own kinds the same way.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = m_Ints.find(key);
    return it == m_Ints.end() ? defaultValue : it->second;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_Floats.find(key);
    return it == m_Floats.end() ? defaultValue : it->second;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_Strings.find(key);
    return it == m_Strings.end() ? defaultValue : it->second;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return m_Ints.count(key) != 0 || m_Floats.count(key) != 0 || m_Strings.count(key) != 0;
}

// The order of the tests doesn't affect the answer, because a key is held in one kind at most.
PreferenceStore::Kind PreferenceStore::KindOf(std::string_view key) const {
    if (m_Ints.count(key) != 0) return Kind::Int;
    if (m_Floats.count(key) != 0) return Kind::Float;
    if (m_Strings.count(key) != 0) return Kind::String;
    return Kind::None;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_Ints.size() + m_Floats.size() + m_Strings.size());
    for (const auto& [key, value] : m_Ints) keys.push_back(key);
    for (const auto& [key, value] : m_Floats) keys.push_back(key);
    for (const auto& [key, value] : m_Strings) keys.push_back(key);
    // Each map is in order by itself, but they are appended one after another: ints {b} and floats
    // {a} arrive as b, a. No duplicates need removing, as the maps share no key.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Setting the value already held returns early and causes no write later. Otherwise the key leaves
// the other two kinds, so that it keeps a single one; ParseStore would treat a file with the key
// in two kinds as damaged. The other setters follow the same pattern.
void PreferenceStore::SetInt(const std::string& key, int value) {
    auto it = m_Ints.find(key);
    if (it != m_Ints.end() && it->second == value) return;
    m_Floats.erase(key);
    m_Strings.erase(key);
    m_Ints[key] = value;
    m_Dirty = true;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    auto it = m_Floats.find(key);
    // Compares bytes, not values. NaN is unequal to itself and would mark the store as changed on
    // each call, while 0.0 equals -0.0 and a change of sign would be lost.
    if (it != m_Floats.end() && std::memcmp(&it->second, &value, sizeof value) == 0) return;
    m_Ints.erase(key);
    m_Strings.erase(key);
    m_Floats[key] = value;
    m_Dirty = true;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    auto it = m_Strings.find(key);
    if (it != m_Strings.end() && it->second == value) return;
    m_Ints.erase(key);
    m_Floats.erase(key);
    m_Strings[key] = value;
    m_Dirty = true;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    // The sum runs all three erases, where || would stop at the first that removed something.
    // Deleting an unknown key leaves m_Dirty as it was.
    if (m_Ints.erase(key) + m_Floats.erase(key) + m_Strings.erase(key) != 0) m_Dirty = true;
}

void PreferenceStore::DeleteAll() {
    // Must be tested before the clears, which would make the store look empty already.
    if (!m_Ints.empty() || !m_Floats.empty() || !m_Strings.empty()) m_Dirty = true;
    m_Ints.clear();
    m_Floats.clear();
    m_Strings.clear();
}

// An empty text from WriteFile means success, including the case of nothing to write. A failure is
// logged only when its text differs from the last one, so repeated saves to a full disk give one
// line. The first success after it logs that saving works again.
bool PreferenceStore::Save(bool force) {
    std::string failure = WriteFile(force);
    if (failure.empty()) {
        if (!m_SaveError.empty()) Log::Info("Preference file '" + m_File.string() + "' saved again");
        m_SaveError.clear();
        return true;
    }
    if (failure != m_SaveError) Log::Error(failure);
    m_SaveError = std::move(failure);
    return false;
}

std::string PreferenceStore::WriteFile(bool force) {
    // Refused even with nothing to write, so that the refusal is not taken for a save that
    // succeeded again.
    if (!m_KeepFile.empty()) return m_KeepFile;
    if (!m_Dirty && !force) return {};
    if (m_File.empty()) {
        m_Dirty = false;
        return {};
    }

    // All three sections are written even when empty, so a store without values still gives a file
    // that ParseStore accepts.
    Json root = {{"int", Json::object()}, {"float", Json::object()}, {"string", Json::object()}};
    for (const auto& [key, value] : m_Ints) root["int"][key] = value;
    for (const auto& [key, value] : m_Floats) root["float"][key] = FloatToJson(value);
    for (const auto& [key, value] : m_Strings) root["string"][key] = value;
    std::string text;
    try {
        text = root.dump(2);
    } catch (const Json::type_error&) {
        Log::Warning("Preference file '" + m_File.string() +
                     "': a key or string is not valid UTF-8; its bad bytes are saved as U+FFFD");
        // The first dump throws on invalid UTF-8; this one writes the replacement character
        // instead. The maps keep the original bytes, so the changed text appears only after the
        // next load.
        text = root.dump(2, ' ', false, Json::error_handler_t::replace);
    }
    text += '\n';

    const std::string fail = "Cannot save preference file '" + m_File.string() + "': ";
    const std::filesystem::path folder = FolderOf(m_File);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return fail + "cannot create folder '" + folder.string() + "': " + ec.message();
    std::string failure = WriteAtomically(m_File, text);
    if (!failure.empty()) return fail + failure;
    // Cleared only once the main file is in place. Any failure above leaves it set, so the next
    // Save tries again without force.
    m_Dirty = false;
    // Comes after the main file is written, so a crash between the two still leaves a whole copy
    // from before.
    RefreshLastGood(text, true);
    return {};
}

// Writes a temporary file, syncs it and renames it over target, so that a crash leaves the old
// content or the new. Returns an empty text on success, otherwise the reason. The sync must come
// before the rename, or the new name could survive a crash without its data.
std::string PreferenceStore::WriteAtomically(const std::filesystem::path& target, const std::string& text) {
    const std::filesystem::path temp = TempFileFor(target);
    int fd = -1;
    if (const int error = m_Files->Create(temp, fd); error != 0)
        return "cannot create '" + temp.string() + "': " + ErrnoText(error);
    int error = m_Files->Write(fd, text);
    if (error == 0) error = m_Files->SyncData(fd);
    // Closed whatever happened before, so the descriptor doesn't leak. Its error counts only when
    // writing and syncing succeeded, which keeps the first failure as the one reported.
    const int closeError = m_Files->Close(fd);
    if (error == 0) error = closeError;
    if (error != 0) {
        m_Files->Remove(temp);
        return "writing '" + temp.string() + "' failed: " + ErrnoText(error);
    }
    if (error = m_Files->Rename(temp, target); error != 0) {
        m_Files->Remove(temp);
        return "cannot rename '" + temp.string() + "' over '" + target.string() + "': " + ErrnoText(error);
    }
    const std::filesystem::path folder = FolderOf(target);
    // The rename is already done at this point: target holds the new text although a failure is
    // returned. WriteFile then leaves m_Dirty set, and the next Save writes it all again.
    if (error = m_Files->SyncFolder(folder); error != 0)
        return "cannot sync folder '" + folder.string() + "': " + ErrnoText(error);
    return {};
}

std::filesystem::path PreferenceStore::DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value such as "data" is passed over in favour of HOME, since the folder it names
    // would change with the working directory.
    if (xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "vedevuz";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share" / "vedevuz";
    // Reached only when neither variable gives a usable value; this folder does depend on where
    // the program was started.
    return std::filesystem::path(".") / "vedevuz-data";
}

} // namespace Vedevuz
