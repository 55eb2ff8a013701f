// Sounds on the mixer with SDL's dummy audio driver: the Mix_* calls really run.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "ConfigTestSupport.h"
#include "PackWriter.h"
#include "config/GameAssets.h"
#include "platform/ST_A.h"
#include "app/ST_GAME.h"
#include "platform/ST_SS.h"
#include "platform/iFile.h"

namespace {

// A 16-bit stereo WAV of a quiet tone, seconds long.
std::string MakeWav(double seconds) {
    const int rate = 22050, channels = 2, bytesPerSample = 2;
    // For 2.0 s this gives 44100 frames and 44100 × 2 × 2 = 176400 data bytes. Each frame writes
    // the same sample to both channels.
    int frames = static_cast<int>(rate * seconds);
    uint32_t dataSize = static_cast<uint32_t>(frames * channels * bytesPerSample);
    std::string w;
    auto u32 = [&](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
    w += "RIFF";
    u32(36 + dataSize);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * bytesPerSample);
    u16(channels * bytesPerSample);
    u16(16);
    w += "data";
    u32(dataSize);
    for (int i = 0; i < frames; ++i) {
        // The amplitude is 800 out of a 16-bit range, so the tone is quiet.
        int16_t s = static_cast<int16_t>(800 * std::sin(i * 0.05));
        u16(static_cast<uint16_t>(s));
        u16(static_cast<uint16_t>(s));
    }
    return w;
}

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test that uses this fixture needs the mixer open on SDL's dummy driver.
        ASSERT_TRUE(system.IsEnabled()) << "the dummy audio driver should open";
        wav = MakeWav(2.0);
    }
    void TearDown() override { Mix_HaltChannel(-1); }

    std::unique_ptr<ZEM::ST_A> Load() {
        // The caller owns each sound it loads, and the unique_ptr frees it at the end of the test.
        return std::unique_ptr<ZEM::ST_A>(system.GetSound(&wav[0], static_cast<unsigned>(wav.size())));
    }

    ZEM::ST_SS system;
    std::string wav;
};

} // namespace

TEST(SilentSound, EveryOperationIsHarmless) {
    configtest::ScratchGameDir dir;
    ZEM::ST_SS system;
    // A missing file still gives a sound from ST_SS, a silent one and not nullptr. ST_GAME behaves
    // differently further down.
    std::unique_ptr<ZEM::ST_A> missing(system.GetSound("no_such.ogg"));
    ASSERT_NE(missing, nullptr);
    const GAME::GameAssets assets;
    for (ZEM::ST_A* s : {missing.get(), ZEM::ST_A::Silent(), assets.eBack1.get(), assets.eToolOff.get()}) {
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->IsLoaded());
        EXPECT_EQ(s->Render(0), 0);
        EXPECT_EQ(s->Stop(), 0);
        EXPECT_EQ(s->Pause(), 0);
        EXPECT_EQ(s->Resume(), 0);
        EXPECT_EQ(s->setRepeat(true), 0);
        EXPECT_EQ(s->setMultistriam(true), 0);
        EXPECT_EQ(s->setVolume(0.5f), 0);
        // Nothing changed: a later real sound in the same slot starts clean.
        EXPECT_FALSE(s->IsMultistream());
        EXPECT_EQ(s->GetLoops(), 0);
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Sound, OneStreamStartsAVoicePerPlayAndStopsOnlyTheLast) {
    auto s = Load();
    ASSERT_TRUE(s->IsLoaded());
    s->setRepeat(true);
    EXPECT_EQ(s->Render(0), 0);
    int first = s->GetChannel();
    EXPECT_EQ(s->Render(0), 0);
    int second = s->GetChannel();
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    // With a single stream, each Render takes a new free channel and remembers only the latest
    // one. So Stop halts the second channel and the first keeps playing.
    EXPECT_EQ(Mix_Playing(-1), 2);
    s->Stop();
    EXPECT_EQ(Mix_Playing(second), 0);
    EXPECT_EQ(Mix_Playing(first), 1);
    // Pause and resume follow the remembered channel too.
    s->Render(0);
    int third = s->GetChannel();
    s->Pause();
    EXPECT_EQ(Mix_Paused(third), 1);
    EXPECT_EQ(Mix_Paused(first), 0);
    s->Resume();
    EXPECT_EQ(Mix_Paused(third), 0);
}

