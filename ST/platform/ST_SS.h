#pragma once
// Sound system and sounds (SDL2_mixer).

namespace ZEM {

class ST_A;

class ST_SS {
public:
    ST_SS();
    ~ST_SS();
    ST_A* GetSound(const char* path);
    ST_A* GetSound(char* data, unsigned int size);
    bool IsEnabled() const { return enabled; }

private:
    int frequency = 22050;
    unsigned short format = 0x8010;
    int channels = 2;
    int chunkSize = 2048;
    bool enabled = false;
};

} // namespace ZEM
