// Tests of the resource loader: name resolution, completion order and timing, failures, decoders.
#include "framework/resource/ResourceLoader.h"

#include "FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

namespace Vedevuz {
namespace {

using TestSupport::TempAssetFolder;
using namespace std::string_literals;

// Runs a ResourceLoader over a temporary folder and checks what reaches the load callbacks. Tests
// write small files, ask for them by names under "Assets/Game/" and call Update, which is where
// loads complete. The usual callbacks turn each completion into one recorded outcome, so order,
// status, text and user data can be compared afterwards. Several tests also keep the loaded assets
// in a list of their own, because the loader shares an asset only while somebody holds it.
struct Outcome {
    std::string AssetName;
    bool Success = false;
    LoadResourceStatus Status = LoadResourceStatus::Success;
    std::string Text;
    std::string Error;
    void* UserData = nullptr;
};

class ResourceLoaderTest : public ::testing::Test {
protected:
    // Makes callbacks that append one outcome for each completed load, success or failure. They
    // capture the fixture, so they can be copied and used for many loads, and a test may replace
    // one of them and keep the other.
    LoadAssetCallbacks Recording() {
        LoadAssetCallbacks callbacks;
        callbacks.Success = [this](const std::string& name, const std::shared_ptr<Asset>& asset, float, void* ud) {
            // An asset of another kind, or none at all, gives null here and is recorded as "<not
            // text>" instead of being misread as text.
            const auto* text = dynamic_cast<const TextAsset*>(asset.get());
            m_Outcomes.push_back({name, true, LoadResourceStatus::Success, text ? text->Text() : "<not text>", {}, ud});
        };
        callbacks.Failure = [this](const std::string& name, LoadResourceStatus status, const std::string& error, void* ud) {
            m_Outcomes.push_back({name, false, status, {}, error, ud});
        };
        return callbacks;
    }
    // Counts failed loads as well as successful ones, in the order they completed.
    std::vector<std::string> CompletedNames() const {
        std::vector<std::string> names;
        for (const auto& o : m_Outcomes) names.push_back(o.AssetName);
        return names;
    }

