// Tests of the sound manager (groups, loading, playing, stopping, volumes through the backend)
// and of the settings store's booleans.
#include "framework/setting/SettingManager.h"
#include "framework/sound/SoundManager.h"

#include "FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace Vedevuz {
namespace {

// Records every backend call.
struct BackendLog {
    // One entry per Play call, appended in call order, so tests can index Plays by start order.
    // Volume is the effective volume the manager computed, not the sound's own volume from its
    // params.
    struct Played {
        int Serial;
        std::string AssetName;
        float Volume;
        bool Loop;
    };
    std::vector<Played> Plays;
    // Serials in the order the stops arrived. Tests compare the whole vector or its size, so an
    // extra or repeated stop fails them too.
    std::vector<int> Stops;
    // Filled by SetVolume alone; the volume a sound starts with goes into its Played entry
    // instead.
    std::vector<std::pair<int, float>> Volumes;
};

// Leaves ReportsEnds at the interface's answer, which the last test expects to be true. The log is
// held by reference, so it must outlive the backend and the manager that owns it.
class RecordingBackend final : public ISoundBackend {
public:
    explicit RecordingBackend(BackendLog& log) : m_Log(log) {}
    void Play(int serialId, const std::string& assetName, const std::shared_ptr<Asset>& asset, const PlaySoundParams& params,
              float effectiveVolume) override {
        // A null asset fails the test, but the call is still recorded, so later checks on counts
        // and order keep their meaning.
        EXPECT_NE(asset, nullptr);
        m_Log.Plays.push_back({serialId, assetName, effectiveVolume, params.Loop});
    }
    void Stop(int serialId) override { m_Log.Stops.push_back(serialId); }
    void SetVolume(int serialId, float effectiveVolume) override { m_Log.Volumes.emplace_back(serialId, effectiveVolume); }

private:
    BackendLog& m_Log;
};

// The same, for a backend that cannot tell when a sound ends (as the silent one).
class EndlessBackend final : public ISoundBackend {
public:
    // The log is passed on to the inner recorder, which keeps the reference, so it has to outlive
    // this object as well.
    explicit EndlessBackend(BackendLog& log) : m_Inner(log) {}
    void Play(int serialId, const std::string& assetName, const std::shared_ptr<Asset>& asset, const PlaySoundParams& params,
              float effectiveVolume) override {
        m_Inner.Play(serialId, assetName, asset, params, effectiveVolume);
    }
    void Stop(int serialId) override { m_Inner.Stop(serialId); }
    void SetVolume(int serialId, float effectiveVolume) override { m_Inner.SetVolume(serialId, effectiveVolume); }
    // The one difference from the recorder. With this answer the manager limits how many
    // non-looping sounds count as playing, because nobody will call OnSoundFinished for them.
    bool ReportsEnds() const override { return false; }

private:
    RecordingBackend m_Inner;
};

// Runs a real loader over files in a temporary folder and replaces just the backend. GoogleTest
// builds a new fixture for each test, so groups, kept assets and recorded calls do not carry over
// from one test to another.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        // Written relative to the folder's root, while the tests ask for
        // "Assets/Game/Sounds/Tap.mp3": the loader finds what follows "Assets/Game/" under the
        // root.
        m_Folder.Write("Sounds/Tap.mp3", "tap");
        m_Folder.Write("Musics/Theme.mp3", "theme");
        m_Sound.AddSoundGroup("Music");
        m_Sound.AddSoundGroup("Sound");
    }
    // Only requests the sound; the caller must run m_Loader.Update() before it reaches the
    // backend. A refusal fails the test and yields 0, which is no valid serial, as serials are
    // greater than zero. ASSERT_TRUE cannot be used here because it returns without a value.
    int Play(const std::string& asset, const std::string& group, float volumeInGroup = 1.0f, bool mute = false) {
        PlaySoundParams params;
        params.VolumeInSoundGroup = volumeInGroup;
        params.MuteInSoundGroup = mute;
        auto id = m_Sound.PlaySound(asset, group, 30, params);
        EXPECT_TRUE(id.has_value());
        return id.value_or(0);
    }

    // The order of these four members matters. The loader needs the folder's root, and the manager
    // needs the loader and the log. Destruction runs in reverse, so the manager goes first, while
    // everything it refers to still exists.
    TestSupport::TempAssetFolder m_Folder;
    ResourceLoader m_Loader{m_Folder.Root()};
    BackendLog m_Backend;
    SoundManager m_Sound{m_Loader, std::make_unique<RecordingBackend>(m_Backend)};
};