TEST_F(Sound, AChannelTakenOverByAnotherSoundIsLeftAlone) {
    auto click = Load();
    auto music = Load();
    click->Render(0);
    int channel = click->GetChannel();
    ASSERT_GE(channel, 0);
    Mix_HaltChannel(channel); // the click is over
    music->setRepeat(true);
    music->Render(0);
    // The mixer gives the lowest free channel again, so music now plays on the channel click still
    // remembers, and click's calls must leave it alone.
    ASSERT_EQ(music->GetChannel(), channel); // the first free channel again
    click->Pause();
    EXPECT_EQ(Mix_Paused(channel), 0);
    click->Stop();
    EXPECT_EQ(Mix_Playing(channel), 1);
    music->Pause();
    EXPECT_EQ(Mix_Paused(channel), 1);
    music->Stop();
    EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(Sound, ASoundNeverPlayedActsOnEveryChannel) {
    auto music = Load();
    auto other = Load();
    music->setRepeat(true);
    music->Render(0);
    ASSERT_EQ(Mix_Playing(-1), 1);
    // A channel of -1 means this sound has never played. Its Pause, Resume and Stop then act on
    // all channels, which is how SDL_mixer treats -1.
    EXPECT_EQ(other->GetChannel(), -1);
    other->Pause();
    EXPECT_EQ(Mix_Paused(music->GetChannel()), 1);
    other->Resume();
    EXPECT_EQ(Mix_Paused(music->GetChannel()), 0);
    other->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Sound, SeveralStreamsOverlapAndThenRefuseOneStreamPlay) {
    auto s = Load();
    s->setMultistriam(true);
    // In multistream mode each Render adds another voice. No single channel is remembered, but the
    // sound still counts as started.
    EXPECT_EQ(s->Render(0), 0);
    EXPECT_EQ(s->Render(0), 0);
    EXPECT_EQ(s->Render(0), 0);
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_EQ(s->GetChannel(), -1);
    EXPECT_TRUE(s->IsStarted());
    Mix_HaltChannel(-1);
    s->setMultistriam(false);
    // Once the sound is back in single-stream mode, this Render returns 1 and starts nothing.
    EXPECT_EQ(s->Render(0), 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Sound, RepeatTakesEffectAtTheNextPlay) {
    auto s = Load();
    // Setting repeat only changes the loop count kept for the next play. No channel is playing at
    // this point.
    s->setRepeat(true);
    EXPECT_EQ(s->GetLoops(), -1);
    s->setRepeat(false);
    EXPECT_EQ(s->GetLoops(), 0);
}

TEST_F(Sound, VolumeIsAFractionOfTheMixersFullVolume) {
    auto s = Load();
    struct Case {
        float v;
        int want;
    } cases[] = {{1.0f, 128}, {0.5f, 64}, {0.999f, 127}, {0.0f, 0}, {3.0f, 128}, {0.25f, 32}, {-1.0f, 32}};
    for (const Case& c : cases) {
        EXPECT_EQ(s->setVolume(c.v), 0);
        EXPECT_EQ(s->GetVolume(), c.want) << c.v;
    }
}

TEST_F(Sound, SoundsFromFilesAndFromBuffersThatAreNotKept) {
    configtest::ScratchGameDir dir;
    testsupport::WriteFile(dir / "tone.wav", wav);
    std::unique_ptr<ZEM::ST_A> fromFile(system.GetSound("tone.wav"));
    EXPECT_TRUE(fromFile->IsLoaded());
    std::string copy = wav;
    std::unique_ptr<ZEM::ST_A> fromBuffer(system.GetSound(&copy[0], static_cast<unsigned>(copy.size())));
    // The buffer is wiped and freed before the sound is played, so the sound plays only if the
    // loader kept its own data.
    std::memset(&copy[0], 0, copy.size());
    copy.clear();
    copy.shrink_to_fit();
    ASSERT_TRUE(fromBuffer->IsLoaded());
    EXPECT_EQ(fromBuffer->Render(0), 0);
    EXPECT_EQ(Mix_Playing(fromBuffer->GetChannel()), 1);
    // Bytes that are no sound give a silent sound.
    char junk[] = "definitely not audio";
    // Bytes that are not audio still give a sound object, just one that is not loaded.
    std::unique_ptr<ZEM::ST_A> bad(system.GetSound(junk, sizeof junk));
    EXPECT_FALSE(bad->IsLoaded());
}

TEST_F(Sound, TheGameLoadsSoundsFromTheSelectedPackOrFromDisk) {
    configtest::ScratchGameDir dir;
    mkdir((dir / "DATA").c_str(), 0755);
    ASSERT_EQ(tools::WritePack(dir / "DATA/music", "bells.mid", {{"DATA/music/game_01.ogg", wav}}), "");
    testsupport::WriteFile(dir / "loose.wav", wav);
    ZEM::ST_GAME game;

    // With no pack selected, the name is read as a file from disk.
    std::unique_ptr<ZEM::ST_A> loose(game.GetSound("loose.wav"));
    ASSERT_NE(loose, nullptr);
    EXPECT_TRUE(loose->IsLoaded());

    // Selecting a pack and its password makes GetSound read the name from inside the pack.
    ZEM::ifile.currentPack = "DATA/music";
    ZEM::ifile.currentPassword = "bells.mid";
    std::unique_ptr<ZEM::ST_A> packed(game.GetSound("DATA/music/game_01.ogg"));
    ASSERT_NE(packed, nullptr);
    EXPECT_TRUE(packed->IsLoaded());

    testing::internal::CaptureStdout();
    // A missing entry, a wrong password and a pack that does not exist each give nullptr instead
    // of a silent sound. The log must say which of the three went wrong.
    std::unique_ptr<ZEM::ST_A> missing(game.GetSound("DATA/music/none.ogg"));
    ZEM::ifile.currentPassword = "wrong";
    std::unique_ptr<ZEM::ST_A> locked(game.GetSound("DATA/music/game_01.ogg"));
    ZEM::ifile.currentPack = "DATA/nothing";
    std::unique_ptr<ZEM::ST_A> nopack(game.GetSound("DATA/music/game_01.ogg"));
    std::fflush(stdout);
    std::string log = testing::internal::GetCapturedStdout();
    // The pack selection lives in the global ifile, so it is reset here or later tests would still
    // read from the pack.
    ZEM::ifile.currentPack = nullptr;
    ZEM::ifile.currentPassword = nullptr;
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(locked, nullptr);
    EXPECT_EQ(nopack, nullptr);
    // Each failure names the sound and says why.
    EXPECT_NE(log.find("Sound DATA/music/none.ogg not loaded: not in the pack DATA/music\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Sound DATA/music/game_01.ogg not loaded: not readable from the pack DATA/music\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Sound DATA/music/game_01.ogg not loaded: its pack DATA/nothing does not open\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("bells.mid"), std::string::npos) << "a password in the log";
}

TEST(NoAudioDevice, TheGameRunsSilentlyAndSaysSoOnce) {
    // The test only means something if audio has not been opened yet, since the driver is chosen
    // when audio first opens.
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio still open from another test";
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    testing::internal::CaptureStdout();
    {
        ZEM::ST_SS first;
        // Two systems fail to open, but the check at the end expects the message only once.
        ZEM::ST_SS second;
        EXPECT_FALSE(first.IsEnabled());
        char data[4] = {};
        // A system without audio gives nullptr from both forms of GetSound.
        EXPECT_EQ(first.GetSound("anything.ogg"), nullptr);
        EXPECT_EQ(first.GetSound(data, sizeof data), nullptr);
    }
    // A sound made while no audio is open stays silent instead of ending the game.
    ZEM::ST_A orphan("anything.ogg");
    EXPECT_FALSE(orphan.IsLoaded());
    EXPECT_EQ(orphan.Render(0), 0);
    std::fflush(stdout);
    std::string log = testing::internal::GetCapturedStdout();
    size_t at = log.find("No audio device");
    ASSERT_NE(at, std::string::npos) << log;
    // The second search starts just past the first match, so any repeat of the message would be
    // found.
    EXPECT_EQ(log.find("No audio device", at + 1), std::string::npos) << log;
}
