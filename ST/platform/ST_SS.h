#pragma once
// The sound system: opens the audio device and makes sounds (SDL2_mixer).

namespace ZEM {

class ST_A;

class ST_SS {
public:
    ST_SS();
    ~ST_SS();
    ST_SS(const ST_SS&) = delete;
    ST_SS& operator=(const ST_SS&) = delete;

    // A new sound from a file, or null when there is no audio device.
    ST_A* GetSound(const char* path);
    // A new sound decoded from size bytes at data (the bytes are not kept), or
    // null when there is no audio device.
    ST_A* GetSound(char* data, unsigned int size);
    bool IsEnabled() const { return enabled; }

private:
    int frequency = 22050;
    unsigned short format = 0x8010; // signed 16-bit little-endian
    int channels = 2;
    int chunkSize = 2048;
    bool enabled = true;
};

} // namespace ZEM