TEST_F(SoundManagerTest, GroupsStartAudibleAndUnknownGroupsReadMutedAtZero) {
    EXPECT_FALSE(m_Sound.IsGroupMuted("Sound"));
    EXPECT_EQ(m_Sound.GetGroupVolume("Sound"), 1.0f);
    // An unknown group reads the same as a silenced one; HasSoundGroup is what tells them apart.
    EXPECT_TRUE(m_Sound.IsGroupMuted("Voice"));
    EXPECT_EQ(m_Sound.GetGroupVolume("Voice"), 0.0f);
    EXPECT_TRUE(m_Sound.IsGroupMuted(""));

    // Both values are moved away from their defaults first, so that a second AddSoundGroup
    // resetting them to 1.0 and unmuted would show.
    m_Sound.SetGroupVolume("Music", 0.3f);
    m_Sound.SetGroupMuted("Music", true);
    m_Sound.AddSoundGroup("Music");
    EXPECT_EQ(m_Sound.GetGroupVolume("Music"), 0.3f) << "adding an existing group keeps its state";
    EXPECT_TRUE(m_Sound.IsGroupMuted("Music"));

    // Volumes are clamped to the range 0 to 1: 1.5 becomes 1 and -1 becomes 0.
    m_Sound.SetGroupVolume("Sound", 1.5f);
    EXPECT_EQ(m_Sound.GetGroupVolume("Sound"), 1.0f);
    m_Sound.SetGroupVolume("Sound", -1.0f);
    EXPECT_EQ(m_Sound.GetGroupVolume("Sound"), 0.0f);

    // Created just before the failing call, so the single warning counted below belongs to
    // SetGroupMuted. The two queries after it add none.
    TestSupport::LogCollector log;
    m_Sound.SetGroupMuted("Voice", false);
    EXPECT_FALSE(m_Sound.HasSoundGroup("Voice")) << "setting an unknown group does not create it";
    EXPECT_TRUE(m_Sound.IsGroupMuted("Voice"));
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1u);
}

TEST_F(SoundManagerTest, ASoundPlaysAfterItsLoadWithGroupTimesSoundVolume) {
    m_Sound.SetGroupVolume("Sound", 0.5f);
    const int id = Play("Assets/Game/Sounds/Tap.mp3", "Sound", 0.6f);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(m_Sound.IsLoadingSound(id));
    EXPECT_FALSE(m_Sound.IsPlaying(id));
    EXPECT_TRUE(m_Backend.Plays.empty()) << "nothing plays inside PlaySound";

    // One update both completes the load and starts the sound; no further call is needed.
    m_Loader.Update();
    ASSERT_EQ(m_Backend.Plays.size(), 1u);
    EXPECT_EQ(m_Backend.Plays[0].Serial, id);
    EXPECT_EQ(m_Backend.Plays[0].AssetName, "Assets/Game/Sounds/Tap.mp3");
    // Group volume 0.5 times sound volume 0.6 gives 0.3. The product is rounded, hence the
    // tolerant float comparison.
    EXPECT_FLOAT_EQ(m_Backend.Plays[0].Volume, 0.3f);
    EXPECT_FALSE(m_Sound.IsLoadingSound(id));
    EXPECT_TRUE(m_Sound.IsPlaying(id));

    // A serial identifies one playing of a sound, not the asset, so the same asset gets a new one.
    const int second = Play("Assets/Game/Sounds/Tap.mp3", "Sound");
    EXPECT_NE(second, id);
    EXPECT_GT(second, 0);
}

