// The preference store: exact round trips through a file, damaged files set aside, atomic saves
// that fail without touching the old file, and the default folder.
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace Vedevuz {
namespace {

namespace fs = std::filesystem;

// Returns the file's exact bytes. A file that cannot be opened gives an empty string, the same
// result as a file with nothing in it.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces whatever the file held. It does not create folders, so the parent must already exist;
// binary mode writes the text byte for byte.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The int a saved file holds under key, read as plain JSON: a second store would find the save
// locked by the store under test.
std::optional<int> SavedInt(const fs::path& path, const std::string& key) {
    const auto root = nlohmann::json::parse(ReadFile(path), nullptr, false);
    if (!root.is_object() || !root.contains("int") || !root["int"].contains(key)) return std::nullopt;
    return root["int"][key].get<int>();
}

// Compares bytes because == is wrong for a round trip: NaN never equals itself, and -0.0f equals
// 0.0f although the sign bit differs.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class PreferenceStoreFileTest : public testing::Test {
protected:
    PreferenceStoreFileTest() {
        // mkdtemp writes the unique suffix over the six X characters in place, so it needs a
        // buffer that can be modified, and it creates the folder itself. Each test therefore works
        // in a folder of its own.
        std::string pattern = (fs::temp_directory_path() / "vedevuz-prefs-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        // Neither "nested" nor "deeper" exists yet. A test that saves straight away relies on
        // Save() to create them, and some tests block that by putting something else at one of
        // these paths.
        file = folder / "nested" / "deeper" / PreferenceStore::kFileName;
    }
    ~PreferenceStoreFileTest() override {
        std::error_code ec;
        // A test may have taken write permission from this folder, and then its entries could not
        // be deleted. The error_code overloads keep the destructor from throwing, for example when
        // the folder was never created.
        fs::permissions(folder / "nested" / "deeper", fs::perms::owner_all, ec);
        fs::remove_all(folder, ec);
    }
    std::vector<std::string> Errors() const { return errors; }
    std::vector<fs::path> FolderEntries() const {
        std::vector<fs::path> entries;
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared. The iterator throws if the folder does not exist, so this is for use after a
        // save.
        for (const auto& entry : fs::directory_iterator(file.parent_path())) entries.push_back(entry.path().filename());
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    fs::path folder;
    fs::path file;
    std::vector<std::string> errors;
    // Declared after errors, so it is constructed later and destroyed earlier: the lambda never
    // writes to a vector that is already gone. Messages below Error are dropped, which lets tests
    // count errors exactly.
    ScopedLogSink sink{[this](LogLevel level, const std::string& m) {
        if (level >= LogLevel::Error) errors.push_back(m);
    }};
};

TEST_F(PreferenceStoreFileTest, ValuesRoundTripExactlyThroughTheFile) {
    const std::vector<float> floats{0.3f, -0.0f, FLT_MIN / 8.0f, FLT_MAX, 1.0f / 3.0f, 123456.789f,
                                    std::numeric_limits<float>::quiet_NaN(), INFINITY, -INFINITY};
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.Load()); // no file yet: empty
        store.SetInt("coins", 1250);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        store.SetString("name", "汉堡 \"quoted\"\n\ttab");
        store.SetString("empty", "");
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.IsDirty());
    }
    PreferenceStore loaded(file);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.GetInt("coins"), 1250);
    EXPECT_EQ(loaded.GetInt("min"), INT_MIN);
    EXPECT_EQ(loaded.GetInt("max"), INT_MAX);
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_TRUE(SameBits(loaded.GetFloat("f" + std::to_string(i), 7.0f), floats[i])) << i << ": " << floats[i];
    EXPECT_EQ(loaded.GetString("name"), "汉堡 \"quoted\"\n\ttab");
    EXPECT_TRUE(loaded.HasKey("empty"));
    EXPECT_FALSE(loaded.IsDirty());
    // No temporary file left behind; the last-good copy beside the file.
    const std::string name = PreferenceStore::kFileName;
    EXPECT_EQ(FolderEntries(), (std::vector<fs::path>{name, name + PreferenceStore::kLastGoodSuffix, name + PreferenceStore::kLockSuffix}));
    EXPECT_EQ(ReadFile(loaded.LastGoodFile()), ReadFile(file));
    EXPECT_TRUE(Errors().empty());
}