    TempAssetFolder m_Folder;
    // Must stay below m_Folder: members are initialized in declaration order, and the loader needs
    // the folder's root.
    ResourceLoader m_Loader{m_Folder.Root()};
    std::vector<Outcome> m_Outcomes;
};

TEST_F(ResourceLoaderTest, ResolvesNamesUnderTheRootAndRefusesNamesThatCouldLeaveIt) {
    EXPECT_EQ(m_Loader.ResolvePath("Assets/Game/DataTables/Scene.txt"), m_Folder.Root() / "DataTables/Scene.txt");
    // Two dots inside a longer name are ordinary characters; a folder part that is exactly ".." is
    // what gets a name refused.
    EXPECT_EQ(m_Loader.ResolvePath("Assets/Game/a..b/c.txt"), m_Folder.Root() / "a..b/c.txt");
    // The path is joined as given: comparing paths does not normalize them, so dropping the "./"
    // would fail here.
    EXPECT_EQ(m_Loader.ResolvePath("Assets/Game/./x.txt"), m_Folder.Root() / "./x.txt");

    // An empty path is the sign of refusal. Names are judged by their text, not by where they
    // would end up: "Assets/Game/a/.." only leads back to the root and is refused all the same, as
    // is the name with backslashes, which POSIX treats as ordinary characters.
    const char* refused[] = {
        "DataTables/Scene.txt",          // no prefix
        "assets/game/DataTables/x.txt",  // prefix in the wrong case
        "Assets/GameX/x.txt",            // prefix not followed by a folder separator
        "Assets/Game/",                  // nothing after the prefix
        "Assets/Game/..",                // the parent of the root
        "Assets/Game/../secret.txt",     // a file beside the root
        "Assets/Game/a/../../secret.txt",
        "Assets/Game/a/..",
        "Assets/Game//etc/passwd",       // absolute after the prefix
        "/etc/passwd",
        "Assets/Game/a\\..\\..\\secret.txt",
    };
    for (const char* name : refused) EXPECT_TRUE(m_Loader.ResolvePath(name).empty()) << name;
    // The s suffix keeps the zero byte and what follows it. As a plain C string the name would end
    // at "x.txt" and be a valid one, which is also all that a file call would see.
    EXPECT_TRUE(m_Loader.ResolvePath("Assets/Game/x.txt\0../../y"s).empty());
}

TEST_F(ResourceLoaderTest, RefusedNamesFailEvenWhenTheFileOutsideTheRootExists) {
    // The file really exists, so the failures below come from refusing the name and not from a
    // missing file.
    TestSupport::TempAssetFolder::WriteFile(m_Folder.Outside() / "secret.txt", "do not read");
    m_Loader.LoadAsset("Assets/Game/../secret.txt", 0, Recording());
    m_Loader.LoadAsset(m_Folder.Outside().string() + "/secret.txt", 0, Recording());
    m_Loader.Update();

    ASSERT_EQ(m_Outcomes.size(), 2u);
    for (const auto& o : m_Outcomes) {
        EXPECT_FALSE(o.Success);
        // The same status as for a missing file, so the caller does not learn from it that
        // something lies outside the root.
        EXPECT_EQ(o.Status, LoadResourceStatus::NotExist);
        EXPECT_NE(o.Error.find(o.AssetName), std::string::npos) << o.Error;
    }
}

TEST_F(ResourceLoaderTest, LoadsCompleteInALaterUpdateByPriorityThenRequestOrder) {
    for (const char* name : {"a", "b", "c", "d", "e"}) m_Folder.Write(std::string(name) + ".txt", name);
    int userData = 0;
    // The only load with user data, so the pointer found in the third outcome also shows that it
    // stayed with its own load through the sorting.
    m_Loader.LoadAsset("Assets/Game/a.txt", 10, Recording(), &userData);
    m_Loader.LoadAsset("Assets/Game/b.txt", 50, Recording());
    m_Loader.LoadAsset("Assets/Game/c.txt", 10, Recording());
    m_Loader.LoadAsset("Assets/Game/d.txt", 50, Recording());
    m_Loader.LoadAsset("Assets/Game/e.txt", -5, Recording());

    EXPECT_TRUE(m_Outcomes.empty()) << "a load completed inside LoadAsset";
    EXPECT_EQ(m_Loader.PendingCount(), 5u);

    m_Loader.Update();
    // Higher numbers first, requests of equal priority in the order they were made: b and d (50),
    // a and c (10), then e (-5).
    EXPECT_EQ(CompletedNames(), (std::vector<std::string>{"Assets/Game/b.txt", "Assets/Game/d.txt", "Assets/Game/a.txt",
                                                          "Assets/Game/c.txt", "Assets/Game/e.txt"}));
    EXPECT_EQ(m_Outcomes[2].Text, "a");
    EXPECT_EQ(m_Outcomes[2].UserData, &userData);
    EXPECT_EQ(m_Loader.PendingCount(), 0u);
}

TEST_F(ResourceLoaderTest, LoadsAndInitsAskedForInsideACallbackWaitForTheNextUpdate) {
    m_Folder.Write("first.txt", "1");
    m_Folder.Write("second.txt", "2");
    bool initDone = false;
    LoadAssetCallbacks chained = Recording();
    // A copy of the plain recorder, taken before Success is replaced. Calling chained.Success from
    // inside the new handler would call that handler again without end.
    auto record = chained.Success;
    chained.Success = [&, record](const std::string& name, const std::shared_ptr<Asset>& asset, float d, void* ud) {
        record(name, asset, d, ud);
        // A higher priority than anything pending must still not jump into this Update.
        m_Loader.LoadAsset("Assets/Game/second.txt", 1000, Recording());
        m_Loader.InitResources([&] { initDone = true; });
    };
    m_Loader.LoadAsset("Assets/Game/first.txt", 0, chained);

    m_Loader.Update();
    EXPECT_EQ(CompletedNames(), std::vector<std::string>{"Assets/Game/first.txt"});
    EXPECT_FALSE(initDone);
    // Only second.txt: the init that is waiting as well is not counted as a pending load.
    EXPECT_EQ(m_Loader.PendingCount(), 1u);

    m_Loader.Update();
    EXPECT_EQ(CompletedNames(), (std::vector<std::string>{"Assets/Game/first.txt", "Assets/Game/second.txt"}));
    EXPECT_TRUE(initDone);
}

TEST_F(ResourceLoaderTest, InitResourcesCompletesInTheNextUpdateOnly) {
    int calls = 0;
    m_Loader.InitResources([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    m_Loader.Update();
    EXPECT_EQ(calls, 1);
    // A second Update shows that the callback is used up by its one call.
    m_Loader.Update();
    EXPECT_EQ(calls, 1);
}

TEST_F(ResourceLoaderTest, MissingAndUnreadableFilesFailWithStatusAndAMessageNamingAssetAndFile) {
    // A folder with a file's name exists but cannot be read as a file, which separates AssetError
    // from the NotExist of the truly missing one.
    std::filesystem::create_directories(m_Folder.Root() / "Folder.txt");
    m_Loader.LoadAsset("Assets/Game/DataTables/Missing.txt", 0, Recording());
    m_Loader.LoadAsset("Assets/Game/Folder.txt", 0, Recording());
    m_Loader.Update();

    ASSERT_EQ(m_Outcomes.size(), 2u);
    EXPECT_FALSE(m_Outcomes[0].Success);
    EXPECT_EQ(m_Outcomes[0].Status, LoadResourceStatus::NotExist);
    EXPECT_NE(m_Outcomes[0].Error.find("Assets/Game/DataTables/Missing.txt"), std::string::npos) << m_Outcomes[0].Error;
    // The message also gives the path the name was resolved to, so a wrong root can be told from a
    // wrong name.
    EXPECT_NE(m_Outcomes[0].Error.find((m_Folder.Root() / "DataTables/Missing.txt").string()), std::string::npos)
        << m_Outcomes[0].Error;
    EXPECT_FALSE(m_Outcomes[1].Success);
    EXPECT_EQ(m_Outcomes[1].Status, LoadResourceStatus::AssetError);
    EXPECT_NE(m_Outcomes[1].Error.find("Assets/Game/Folder.txt"), std::string::npos) << m_Outcomes[1].Error;
}

TEST_F(ResourceLoaderTest, AFileWithoutReadPermissionIsAnAssetError) {
    // Root can read the file whatever its mode, so the load would succeed and the test would fail
    // for no fault of the loader.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
    const auto file = m_Folder.Write("Locked.txt", "secret");
    // The file can still be deleted at the end of the test: on POSIX that depends on the
    // permissions of its folder, not on its own.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    m_Loader.LoadAsset("Assets/Game/Locked.txt", 0, Recording());
    m_Loader.Update();
    ASSERT_EQ(m_Outcomes.size(), 1u);
    EXPECT_EQ(m_Outcomes[0].Status, LoadResourceStatus::AssetError);
    EXPECT_NE(m_Outcomes[0].Error.find("Assets/Game/Locked.txt"), std::string::npos);
}

TEST_F(ResourceLoaderTest, TextAssetsKeepEveryByte) {
    // Holds what a careless reader would change: a CR LF pair, a zero byte where a C string would
    // end, and the bytes of a UTF-8 byte order mark. The s suffix keeps the text from being cut at
    // the zero.
    const std::string bytes = "a\r\nb\0c\td\xEF\xBB\xBF"s;
    m_Folder.Write("Bytes.bin", bytes);
    m_Folder.Write("Empty.txt", "");
    m_Loader.LoadAsset("Assets/Game/Bytes.bin", 0, Recording());
    m_Loader.LoadAsset("Assets/Game/Empty.txt", 0, Recording());
    m_Loader.Update();
    ASSERT_EQ(m_Outcomes.size(), 2u);
    EXPECT_TRUE(m_Outcomes[0].Success);
    EXPECT_EQ(m_Outcomes[0].Text, bytes);
    // An empty file is a success with empty text, not a failed read.
    EXPECT_TRUE(m_Outcomes[1].Success);
    EXPECT_EQ(m_Outcomes[1].Text, "");
}

// Stands for anything a decoder may make that is not a text. It keeps the file name it was built
// from, so a test can see which path the decoder was given.
class FontAsset : public Asset {
public:
    explicit FontAsset(std::string file) : File(std::move(file)) {}
    std::string File;
};

TEST_F(ResourceLoaderTest, DecodersAreChosenByLowerCaseExtensionAndReportTheirErrors) {
    m_Folder.Write("UI/UIFonts/Main.TTF", "font bytes");
    m_Folder.Write("Broken.png", "not a png");
    m_Folder.Write("Throws.png", "x");
    m_Folder.Write("Plain.txt", "plain");
    m_Loader.RegisterDecoder(".ttf", [](const std::filesystem::path& file, std::string&) -> std::shared_ptr<Asset> {
        return std::make_shared<FontAsset>(file.filename().string());
    });
    // Registered in upper case and without the dot, yet it must serve ".png" files: the extension
    // is brought to one form at registration as well as at lookup.
    m_Loader.RegisterDecoder("PNG", [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
        // Covers the two ways a decoder can fail. An exception must not escape from Update but
        // become a failure carrying its text; a null result is reported with the message left in
        // error.
        if (file.filename() == "Throws.png") throw std::runtime_error("decoder crashed");
        error = "bad PNG signature";
        return nullptr;
    });

    std::shared_ptr<Asset> font;
    LoadAssetCallbacks keepFont = Recording();
    // Replaces only Success, so the font adds no outcome when it loads. That is why three outcomes
    // are expected for four loads.
    keepFont.Success = [&](const std::string&, const std::shared_ptr<Asset>& asset, float, void*) { font = asset; };
    m_Loader.LoadAsset("Assets/Game/UI/UIFonts/Main.TTF", 0, keepFont);
    m_Loader.LoadAsset("Assets/Game/Broken.png", 0, Recording());
    m_Loader.LoadAsset("Assets/Game/Throws.png", 0, Recording());
    m_Loader.LoadAsset("Assets/Game/Plain.txt", 0, Recording());
    m_Loader.Update();

    auto* decoded = dynamic_cast<FontAsset*>(font.get());
    ASSERT_NE(decoded, nullptr);
    // The lower-case form is used only to find the decoder; the path passed on keeps its own case.
    EXPECT_EQ(decoded->File, "Main.TTF");

    ASSERT_EQ(m_Outcomes.size(), 3u);
    EXPECT_FALSE(m_Outcomes[0].Success);
    EXPECT_EQ(m_Outcomes[0].Status, LoadResourceStatus::AssetError);
    EXPECT_NE(m_Outcomes[0].Error.find("bad PNG signature"), std::string::npos) << m_Outcomes[0].Error;
    EXPECT_NE(m_Outcomes[0].Error.find("Assets/Game/Broken.png"), std::string::npos) << m_Outcomes[0].Error;
    EXPECT_FALSE(m_Outcomes[1].Success);
    EXPECT_NE(m_Outcomes[1].Error.find("decoder crashed"), std::string::npos) << m_Outcomes[1].Error;
    EXPECT_TRUE(m_Outcomes[2].Success);
    // With no decoder for the extension, the file becomes a text asset.
    EXPECT_EQ(m_Outcomes[2].Text, "plain");
}

TEST_F(ResourceLoaderTest, StopAllLoadingDropsPendingLoadsAlsoFromInsideACallback) {
    for (const char* name : {"a", "b", "c"}) m_Folder.Write(std::string(name) + ".txt", name);
    m_Loader.LoadAsset("Assets/Game/a.txt", 0, Recording());
    m_Loader.StopAllLoading();
    m_Loader.Update();
    EXPECT_TRUE(m_Outcomes.empty());

    LoadAssetCallbacks stopper = Recording();
    auto record = stopper.Success;
    stopper.Success = [&, record](const std::string& name, const std::shared_ptr<Asset>& asset, float d, void* ud) {
        record(name, asset, d, ud);
        // At this point b and c already belong to the update that is running, so they must be
        // dropped from there and not just from the list of waiting loads.
        m_Loader.StopAllLoading();
    };
    m_Loader.LoadAsset("Assets/Game/a.txt", 10, stopper);
    m_Loader.LoadAsset("Assets/Game/b.txt", 5, Recording());
    m_Loader.LoadAsset("Assets/Game/c.txt", 5, Recording());
    m_Loader.Update();
    // Shows that b and c were dropped and not merely put off to a later update.
    m_Loader.Update();
    EXPECT_EQ(CompletedNames(), std::vector<std::string>{"Assets/Game/a.txt"});
    EXPECT_EQ(m_Loader.PendingCount(), 0u);
}

TEST_F(ResourceLoaderTest, AThrowingCallbackLeavesTheRemainingLoadsForTheNextUpdate) {
    for (const char* name : {"a", "b"}) m_Folder.Write(std::string(name) + ".txt", name);
    LoadAssetCallbacks thrower;
    thrower.Success = [](const std::string&, const std::shared_ptr<Asset>&, float, void*) {
        throw std::runtime_error("handler fault");
    };
    m_Loader.LoadAsset("Assets/Game/a.txt", 10, thrower);
    m_Loader.LoadAsset("Assets/Game/b.txt", 0, Recording());
    // The exception passes through Update to its caller. The load that threw is already finished,
    // so the one still pending is b, and a is not tried again.
    EXPECT_THROW(m_Loader.Update(), std::runtime_error);
    EXPECT_EQ(m_Loader.PendingCount(), 1u);
    m_Loader.Update();
    EXPECT_EQ(CompletedNames(), std::vector<std::string>{"Assets/Game/b.txt"});
}

TEST_F(ResourceLoaderTest, ATextAssetIsSharedWhileHeldUntilItIsUnloaded) {
    m_Folder.Write("Entities/Item.prefab", "first");
    const std::string name = "Assets/Game/Entities/Item.prefab";
    std::vector<std::shared_ptr<Asset>> held;
    LoadAssetCallbacks hold = Recording();
    auto record = hold.Success;
    hold.Success = [&, record](const std::string& n, const std::shared_ptr<Asset>& asset, float d, void* ud) {
        record(n, asset, d, ud);
        // This list is what keeps the asset alive. The recorded outcomes hold copies of the text
        // and do not count as holders.
        held.push_back(asset);
    };
    m_Loader.LoadAsset(name, 0, hold);
    m_Loader.Update();
    EXPECT_TRUE(m_Loader.HasLoadedAsset(name));

    // The file changes (and then goes): the held text still serves, in a later update as ever.
    m_Folder.Write("Entities/Item.prefab", "second");
    int userData = 0;
    m_Loader.LoadAsset(name, 0, hold, &userData);
    EXPECT_EQ(m_Outcomes.size(), 1u) << "a shared asset completed inside LoadAsset";
    m_Loader.Update();
    std::filesystem::remove(m_Folder.Root() / "Entities/Item.prefab");
    m_Loader.LoadAsset(name, 0, hold);
    m_Loader.Update();
    ASSERT_EQ(m_Outcomes.size(), 3u);
    // The file said "second" at the second load and was gone at the third, so "first" can only
    // come from the held asset.
    for (const auto& o : m_Outcomes) EXPECT_EQ(o.Text, "first");
    EXPECT_EQ(m_Outcomes[1].UserData, &userData);
    ASSERT_EQ(held.size(), 3u);
    // Compares the pointers: all loads got the same object, not equal copies.
    EXPECT_EQ(held[0], held[1]);
    EXPECT_EQ(held[0], held[2]);

    // Unloaded, the name is read from its file again: now missing, then rewritten.
    EXPECT_TRUE(m_Loader.UnloadAsset(name));
    // False, as there is nothing left to forget. The held pointers stay valid, since unloading
    // ends the sharing and not the life of the asset.
    EXPECT_FALSE(m_Loader.UnloadAsset(name));
    m_Loader.LoadAsset(name, 0, hold);
    m_Loader.Update();
    ASSERT_EQ(m_Outcomes.size(), 4u);
    EXPECT_FALSE(m_Outcomes[3].Success);
    m_Folder.Write("Entities/Item.prefab", "third");
    m_Loader.LoadAsset(name, 0, hold);
    m_Loader.Update();
    ASSERT_EQ(m_Outcomes.size(), 5u);
    EXPECT_EQ(m_Outcomes[4].Text, "third");

    // Once no holder keeps it, the file is read again.
    held.clear();
    // The loader does not keep the asset alive by itself: when the last holder lets go, the name
    // no longer counts as loaded.
    EXPECT_FALSE(m_Loader.HasLoadedAsset(name));
    m_Folder.Write("Entities/Item.prefab", "fourth");
    m_Loader.LoadAsset(name, 0, Recording());
    m_Loader.Update();
    ASSERT_EQ(m_Outcomes.size(), 6u);
    EXPECT_EQ(m_Outcomes[5].Text, "fourth");
}

TEST_F(ResourceLoaderTest, DecodedAssetsAreReadAtEveryLoadAndDecodersOrMappingsEndSharing) {
    m_Folder.Write("Belt.mat", "m");
    m_Folder.Write("Plain.txt", "plain");
    m_Folder.Write("Other.txt", "other");
    int decodes = 0;
    // Counts its runs, so the test can tell a fresh decode from a shared asset.
    m_Loader.RegisterDecoder(".mat", [&decodes](const std::filesystem::path& file, std::string&) -> std::shared_ptr<Asset> {
        ++decodes;
        return std::make_shared<FontAsset>(file.filename().string());
    });
    std::vector<std::shared_ptr<Asset>> held;
    LoadAssetCallbacks hold = Recording();
    auto record = hold.Success;
    hold.Success = [&, record](const std::string& n, const std::shared_ptr<Asset>& asset, float d, void* ud) {
        record(n, asset, d, ud);
        held.push_back(asset);
    };
    // Both loads are in one update and both results are held, so sharing would be possible here if
    // plain loads shared decoded assets.
    for (int i = 0; i < 2; ++i) m_Loader.LoadAsset("Assets/Game/Belt.mat", 0, hold);
    m_Loader.Update();
    EXPECT_EQ(decodes, 2) << "a decoded asset may be changed by its user: each load decodes afresh";
    ASSERT_EQ(held.size(), 2u);
    EXPECT_NE(held[0], held[1]);
    EXPECT_FALSE(m_Loader.HasLoadedAsset("Assets/Game/Belt.mat"));

    m_Loader.LoadAsset("Assets/Game/Plain.txt", 0, hold);
    m_Loader.Update();
    ASSERT_TRUE(m_Loader.HasLoadedAsset("Assets/Game/Plain.txt"));
    m_Loader.RegisterDecoder(".txt", [](const std::filesystem::path& file, std::string&) -> std::shared_ptr<Asset> {
        return std::make_shared<FontAsset>(file.filename().string());
    });
    EXPECT_FALSE(m_Loader.HasLoadedAsset("Assets/Game/Plain.txt")) << "a new decoder changes what the file becomes";
    m_Loader.LoadAsset("Assets/Game/Plain.txt", 0, hold);
    m_Loader.Update();
    // The old text asset is still held, yet the load goes through the new decoder.
    EXPECT_NE(dynamic_cast<FontAsset*>(held.back().get()), nullptr);

    // An empty decoder takes the registration away, so the extension yields text again and can be
    // shared again.
    m_Loader.RegisterDecoder(".txt", ResourceLoader::Decoder{});
    m_Loader.LoadAsset("Assets/Game/Plain.txt", 0, hold);
    m_Loader.Update();
    ASSERT_TRUE(m_Loader.HasLoadedAsset("Assets/Game/Plain.txt"));
    m_Loader.MapAsset("Assets/Game/Plain.txt", m_Folder.Root() / "Other.txt");
    EXPECT_FALSE(m_Loader.HasLoadedAsset("Assets/Game/Plain.txt")) << "a mapping chooses another file";
    m_Loader.LoadAsset("Assets/Game/Plain.txt", 0, hold);
    m_Loader.Update();
    EXPECT_EQ(m_Outcomes.back().Text, "other");
    // Forgets every name even though the test's list still holds the assets.
    m_Loader.UnloadAllAssets();
    EXPECT_FALSE(m_Loader.HasLoadedAsset("Assets/Game/Plain.txt"));
}

TEST_F(ResourceLoaderTest, SharedLoadsShareADecodedAssetWhileHeldAndOnlyWithOtherSharedLoads) {
    const std::string name = "Assets/Game/Glow.mat";
    m_Folder.Write("Glow.mat", "m");
    int decodes = 0;
    m_Loader.RegisterDecoder(".mat", [&decodes](const std::filesystem::path& file, std::string&) -> std::shared_ptr<Asset> {
        ++decodes;
        return std::make_shared<FontAsset>(file.filename().string());
    });
    std::vector<std::shared_ptr<Asset>> held;
    LoadAssetCallbacks hold;
    hold.Success = [&held](const std::string&, const std::shared_ptr<Asset>& asset, float, void*) { held.push_back(asset); };
    // No load in this test may fail. Without this a failed one would show up only as a missing
    // entry in held.
    hold.Failure = [](const std::string& n, LoadResourceStatus, const std::string& error, void*) {
        ADD_FAILURE() << n << ": " << error;
    };

    m_Loader.LoadSharedAsset(name, 0, hold);
    EXPECT_TRUE(held.empty()) << "a shared load completes in a later update too";
    m_Loader.Update();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_TRUE(m_Loader.HasSharedDecodedAsset(name));
    // Decoded assets made by shared loads are tracked apart from the texts that plain loads share,
    // so each has its own query.
    EXPECT_FALSE(m_Loader.HasLoadedAsset(name)) << "plain loads do not share it";

    // A second shared load gets the same asset without decoding; a plain load decodes its own.
    m_Loader.LoadSharedAsset(name, 0, hold);
    m_Loader.LoadAsset(name, 0, hold);
    m_Loader.Update();
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[1], held[0]);
    EXPECT_NE(held[2], held[0]);
    // One decode for the first shared load, none for the second, one for the plain load.
    EXPECT_EQ(decodes, 2);

    // Once no holder keeps it, the next shared load decodes the file again.
    held.clear();
    EXPECT_FALSE(m_Loader.HasSharedDecodedAsset(name));
    m_Loader.LoadSharedAsset(name, 0, hold);
    m_Loader.Update();
    EXPECT_EQ(decodes, 3);
    ASSERT_EQ(held.size(), 1u);

    // Forgetting it (by name, all names, or a new decoder) ends the sharing though a holder keeps it.
    const std::vector<std::function<void()>> forgets = {
        [&] { EXPECT_TRUE(m_Loader.UnloadAsset(name)); },
        [&] { m_Loader.UnloadAllAssets(); },
        [&] {
            m_Loader.RegisterDecoder(".mat", [&decodes](const std::filesystem::path& file, std::string&) -> std::shared_ptr<Asset> {
                ++decodes;
                return std::make_shared<FontAsset>(file.filename().string());
            });
        },
    };
    for (std::size_t i = 0; i < forgets.size(); ++i) {
        SCOPED_TRACE("forget " + std::to_string(i));
        m_Loader.LoadSharedAsset(name, 0, hold);
        m_Loader.Update();
        ASSERT_TRUE(m_Loader.HasSharedDecodedAsset(name));
        // Taken after the load above, which may or may not have decoded: from the second turn on
        // it shares the asset that the turn before left behind. Only the load after forgetting is
        // measured.
        const int before = decodes;
        forgets[i]();
        EXPECT_FALSE(m_Loader.HasSharedDecodedAsset(name));
        m_Loader.LoadSharedAsset(name, 0, hold);
        m_Loader.Update();
        EXPECT_EQ(decodes, before + 1);
        // The entry before the last is the asset from before the forgetting. It is still held, so
        // its address cannot have been reused, and a different pointer really means a new asset.
        EXPECT_NE(held.back(), held[held.size() - 2]);
    }
}

// Loads are matched by the address given as user data. The first half stops them while they wait,
// the second from a callback while the update that contains them is running.
TEST_F(ResourceLoaderTest, StoppingTheLoadsOfOneUserDataDropsThemEvenFromTheRunningBatch) {
    m_Folder.Write("A.txt", "a");
    int mine = 0;
    int other = 0;
    LoadAssetCallbacks stopper = Recording();
    auto record = stopper.Success;
    stopper.Success = [&, record](const std::string& n, const std::shared_ptr<Asset>& asset, float d, void* ud) {
        record(n, asset, d, ud);
        m_Loader.StopLoading(&mine); // from inside the batch: the later loads of &mine never complete
    };
    m_Loader.LoadAsset("Assets/Game/A.txt", 0, Recording(), &mine);
    m_Loader.LoadAsset("Assets/Game/A.txt", 0, Recording(), &other);
    m_Loader.StopLoading(&mine);
    // The load of &other remains, although it asks for the same asset: the user data decides, not
    // the name.
    EXPECT_EQ(m_Loader.PendingCount(), 1u);
    m_Loader.Update();
    ASSERT_EQ(m_Outcomes.size(), 1u);
    EXPECT_EQ(m_Outcomes[0].UserData, &other);

    // Priority 5 makes this load run first, so the stop comes before either load of &mine. Those
    // two stand on both sides of a load of &other, which must still complete: three outcomes in
    // all, counting the one from the first half.
    m_Loader.LoadAsset("Assets/Game/A.txt", 5, stopper, &other);
    m_Loader.LoadAsset("Assets/Game/A.txt", 0, Recording(), &mine);
    m_Loader.LoadAsset("Assets/Game/A.txt", 0, Recording(), &other);
    m_Loader.LoadAsset("Assets/Game/A.txt", 0, Recording(), &mine);
    m_Loader.Update();
    ASSERT_EQ(m_Outcomes.size(), 3u);
    EXPECT_EQ(m_Outcomes[1].UserData, &other);
    EXPECT_EQ(m_Outcomes[2].UserData, &other);
    EXPECT_EQ(m_Loader.PendingCount(), 0u);
}

} // namespace
} // namespace Vedevuz