// Either mute, the group's or the sound's own, brings the effective volume to zero. The sound is
// still handed to the backend, so a muted group's sound is already running when the group is
// unmuted.
TEST_F(SoundManagerTest, MutedGroupsAndMutedSoundsPlayAtZero) {
    m_Sound.SetGroupMuted("Music", true);
    const int music = Play("Assets/Game/Musics/Theme.mp3", "Music", 1.0f);
    const int muted = Play("Assets/Game/Sounds/Tap.mp3", "Sound", 1.0f, true);
    m_Loader.Update();
    ASSERT_EQ(m_Backend.Plays.size(), 2u);
    EXPECT_EQ(m_Backend.Plays[0].Serial, music);
    EXPECT_EQ(m_Backend.Plays[0].Volume, 0.0f);
    EXPECT_EQ(m_Backend.Plays[1].Serial, muted);
    EXPECT_EQ(m_Backend.Plays[1].Volume, 0.0f);
}

TEST_F(SoundManagerTest, GroupChangesUpdateOnlyThatGroupsPlayingSounds) {
    const int music = Play("Assets/Game/Musics/Theme.mp3", "Music", 0.5f);
    const int tap = Play("Assets/Game/Sounds/Tap.mp3", "Sound", 1.0f);
    m_Loader.Update();
    // Requested after the update, so it stays in the loading state during the three group changes
    // below and must not show up in Volumes.
    const int loading = Play("Assets/Game/Musics/Theme.mp3", "Music", 1.0f);

    m_Sound.SetGroupVolume("Music", 0.4f);
    // 0.5 times 0.4 is 0.2, and halving a float is exact, so plain equality works. Comparing the
    // whole vector also proves that neither the sound in the other group nor the loading one was
    // touched.
    EXPECT_EQ(m_Backend.Volumes, (std::vector<std::pair<int, float>>{{music, 0.2f}}));
    m_Backend.Volumes.clear();

    m_Sound.SetGroupMuted("Music", true);
    EXPECT_EQ(m_Backend.Volumes, (std::vector<std::pair<int, float>>{{music, 0.0f}}));
    m_Backend.Volumes.clear();

    m_Sound.SetGroupMuted("Music", false);
    // Muting leaves the group's stored volume alone: unmuting brings back 0.2 without setting 0.4
    // again.
    EXPECT_EQ(m_Backend.Volumes, (std::vector<std::pair<int, float>>{{music, 0.2f}}));
    EXPECT_EQ(m_Sound.EffectiveVolumeOf(tap), 1.0f);

    // A sound that finishes loading after the change plays at the new volume.
    m_Loader.Update();
    ASSERT_EQ(m_Backend.Plays.size(), 3u);
    EXPECT_EQ(m_Backend.Plays[2].Serial, loading);
    EXPECT_FLOAT_EQ(m_Backend.Plays[2].Volume, 0.4f);
}

TEST_F(SoundManagerTest, AStoppedLoadingSoundNeverStarts) {
    const int stopped = Play("Assets/Game/Sounds/Tap.mp3", "Sound");
    // Both requests name the same asset, so stopping the first must not cancel the load for the
    // second.
    const int kept = Play("Assets/Game/Sounds/Tap.mp3", "Sound");
    EXPECT_TRUE(m_Sound.StopSound(stopped));
    EXPECT_FALSE(m_Sound.IsLoadingSound(stopped));
    // The first stop already forgot the serial, so a second one finds nothing and returns false.
    EXPECT_FALSE(m_Sound.StopSound(stopped));
    m_Loader.Update();
    m_Loader.Update();

    ASSERT_EQ(m_Backend.Plays.size(), 1u);
    EXPECT_EQ(m_Backend.Plays[0].Serial, kept);
    EXPECT_FALSE(m_Sound.IsPlaying(stopped));
    EXPECT_TRUE(m_Backend.Stops.empty()) << "a sound that never played is not stopped in the backend";

    Play("Assets/Game/Sounds/Tap.mp3", "Sound");
    Play("Assets/Game/Musics/Theme.mp3", "Music");
    m_Sound.StopAllLoadingSounds();
    // The count drops at once, without waiting for the loader; the update that follows checks that
    // the abandoned loads start nothing.
    EXPECT_EQ(m_Sound.LoadingCount(), 0u);
    m_Loader.Update();
    EXPECT_EQ(m_Backend.Plays.size(), 1u);
}