// Setting a key under one kind removes it from the others, so the last call wins: after the int 5
// and the float 2.5, only "text" reaches the file. The rule matters on loading too, where a key
// found in two kinds marks the file as damaged.
TEST_F(PreferenceStoreFileTest, AKeyLivesInOneKindAtATime) {
    PreferenceStore store(file);
    store.SetInt("key", 5);
    store.SetFloat("key", 2.5f);
    store.SetString("key", "text");
    ASSERT_TRUE(store.Save());
    PreferenceStore loaded(file);
    ASSERT_TRUE(loaded.Load());
    // The default -1 differs from the 5 stored earlier, so getting it back shows that the int
    // entry is gone rather than hidden.
    EXPECT_EQ(loaded.GetInt("key", -1), -1);
    EXPECT_EQ(loaded.GetFloat("key", -1.0f), -1.0f);
    EXPECT_EQ(loaded.GetString("key"), "text");
    loaded.DeleteKey("key");
    EXPECT_FALSE(loaded.HasKey("key"));
    EXPECT_TRUE(loaded.IsDirty());
}

TEST_F(PreferenceStoreFileTest, DamagedFilesAreSetAsideReportedAndStartEmpty) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "empty file"},
        {"{\"int\":{\"coins\":5}", "cut off"},
        {"[1,2]", "top level not an object"},
        {"{\"int\":[1]}", "map not an object"},
        {"{\"int\":{\"a\":\"5\"}}", "string in int"},
        {"{\"int\":{\"a\":1.5}}", "float in int"},
        {"{\"int\":{\"a\":3000000000}}", "int out of range"},
        {"{\"float\":{\"a\":true}}", "bool in float"},
        {"{\"float\":{\"a\":1e300}}", "float out of range"},
        {"{\"float\":{\"a\":1e400}}", "float too large for a double"},
        {"{\"int\":{\"coins\":4321},\"float\":{\"a\":-1e400}}", "negative number too large for a double"},
        {"{\"string\":{\"a\":1}}", "number in string"},
        {"{\"int\":{\"a\":1},\"string\":{\"a\":\"x\"}}", "key in two kinds"},
    };
    fs::create_directories(file.parent_path());
    fs::path older = file;
    older += ".bad";
    WriteFile(older, "an older damaged copy");
    // Every damaged file gets its own copy: none replaces an earlier one.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [text, what] = cases[i];
        SCOPED_TRACE(what);
        errors.clear();
        WriteFile(file, text);
        PreferenceStore store(file);
        store.SetInt("stale", 1);
        EXPECT_FALSE(store.Load());
        EXPECT_FALSE(store.HasKey("stale"));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_FALSE(fs::exists(file));
        fs::path copy = file;
        copy += ".bad-" + std::to_string(i + 1);
        EXPECT_EQ(ReadFile(copy), text);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(copy.string()), std::string::npos) << errors[0];
        // The store starts from defaults and saves normally again.
        store.SetInt("coins", 300);
        EXPECT_TRUE(store.Save());
        // Without a last-good copy: the next damaged file starts empty (the copy is tested below).
        fs::remove(file);
        fs::remove(store.LastGoodFile());
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        fs::path copy = file;
        copy += ".bad-" + std::to_string(i + 1);
        EXPECT_EQ(ReadFile(copy), cases[i].first) << cases[i].second;
    }
    EXPECT_EQ(ReadFile(older), "an older damaged copy");
}

TEST_F(PreferenceStoreFileTest, FailedSaveKeepsTheOldFileAndTheValuesDirty) {
    {
        PreferenceStore store(file);
        store.SetInt("coins", 10);
        ASSERT_TRUE(store.Save());
    }
    const std::string before = ReadFile(file);
    // A folder where the temporary file must go: the write fails the way a crash before the
    // rename would leave things.
    const fs::path temp = PreferenceStore::TempFileFor(file);
    fs::create_directory(temp);

    PreferenceStore store(file);
    ASSERT_TRUE(store.Load());
    store.SetInt("coins", 99);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(ReadFile(file), before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];

    fs::remove(temp);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SavedInt(file, "coins"), 99);
}

