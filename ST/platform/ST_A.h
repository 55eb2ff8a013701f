#pragma once
// One sound: a fully decoded sample with its own play, stop, pause, resume,
// repeat and volume settings.
struct Mix_Chunk;

namespace ZEM {

class ST_A {
public:
    // A silent sound: every operation does nothing.
    ST_A() = default;
    // Loads the whole file; a missing or undecodable file gives a silent sound.
    explicit ST_A(const char* path);
    // Decodes size bytes at data (copied, not kept).
    ST_A(char* data, unsigned int size);
    ~ST_A();
    ST_A(const ST_A&) = delete;
    ST_A& operator=(const ST_A&) = delete;

    // One shared silent sound, for globals that must never be null.
    static ST_A* Silent();

    // Plays the sound (the argument is ignored). In one-stream mode every play
    // starts a new voice and remembers its channel; once the sound has played
    // in several-stream mode, one-stream plays are refused (returns 1).
    int Render(int);
    // Stop, pause and resume act on the channel of the last one-stream play
    // (not once another sound has taken it over), or on every channel when
    // there was none.
    int Stop();
    int Pause();
    int Resume();
    int setRepeat(bool on);
    int setMultistriam(bool on);
    // 1.0 is the mixer's full volume 128.
    int setVolume(float v);

    bool IsLoaded() const { return chunk != nullptr; }
    int GetChannel() const { return channel; }
    bool IsMultistream() const { return multistream; }
    bool IsStarted() const { return started; }
    int GetLoops() const { return loops; }
    // The mixer volume of the sample, 0..128 (0 for a silent sound).
    int GetVolume() const;

private:
    void CheckAudio();
    // The remembered channel (if any) still plays this sound's sample.
    bool OwnsChannel() const;

    Mix_Chunk* chunk = nullptr;
    bool multistream = false;
    bool started = false;
    int loops = 0;
    int channel = -1;
};

} // namespace ZEM