TEST_F(SoundManagerTest, StoppingPlayingSoundsReachesTheBackend) {
    const int a = Play("Assets/Game/Sounds/Tap.mp3", "Sound");
    const int b = Play("Assets/Game/Musics/Theme.mp3", "Music");
    const int c = Play("Assets/Game/Sounds/Tap.mp3", "Sound");
    m_Loader.Update();
    EXPECT_EQ(m_Sound.PlayingCount(), 3u);

    EXPECT_TRUE(m_Sound.StopSound(b));
    EXPECT_EQ(m_Backend.Stops, std::vector<int>{b});
    EXPECT_FALSE(m_Sound.IsPlaying(b));

    m_Sound.StopAllLoadedSounds();
    // The log still holds the earlier stop of b. The remaining two follow in the order they
    // started, and b is not stopped again.
    EXPECT_EQ(m_Backend.Stops, (std::vector<int>{b, a, c}));
    EXPECT_EQ(m_Sound.PlayingCount(), 0u);

    const int d = Play("Assets/Game/Sounds/Tap.mp3", "Sound");
    m_Loader.Update();
    // A sound that ended by itself is just forgotten. The backend gets no Stop for it, so the
    // count stays at the three from before.
    m_Sound.OnSoundFinished(d);
    EXPECT_FALSE(m_Sound.IsPlaying(d));
    EXPECT_EQ(m_Backend.Stops.size(), 3u);
}

TEST_F(SoundManagerTest, ASoundPlayedAgainReadsNoFile) {
    Play("Assets/Game/Sounds/Tap.mp3", "Sound");
    m_Loader.Update();
    ASSERT_EQ(m_Backend.Plays.size(), 1u);
    EXPECT_TRUE(m_Loader.HasLoadedAsset("Assets/Game/Sounds/Tap.mp3")) << "the manager keeps what it played";

    // With the file gone, only the kept asset can make the second play.
    std::filesystem::remove(m_Folder.Root() / "Sounds/Tap.mp3");
    TestSupport::LogCollector log;
    const int again = Play("Assets/Game/Sounds/Tap.mp3", "Sound");
    EXPECT_TRUE(m_Sound.IsLoadingSound(again)) << "a kept sound still starts in a later update";
    m_Loader.Update();
    ASSERT_EQ(m_Backend.Plays.size(), 2u);
    EXPECT_EQ(m_Backend.Plays[1].Serial, again);
    EXPECT_EQ(m_Backend.Plays[1].AssetName, "Assets/Game/Sounds/Tap.mp3");
    // No warning shows that the missing file was not even tried; a failed read would have logged
    // one.
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 0u);

    // Another sound is read from its own file as before.
    std::filesystem::remove(m_Folder.Root() / "Musics/Theme.mp3");
    // The request itself succeeds and returns a serial even though the file is gone; the failure
    // appears during the update.
    Play("Assets/Game/Musics/Theme.mp3", "Music");
    m_Loader.Update();
    EXPECT_EQ(m_Backend.Plays.size(), 2u);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1u) << "a sound never played is not kept";
}