TEST_F(PreferenceStoreFileTest, SaveIntoAReadOnlyFolderFails) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    PreferenceStore store(file);
    store.SetString("scene", "1");
    ASSERT_TRUE(store.Save());
    const std::string before = ReadFile(file);
    // Without write permission on the folder no new entry can be created in it, while the existing
    // file can still be read for the comparison below. The fixture's destructor gives the
    // permission back.
    fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    store.SetString("scene", "2");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(PreferenceStoreFileTest, SaveFailsWhenTheFolderCannotBeCreated) {
    // A regular file takes the place of the first folder level, so "deeper" cannot be created
    // below it.
    WriteFile(folder / "nested", "a file where the folder should be");
    PreferenceStore store(file);
    store.SetInt("coins", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(errors.size(), 1u);
}

// A game saves at the end of every frame that changed something: a save folder that cannot be
// written must be reported once, with the OS reason, not once per frame. The folder runs through
// a regular file, which root cannot write through either.
TEST_F(PreferenceStoreFileTest, ARepeatedFailureIsLoggedOnceWithTheReasonUntilASaveSucceeds) {
    std::vector<std::string> infos;
    // Works alongside the fixture's sink: errors are still collected there while this one gathers
    // only Info messages.
    ScopedLogSink infoSink([&infos](LogLevel level, const std::string& m) {
        if (level == LogLevel::Info) infos.push_back(m);
    });
    WriteFile(folder / "nested", "a file where the folder should be");
    PreferenceStore store(file);
    EXPECT_TRUE(store.SaveError().empty());
    for (int frame = 0; frame < 500; ++frame) {
        // A new value each frame gives every save something to write. The last one, 499, is the
        // value expected on disk once saving works again.
        store.SetInt("frame", frame);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_TRUE(store.IsDirty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    // ENOTDIR is the system's reason here, because "nested" in the path is a regular file.
    EXPECT_NE(errors[0].find(std::strerror(ENOTDIR)), std::string::npos) << errors[0];
    EXPECT_EQ(store.SaveError(), errors[0]);

    // A different reason is news.
    fs::remove(folder / "nested");
    // This also creates "nested" and "deeper", so the temporary file can now be written and the
    // failure moves on to the rename.
    fs::create_directories(file); // a folder where the file should be: the rename fails
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("rename"), std::string::npos) << errors[1];
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(errors.size(), 2u);

    // Once the folder can be written the store saves, says so, and a later failure is news again.
    fs::remove(file);
    EXPECT_TRUE(infos.empty());
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.SaveError().empty());
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].find("saved again"), std::string::npos) << infos[0];
    PreferenceStore reloaded(file);
    ASSERT_TRUE(reloaded.Load());
    // The value from the last failed frame reached the disk, so 500 failures lost nothing.
    EXPECT_EQ(reloaded.GetInt("frame"), 499);

    fs::remove(file);
    fs::create_directories(file);
    store.SetInt("frame", 500);
    EXPECT_FALSE(store.Save());
    // The reason is the same as for the second error, yet it is logged: the successful save in
    // between made the store forget what it had already reported.
    EXPECT_EQ(errors.size(), 3u);
}

// A save that is there but cannot be read may still hold progress: it is said once, the store
// starts empty and no save of that run replaces it.
class UnreadablePreferenceFileTest : public PreferenceStoreFileTest {
protected:
    void ExpectReportedOnceAndNeverWrittenOver() {
        PreferenceStore store(file);
        EXPECT_FALSE(store.Load());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("cannot be read"), std::string::npos) << errors[0];
        EXPECT_FALSE(store.Save()) << "refused even with nothing to write";
        store.SetInt("CoinCount", 300);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save(true));
        EXPECT_TRUE(store.IsDirty());
        EXPECT_EQ(store.SaveError(), errors[0]);
        EXPECT_EQ(errors.size(), 1u) << "the refusal is said once";
        EXPECT_FALSE(fs::exists(PreferenceStore::TempFileFor(file)));
    }
};

