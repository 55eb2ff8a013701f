#pragma once
// The pixels of every texture, kept on the processor side. Any thread may
// create, load, lock and free textures here (the start-up loading thread does
// while the main thread draws the loading screen); only the drawing thread,
// which owns the OpenGL context, turns them into OpenGL textures, when a
// texture is first drawn or after it changed.
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace ZEM {

class TextureStore {
public:
    struct Entry {
        int w = 0, h = 0;
        // 0xAARRGGBB words, row after row, no padding. Empty for textures
        // that live only on the graphics side (the scene texture).
        std::vector<uint32_t> pixels;
        unsigned int glName = 0;
        bool dirty = true;       // pixels changed since the last upload
        bool gpuOnly = false;    // no pixel store, cannot be locked
        bool permanent = false;  // never freed (the default texture)
        int locks = 0;
    };

    TextureStore() = default;
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // A new texture of w x h words; pixels must hold w * h words. Returns its handle.
    unsigned long Add(int w, int h, std::vector<uint32_t> pixels, bool permanent = false);
    // A texture that exists only on the graphics side (no pixels to lock).
    unsigned long AddGpuOnly(int w, int h);
    // Records the graphics-side size and name of a graphics-only texture.
    void SetGpuOnly(unsigned long handle, int w, int h, unsigned int glName);

    bool Size(unsigned long handle, int& w, int& h) const;
    // Pixels for reading and writing until Unlock; null for unknown or
    // graphics-only textures. Locks nest.
    uint32_t* Lock(unsigned long handle, int& w, int& h);
    bool Unlock(unsigned long handle);
    // Forgets the texture. Its OpenGL name (0 if it never had one) goes to
    // glName. -1 for unknown and permanent textures.
    int Free(unsigned long handle, unsigned int& glName);
    bool Contains(unsigned long handle) const;

    // On the drawing thread: the texture's OpenGL name, calling
    // upload(entry) first when its pixels changed and nobody holds a lock
    // (the upload may set entry.glName). 0 for unknown handles.
    template <class Upload>
    unsigned int Prepare(unsigned long handle, Upload&& upload) {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = entries.find(handle);
        if (it == entries.end()) return 0;
        Entry& e = it->second;
        if (e.dirty && e.locks == 0 && !e.gpuOnly) {
            upload(e);
            e.dirty = false;
        }
        return e.glName;
    }
    // True when drawing the texture now would upload it first.
    bool NeedsUpload(unsigned long handle) const;

    // Every OpenGL name still held (for tearing the context down), and
    // every entry marked for upload again (after the names were lost).
    std::vector<unsigned int> TakeAllGlNames();

    size_t Count() const;

private:
    mutable std::mutex mutex;
    std::unordered_map<unsigned long, Entry> entries;
    unsigned long nextHandle = 1;
};

} // namespace ZEM