TEST_F(SoundManagerTest, APreloadedSoundPlaysNothingAndItsFirstPlayReadsNoFile) {
    const std::string tap = "Assets/Game/Sounds/Tap.mp3";
    m_Sound.PreloadSound(tap, 0);
    EXPECT_FALSE(m_Sound.HasKeptAsset(tap)) << "a preload completes in a later update, as every load";
    m_Loader.Update();
    EXPECT_TRUE(m_Sound.HasKeptAsset(tap));
    EXPECT_TRUE(m_Backend.Plays.empty()) << "a preload plays nothing";
    // A preload leaves no sound behind in either state, just the kept asset.
    EXPECT_EQ(m_Sound.PlayingCount(), 0u);
    EXPECT_EQ(m_Sound.LoadingCount(), 0u);

    // With the file gone, only the preloaded asset can make the first play.
    std::filesystem::remove(m_Folder.Root() / "Sounds/Tap.mp3");
    TestSupport::LogCollector log;
    const int id = Play(tap, "Sound", 0.5f);
    m_Loader.Update();
    ASSERT_EQ(m_Backend.Plays.size(), 1u);
    EXPECT_EQ(m_Backend.Plays[0].Serial, id);
    EXPECT_EQ(m_Backend.Plays[0].AssetName, tap);
    EXPECT_FLOAT_EQ(m_Backend.Plays[0].Volume, 0.5f);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 0u);
}

TEST_F(SoundManagerTest, AFailedPreloadIsLoggedNamingTheAssetAndTheSoundStillPlaysLater) {
    const std::string late = "Assets/Game/Sounds/Late.mp3";
    TestSupport::LogCollector log;
    m_Sound.PreloadSound(late, 0);
    m_Loader.Update();
    ASSERT_EQ(log.CountAt(LogLevel::Warning), 1u);
    EXPECT_NE(log.Messages[0].second.find(late), std::string::npos) << log.Messages[0].second;
    EXPECT_FALSE(m_Sound.HasKeptAsset(late));

    // The file appears after the failed preload. The play below works only if that failure was not
    // remembered and the disk is read again.
    m_Folder.Write("Sounds/Late.mp3", "late");
    const int id = Play(late, "Sound");
    m_Loader.Update();
    ASSERT_EQ(m_Backend.Plays.size(), 1u);
    EXPECT_EQ(m_Backend.Plays[0].Serial, id);
    EXPECT_TRUE(m_Sound.HasKeptAsset(late));
}

TEST_F(SoundManagerTest, AMissingAssetOrGroupNeverPlaysAndIsLogged) {
    TestSupport::LogCollector log;
    // An unknown group is refused right away: no serial and nothing queued in the loader. A
    // missing asset is found out later, in the update, after a serial was given.
    const auto noGroup = m_Sound.PlaySound("Assets/Game/Sounds/Tap.mp3", "Voice", 30, {});
    EXPECT_FALSE(noGroup.has_value());
    EXPECT_EQ(m_Loader.PendingCount(), 0u);

    const int missing = Play("Assets/Game/Sounds/Missing.mp3", "Sound");
    m_Loader.Update();
    EXPECT_TRUE(m_Backend.Plays.empty());
    EXPECT_FALSE(m_Sound.IsLoadingSound(missing));
    EXPECT_FALSE(m_Sound.IsPlaying(missing));

    // The order is fixed by when each failure is noticed: the group inside PlaySound, the asset in
    // the later update. The ASSERT also guards the indexing below.
    ASSERT_EQ(log.CountAt(LogLevel::Warning), 2u);
    EXPECT_NE(log.Messages[0].second.find("Voice"), std::string::npos) << log.Messages[0].second;
    EXPECT_NE(log.Messages[1].second.find("Assets/Game/Sounds/Missing.mp3"), std::string::npos) << log.Messages[1].second;
}