TEST_F(UnreadablePreferenceFileTest, AFolderInPlaceOfTheFile) {
    // The entry inside keeps the folder from being empty, so neither a plain remove nor a rename
    // over it could succeed unnoticed.
    fs::create_directories(file / "inside");
    ExpectReportedOnceAndNeverWrittenOver();
    EXPECT_TRUE(fs::is_directory(file / "inside"));
}

TEST_F(UnreadablePreferenceFileTest, AFileWithoutReadPermission) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file (the folder case above covers root)";
    const std::string progress = "{\"int\":{\"CoinCount\":4321}}";
    fs::create_directories(file.parent_path());
    WriteFile(file, progress);
    // Removing or renaming a file needs permission on its folder, not on the file itself. The
    // store could still replace this one, so the unchanged content shows that it refused to.
    fs::permissions(file, fs::perms::none);
    ExpectReportedOnceAndNeverWrittenOver();
    // Read permission has to come back first, or ReadFile would return an empty string.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(file), progress);
}

// File operations that write a journal of every call ("sync preferences.json.tmp-123") and fail
// or skip the calls a rule names.
struct FileJournal {
    enum class Mode { Fail, Skip };
    struct Rule {
        std::string Call;     // "create", "write", "sync", "close", "rename", "syncfolder", "remove"
        std::string PathPart; // the call's (first) path must contain this
        Mode Action;
    };
    std::vector<std::string> Calls;
    std::vector<Rule> Rules;
    // A process that dies: every call after this many is skipped (0: none is), and a write that
    // is the first skipped call writes the first half of its text.
    std::size_t StopAfter = 0;
};

class JournalFiles : public PreferenceFiles {
public:
    explicit JournalFiles(FileJournal& journal) : m_Journal(journal) {}

    int Create(const fs::path& path, int& fd) override {
        if (auto ruled = Ruled("create", path)) {
            fd = -1;
            return *ruled;
        }
        const int error = PreferenceFiles::Create(path, fd);
        if (error == 0) m_Open[fd] = path;
        return error;
    }
    int Write(int fd, const std::string& text) override {
        if (auto ruled = Ruled("write", m_Open[fd])) {
            if (m_Journal.StopAfter != 0 && m_Journal.Calls.size() == m_Journal.StopAfter + 1 && fd >= 0)
                PreferenceFiles::Write(fd, text.substr(0, text.size() / 2));
            return *ruled;
        }
        return PreferenceFiles::Write(fd, text);
    }
    int SyncData(int fd) override {
        if (auto ruled = Ruled("sync", m_Open[fd])) return *ruled;
        return PreferenceFiles::SyncData(fd);
    }
    int Close(int fd) override {
        const fs::path path = m_Open[fd];
        m_Open.erase(fd);
        const int error = PreferenceFiles::Close(fd); // the descriptor goes whatever the rule says
        if (auto ruled = Ruled("close", path)) return *ruled;
        return error;
    }
    int Rename(const fs::path& from, const fs::path& to) override {
        if (auto ruled = Ruled("rename", from, to)) return *ruled;
        return PreferenceFiles::Rename(from, to);
    }
    int SyncFolder(const fs::path& folder) override {
        if (auto ruled = Ruled("syncfolder", folder)) return *ruled;
        return PreferenceFiles::SyncFolder(folder);
    }
    int Remove(const fs::path& path) override {
        if (auto ruled = Ruled("remove", path)) return *ruled;
        return PreferenceFiles::Remove(path);
    }

private:
    // Journals the call; the result a rule imposes (EIO to fail, 0 to skip), if any.
    std::optional<int> Ruled(const std::string& call, const fs::path& path, const fs::path& to = {}) {
        std::string entry = call + " " + path.filename().string();
        if (!to.empty()) entry += " " + to.filename().string();
        m_Journal.Calls.push_back(entry);
        if (m_Journal.StopAfter != 0 && m_Journal.Calls.size() > m_Journal.StopAfter) return 0;
        for (const FileJournal::Rule& rule : m_Journal.Rules)
            if (rule.Call == call && path.string().find(rule.PathPart) != std::string::npos)
                return rule.Action == FileJournal::Mode::Fail ? EIO : 0;
        return std::nullopt;
    }

    FileJournal& m_Journal;
    std::map<int, fs::path> m_Open;
};

class PreferenceStoreSyncTest : public PreferenceStoreFileTest {
protected:
    PreferenceStore JournalStore() { return PreferenceStore(file, std::make_unique<JournalFiles>(journal)); }
    std::string Temp(const std::string& name) const {
        return PreferenceStore::TempFileFor(file.parent_path() / name).filename().string();
    }
    std::string LastGoodName() const { return std::string(PreferenceStore::kFileName) + PreferenceStore::kLastGoodSuffix; }
    void SaveCoins(int coins) {
        PreferenceStore store(file);
        store.SetInt("coins", coins);
        ASSERT_TRUE(store.Save());
    }

    FileJournal journal;
};

TEST_F(PreferenceStoreSyncTest, ASaveSyncsTheDataAndTheFolderOfTheFileAndThenOfTheLastGoodCopy) {
    PreferenceStore store = JournalStore();
    store.SetInt("coins", 5);
    ASSERT_TRUE(store.Save());
    const std::string file1 = PreferenceStore::kFileName;
    const std::string temp1 = Temp(file1);
    const std::string temp2 = Temp(LastGoodName());
    const std::vector<std::string> expected{
        "create " + temp1, "write " + temp1, "sync " + temp1, "close " + temp1, "rename " + temp1 + " " + file1,
        "syncfolder deeper",
        "create " + temp2, "write " + temp2, "sync " + temp2, "close " + temp2, "rename " + temp2 + " " + LastGoodName(),
        "syncfolder deeper",
    };
    EXPECT_EQ(journal.Calls, expected);
    EXPECT_NE(temp1.find(std::to_string(::getpid())), std::string::npos) << "the temporary name is this process's";
    EXPECT_EQ(ReadFile(store.LastGoodFile()), ReadFile(file));
}

// Whichever step of a save fails, the save fails naming the reason, the values stay dirty, the
// last-good copy still holds the old progress, and so does the file itself unless the failure came
// after the rename (the folder sync), when it holds the new progress whole. The next save succeeds.
TEST_F(PreferenceStoreSyncTest, TheOldSaveSurvivesAFailureAtEveryStep) {
    struct Case {
        const char* Call;
        bool FileReplaced;
    };
    const Case cases[] = {{"create", false}, {"write", false}, {"sync", false},
                          {"close", false},  {"rename", false}, {"syncfolder", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Call);
        SaveCoins(10);
        const std::string before = ReadFile(file);
        errors.clear();
        journal = {};
        journal.Rules = {{c.Call, "", FileJournal::Mode::Fail}};
        PreferenceStore store = JournalStore();
        ASSERT_TRUE(store.Load());
        store.SetInt("coins", 99);
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.IsDirty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(std::strerror(EIO)), std::string::npos) << errors[0];
        EXPECT_EQ(ReadFile(store.LastGoodFile()), before);
        EXPECT_EQ(SavedInt(file, "coins"), c.FileReplaced ? 99 : 10);
        if (!c.FileReplaced) {
            EXPECT_EQ(ReadFile(file), before);
        }
        // The temporary file is removed (or, after the rename, gone into the file).
        EXPECT_FALSE(fs::exists(PreferenceStore::TempFileFor(file)));

        journal.Rules.clear();
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(SavedInt(file, "coins"), 99);
        EXPECT_EQ(ReadFile(store.LastGoodFile()), ReadFile(file));
    }
}