TEST(SettingManagerTest, BooleansAreStoredAsOneAndZero) {
    PreferenceStore store;
    SettingManager settings(store);
    // Asking with both defaults proves that an absent key returns the caller's default and not a
    // fixed value.
    EXPECT_TRUE(settings.GetBool("Setting.VibrateSwitch", true));
    EXPECT_FALSE(settings.GetBool("Setting.VibrateSwitch", false));

    settings.SetBool("Setting.VibrateSwitch", true);
    // The default of -1 differs from both stored forms, so a key that was not written cannot pass
    // for a stored 0.
    EXPECT_EQ(store.GetInt("Setting.VibrateSwitch", -1), 1);
    EXPECT_TRUE(settings.GetBool("Setting.VibrateSwitch", false));

    settings.SetBool("Setting.VibrateSwitch", false);
    EXPECT_EQ(store.GetInt("Setting.VibrateSwitch", -1), 0);
    // The default is the opposite of the stored value, so the result can only come from the store.
    EXPECT_FALSE(settings.GetBool("Setting.VibrateSwitch", true));

    settings.RemoveSetting("Setting.VibrateSwitch");
    EXPECT_FALSE(settings.HasSetting("Setting.VibrateSwitch"));
    EXPECT_TRUE(settings.GetBool("Setting.VibrateSwitch", true));
}

TEST(SettingManagerTest, AStoredValueThatIsNotABooleanIsLoggedNamingTheKeyAndReadsAsTheDefault) {
    struct Case {
        const char* Name;
        std::function<void(PreferenceStore&)> Store;
        const char* Shown; // the stored value as the message quotes it
    };
    // The values go straight into the store, since SetBool could not produce them. The type counts
    // as well as the value: the decimal 1.0 is rejected although it equals the integer used for
    // true.
    const Case cases[] = {
        {"another integer", [](PreferenceStore& s) { s.SetInt("Setting.MusicMuted", 5); }, "5"},
        {"a decimal", [](PreferenceStore& s) { s.SetFloat("Setting.MusicMuted", 1.0f); }, "1.0"},
        {"a text", [](PreferenceStore& s) { s.SetString("Setting.MusicMuted", "yes"); }, "\"yes\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PreferenceStore store;
        SettingManager settings(store);
        // Stored before the collector exists, so the two errors expected below come from the two
        // reads, one for each.
        c.Store(store);
        TestSupport::LogCollector log;
        EXPECT_TRUE(settings.GetBool("Setting.MusicMuted", true));
        EXPECT_FALSE(settings.GetBool("Setting.MusicMuted", false));
        ASSERT_EQ(log.CountAt(LogLevel::Error), 2u);
        const std::string& message = log.Messages[0].second;
        EXPECT_NE(message.find("'Setting.MusicMuted'"), std::string::npos) << message;
        EXPECT_NE(message.find(c.Shown), std::string::npos) << message;
    }
}

TEST_F(SoundManagerTest, ARecordOfAnEndedSoundCarriesNothingToTheNextSound) {
    // Each way a sound is over hands its record to a later sound.
    struct Case {
        const char* What;
        std::function<void(int)> End;
    };
    const Case cases[] = {
        {"finished", [this](int id) { m_Sound.OnSoundFinished(id); }},
        {"stopped while playing", [this](int id) { EXPECT_TRUE(m_Sound.StopSound(id)); }},
    };
    // The ended sound and its successor differ in every respect: a muted group, volume 0.8 and
    // looping against an open group at 0.5, volume 0.6 and no loop. A leftover would show, as 0.8
    // would give 0.4 and the muted group 0, instead of 0.3.
    m_Sound.SetGroupVolume("Music", 0.5f);
    m_Sound.SetGroupMuted("Sound", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Both cases share one fixture, so the plays of the previous round must go for the indices
        // below to hold.
        m_Backend.Plays.clear();
        PlaySoundParams looped;
        looped.Loop = true;
        looped.VolumeInSoundGroup = 0.8f;
        const auto old = m_Sound.PlaySound("Assets/Game/Sounds/Tap.mp3", "Sound", 30, looped);
        ASSERT_TRUE(old.has_value());
        m_Loader.Update();
        c.End(*old);
        EXPECT_FALSE(m_Sound.IsPlaying(*old));

        const int next = Play("Assets/Game/Musics/Theme.mp3", "Music", 0.6f);
        EXPECT_NE(next, *old);
        EXPECT_TRUE(m_Sound.IsLoadingSound(next));
        EXPECT_FALSE(m_Sound.IsLoadingSound(*old));
        // The effective volume can already be asked for while the sound is loading.
        ASSERT_TRUE(m_Sound.EffectiveVolumeOf(next).has_value());
        EXPECT_FLOAT_EQ(*m_Sound.EffectiveVolumeOf(next), 0.3f) << "the new sound's group and volume";
        m_Loader.Update();
        ASSERT_EQ(m_Backend.Plays.size(), 2u);
        EXPECT_EQ(m_Backend.Plays[1].Serial, next);
        EXPECT_EQ(m_Backend.Plays[1].AssetName, "Assets/Game/Musics/Theme.mp3");
        EXPECT_FLOAT_EQ(m_Backend.Plays[1].Volume, 0.3f);
        EXPECT_FALSE(m_Backend.Plays[1].Loop);
        // A group change reaches the new sound alone, by its own group.
        m_Backend.Volumes.clear();
        m_Sound.SetGroupVolume("Music", 1.0f);
        ASSERT_EQ(m_Backend.Volumes.size(), 1u);
        EXPECT_EQ(m_Backend.Volumes[0].first, next);
        // Puts the group back to 0.5 and stops the sound for the next round. Otherwise the
        // expected 0.3 would be wrong, and two sounds would receive the group change instead of
        // one.
        m_Sound.SetGroupVolume("Music", 0.5f);
        EXPECT_TRUE(m_Sound.StopSound(next));
    }
}

TEST_F(SoundManagerTest, WithABackendThatReportsNoEndsOnlyTheNewestSoundsCountAsPlaying) {
    BackendLog log;
    // A second manager with its own log on the fixture's loader. It is declared after the log and
    // so destroyed before it.
    SoundManager sound{m_Loader, std::make_unique<EndlessBackend>(log)};
    sound.AddSoundGroup("Sound");
    PlaySoundParams looped;
    looped.Loop = true;
    const auto loop = sound.PlaySound("Assets/Game/Sounds/Tap.mp3", "Sound", 30, looped);
    ASSERT_TRUE(loop.has_value());
    const std::size_t extra = 5;
    std::vector<int> taps;
    for (std::size_t i = 0; i < SoundManager::kUnendedRoom + extra; ++i) {
        const auto id = sound.PlaySound("Assets/Game/Sounds/Tap.mp3", "Sound", 30, {});
        ASSERT_TRUE(id.has_value());
        taps.push_back(*id);
        // Updating inside the loop starts each sound before the next is requested, so the order of
        // taps is also the order of starting.
        m_Loader.Update();
    }
    // Every sound played; the looping one and the newest non-looping ones still count.
    EXPECT_EQ(log.Plays.size(), taps.size() + 1);
    // The extra one is the loop: it is the oldest sound of all, yet it neither takes up room nor
    // gets dropped.
    EXPECT_EQ(sound.PlayingCount(), SoundManager::kUnendedRoom + 1);
    EXPECT_TRUE(sound.IsPlaying(*loop));
    for (std::size_t i = 0; i < taps.size(); ++i) {
        SCOPED_TRACE(i);
        // With five sounds beyond the room, indices 0 to 4 have been dropped and those from 5 on
        // still count.
        EXPECT_EQ(sound.IsPlaying(taps[i]), i >= extra);
    }
    EXPECT_FALSE(sound.StopSound(taps.front())) << "an old sound has ended";
    EXPECT_TRUE(sound.StopSound(taps.back()));
    // Exactly one stop reached the backend: dropping the old sounds sent none, nor did the refused
    // stop of the first. The size check comes first so that the index is valid.
    EXPECT_TRUE(log.Stops.size() == 1u && log.Stops[0] == taps.back());

    // The default backend of the manager is such a backend.
    EXPECT_FALSE(SilentSoundBackend().ReportsEnds());
    EXPECT_TRUE(RecordingBackend(log).ReportsEnds());
}

} // namespace
} // namespace Vedevuz