// A process that dies at any step of a save (after 1, 2, ... of its file calls; a write it dies
// in is left half done) leaves a save the next start loads whole without a word: the old
// progress until the rename, the new one from then on. The last-good copy is whole too, and the
// next start removes the temporary files left behind.
TEST_F(PreferenceStoreSyncTest, AProcessThatDiesAtAnyStepOfASaveLeavesAWholeSave) {
    constexpr std::size_t kCallsOfASave = 12; // the file and its last-good copy, 6 calls each
    constexpr std::size_t kRenameOfTheFile = 5;
    for (std::size_t stop = 1; stop < kCallsOfASave; ++stop) {
        SCOPED_TRACE("dies after call " + std::to_string(stop));
        fs::remove_all(file.parent_path());
        SaveCoins(10);
        const std::string before = ReadFile(file);
        journal = {};
        {
            PreferenceStore dying = JournalStore();
            ASSERT_TRUE(dying.Load());
            journal.Calls.clear();
            journal.StopAfter = stop;
            dying.SetInt("coins", 99);
            dying.Save();
            ASSERT_GT(journal.Calls.size(), stop) << "the save made fewer calls than the process lived for";
        }
        errors.clear();
        const int expected = stop >= kRenameOfTheFile ? 99 : 10;
        fs::path lastGoodFile = file;
        lastGoodFile += PreferenceStore::kLastGoodSuffix;
        const std::string lastGood = ReadFile(lastGoodFile);
        EXPECT_TRUE(lastGood == before || SavedInt(lastGoodFile, "coins") == 99) << lastGood;
        PreferenceStore next(file);
        ASSERT_TRUE(next.Load());
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(next.LoadedFrom(), PreferenceStore::Source::File);
        EXPECT_EQ(next.GetInt("coins"), expected);
        for (const fs::path& entry : FolderEntries())
            EXPECT_EQ(entry.string().find(".tmp-"), std::string::npos) << entry;
    }
}

TEST_F(PreferenceStoreSyncTest, ATemporaryFileLeftByAFailedCleanupDoesNotBlockTheNextSave) {
    journal.Rules = {{"sync", "", FileJournal::Mode::Fail}, {"remove", "", FileJournal::Mode::Skip}};
    PreferenceStore store = JournalStore();
    store.SetInt("coins", 7);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(fs::exists(PreferenceStore::TempFileFor(file)));
    journal.Rules.clear();
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(PreferenceStore::TempFileFor(file)));
    PreferenceStore reloaded(file);
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetInt("coins"), 7);
}

TEST_F(PreferenceStoreSyncTest, AFailedLastGoodCopyIsAWarningSaidOnceAndTheSaveStands) {
    std::vector<std::string> warnings;
    ScopedLogSink warningSink([&warnings](LogLevel level, const std::string& m) {
        if (level == LogLevel::Warning) warnings.push_back(m);
    });
    journal.Rules = {{"create", PreferenceStore::kLastGoodSuffix, FileJournal::Mode::Fail}};
    PreferenceStore store = JournalStore();
    for (int coins = 1; coins <= 3; ++coins) {
        store.SetInt("coins", coins);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("last good copy"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(std::strerror(EIO)), std::string::npos) << warnings[0];
    PreferenceStore reloaded(file);
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetInt("coins"), 3);
}

TEST_F(PreferenceStoreSyncTest, ADamagedFileIsMovedAsideAndTheFolderSynced) {
    fs::create_directories(file.parent_path());
    WriteFile(file, "{\"int\":");
    PreferenceStore store = JournalStore();
    EXPECT_FALSE(store.Load());
    const std::vector<std::string> expected{
        "rename " + std::string(PreferenceStore::kFileName) + " " + PreferenceStore::kFileName + ".bad-1",
        "syncfolder deeper"};
    EXPECT_EQ(journal.Calls, expected);
}

// A file loaded whole refreshes the last-good copy when it differs, and only then.
TEST_F(PreferenceStoreSyncTest, ALoadedFileRefreshesTheLastGoodCopyWhenItDiffers) {
    fs::create_directories(file.parent_path());
    const std::string text = "{\"int\":{\"coins\":42}}";
    WriteFile(file, text);
    PreferenceStore store = JournalStore();
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.LoadedFrom(), PreferenceStore::Source::File);
    EXPECT_EQ(ReadFile(store.LastGoodFile()), text);
    EXPECT_FALSE(journal.Calls.empty());
    journal.Calls.clear();
    ASSERT_TRUE(store.Load());
    EXPECT_TRUE(journal.Calls.empty()) << journal.Calls.front();
    EXPECT_FALSE(store.IsDirty());
}

// A damaged file is set aside and the last-good copy stands in when it is whole; a damaged copy
// is set aside too. Either way one error names the damaged file, where it went and what was used.
TEST_F(PreferenceStoreFileTest, ADamagedFileFallsBackToTheLastGoodCopy) {
    struct Case {
        const char* What;
        std::optional<std::string> Copy; // the last-good copy's text, none: no copy
        std::optional<int> Coins;        // the coins the store continues with
        const char* Said;
    };
    const Case cases[] = {
        {"whole copy", "{\"int\":{\"coins\":1250}}", 1250, "continuing from its last good copy"},
        {"damaged copy", "{\"int\":{\"coins\":", std::nullopt, "is damaged too"},
        {"no copy", std::nullopt, std::nullopt, "no last good copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
        errors.clear();
        const std::string damaged = "{\"int\":{\"coins\":99";
        WriteFile(file, damaged);
        PreferenceStore store(file);
        if (c.Copy) WriteFile(store.LastGoodFile(), *c.Copy);
        EXPECT_FALSE(store.Load());
        fs::path bad = file;
        bad += ".bad-1";
        EXPECT_EQ(ReadFile(bad), damaged);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(bad.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.Said), std::string::npos) << errors[0];
        EXPECT_EQ(store.LoadedFrom(), c.Coins ? PreferenceStore::Source::LastGood : PreferenceStore::Source::Nothing);
        EXPECT_EQ(store.HasKey("coins"), c.Coins.has_value());
        if (c.Coins) {
            EXPECT_EQ(store.GetInt("coins"), *c.Coins);
        }
        // A copy that was used is written back as the file at the next save; a damaged one is kept.
        EXPECT_EQ(store.IsDirty(), c.Coins.has_value());
        if (c.Copy && !c.Coins) {
            fs::path badCopy = store.LastGoodFile();
            badCopy += ".bad-1";
            EXPECT_EQ(ReadFile(badCopy), *c.Copy);
        }
        store.SetInt("more", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SavedInt(file, "coins"), c.Coins);
    }
}

// Two stores on one file stand for two running copies of the game: the second finds the lock
// taken, says so once naming the holder, reads the progress as it stands and never saves, moves
// or rewrites anything; once the first copy is gone the lock is free again.
TEST_F(PreferenceStoreFileTest, ASecondCopyFindsTheSaveInUseAndNeverWritesIt) {
    auto first = std::make_unique<PreferenceStore>(file);
    ASSERT_TRUE(first->Load());
    EXPECT_FALSE(first->InUseElsewhere());
    first->SetInt("coins", 40);
    ASSERT_TRUE(first->Save());
    const std::string saved = ReadFile(file);
    const std::string copy = ReadFile(first->LastGoodFile());

    PreferenceStore second(file);
    EXPECT_FALSE(second.Load());
    EXPECT_TRUE(second.InUseElsewhere());
    EXPECT_EQ(second.GetInt("coins"), 40);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("in use by another running copy"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("process " + std::to_string(::getpid())), std::string::npos) << errors[0];
    second.SetInt("coins", 7);
    EXPECT_FALSE(second.Save());
    EXPECT_FALSE(second.Save(true));
    EXPECT_TRUE(second.IsDirty());
    EXPECT_EQ(second.SaveError(), errors[0]);
    EXPECT_EQ(errors.size(), 1u) << "said once";
    EXPECT_EQ(ReadFile(file), saved);
    EXPECT_EQ(ReadFile(first->LastGoodFile()), copy);
    EXPECT_FALSE(fs::exists(PreferenceStore::TempFileFor(file)));

    // The first copy saves on as before.
    first->SetInt("coins", 41);
    EXPECT_TRUE(first->Save());

    // A damaged file is left for the holder to deal with.
    WriteFile(file, "{\"int\":");
    PreferenceStore third(file);
    EXPECT_FALSE(third.Load());
    EXPECT_FALSE(third.HasKey("coins"));
    fs::path bad = file;
    bad += ".bad-1";
    EXPECT_FALSE(fs::exists(bad));
    EXPECT_EQ(ReadFile(file), "{\"int\":");

    // When the first copy is gone the next one holds the lock and recovers the save.
    first.reset();
    errors.clear();
    PreferenceStore next(file);
    EXPECT_FALSE(next.Load()); // the damaged file, now moved aside
    EXPECT_FALSE(next.InUseElsewhere());
    EXPECT_EQ(next.LoadedFrom(), PreferenceStore::Source::LastGood);
    EXPECT_EQ(next.GetInt("coins"), 41);
    EXPECT_TRUE(fs::exists(bad));
    EXPECT_TRUE(next.Save());
}

// Saves cut short by a crash leave their temporary files; the copy that holds the lock removes
// them, a copy that finds the save in use leaves them, and other files are never touched.
TEST_F(PreferenceStoreFileTest, TheLockHolderRemovesTemporaryFilesOfSavesThatNeverFinished) {
    fs::create_directories(file.parent_path());
    const std::string name = PreferenceStore::kFileName;
    const std::vector<std::string> stale{name + ".tmp-99999", name + ".last-good.tmp-1"};
    const std::vector<std::string> kept{name + ".bad-1", name + ".tmp", "other.json.tmp-5"};
    for (const std::string& entry : stale) WriteFile(file.parent_path() / entry, "half a save");
    for (const std::string& entry : kept) WriteFile(file.parent_path() / entry, "kept");
    auto holder = std::make_unique<PreferenceStore>(file);
    ASSERT_TRUE(holder->Load());
    for (const std::string& entry : stale) EXPECT_FALSE(fs::exists(file.parent_path() / entry)) << entry;
    for (const std::string& entry : kept) EXPECT_EQ(ReadFile(file.parent_path() / entry), "kept") << entry;

    WriteFile(file.parent_path() / stale[0], "the holder's save in progress");
    PreferenceStore second(file);
    EXPECT_FALSE(second.Load());
    EXPECT_TRUE(fs::exists(file.parent_path() / stale[0]));
}

TEST(PreferenceStoreTest, InMemoryStoreNeedsNoFile) {
    PreferenceStore store;
    store.SetFloat("speed", 1.5f);
    // Without a path there is nothing to write, yet Save() succeeds and clears the dirty flag, so
    // calling code needs no special case.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.GetFloat("speed"), 1.5f);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("speed"));
}

// Sets or unsets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so it must outlive the object; a string literal does.
    // A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        // Copied into a string before the change, because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) m_Old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist before, so it is unset again rather
        // than left as an empty value.
        if (m_Old) ::setenv(m_Name, m_Old->c_str(), 1);
        else ::unsetenv(m_Name);
    }
    // A copy would restore the variable a second time, possibly after another change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

TEST(PreferenceStoreTest, DefaultFolderFollowsTheDataHomeConventions) {
    struct Case {
        const char* Xdg;
        const char* Home;
        const char* Expected;
    };
    // An absolute XDG_DATA_HOME wins. A relative one is ignored in favour of .local/share under
    // HOME, and with neither variable set the folder is relative to the working directory.
    const Case cases[] = {
        {"/data/xdg", "/home/cook", "/data/xdg/vedevuz"},
        {"relative/xdg", "/home/cook", "/home/cook/.local/share/vedevuz"},
        {"", "/home/cook", "/home/cook/.local/share/vedevuz"},
        {nullptr, "/home/cook", "/home/cook/.local/share/vedevuz"},
        {nullptr, nullptr, "./vedevuz-data"},
    };
    for (const Case& c : cases) {
        // Both guards live for one iteration, so each case starts from the real environment and
        // the test leaves it as it was.
        ScopedEnv xdg("XDG_DATA_HOME", c.Xdg);
        ScopedEnv home("HOME", c.Home);
        EXPECT_EQ(PreferenceStore::DefaultFolder(), fs::path(c.Expected)) << (c.Xdg ? c.Xdg : "(unset)");
    }
}

} // namespace
} // namespace Vedevuz
