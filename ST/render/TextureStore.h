#pragma once
// The pixels of every texture, kept on the processor side. Any thread may
// create, load, lock and free textures here (the start-up loading thread does
// while the main thread draws the loading screen); only the drawing thread,
// which owns the OpenGL context, turns them into OpenGL textures, when a
// texture is first drawn or after it changed.
//
// A region is a texture that lives inside another one (an atlas page): it
// has a handle, a size and pixels of its own for whoever locks it, but draws
// from its page, so many regions of one page draw together. A page freed
// while it still holds regions lives on until its last region is freed.
#include <atomic>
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
        // Pixels dropped once they reached the graphics side (which holds a
        // copy of its own); read back from there before the next lock.
        bool released = false;
        // Where its pixels are not fully transparent, with a margin of
        // kTrimMargin texels: [x0, x1) x [y0, y1). Unknown (x1 < 0): all of it.
        int opaqueX0 = 0, opaqueY0 = 0, opaqueX1 = -1, opaqueY1 = -1;
        // Every texel fully opaque, as last measured (what it draws hides
        // whatever lies under it). False until measured.
        bool solid = false;
        int locks = 0;
        int lockedRegions = 0;   // pages: regions locked now (they write back here)
        // Regions: the page and the place on it (page 0: a texture of its own).
        // While a region is locked, pixels holds a copy of its place.
        unsigned long page = 0;
        int x = 0, y = 0;
        // Pages: how many regions they hold, and whether their owner freed them.
        int regions = 0;
        bool freeWithRegions = false;
        // Pages that live only on the graphics side: their regions keep no
        // copy of the page and are written straight there (direct pages).
        bool direct = false;
        // Regions of a direct page: pixels were written (a lock must read
        // them back), and those pixels now wait here for a lock.
        bool written = false;
        bool readBack = false;
    };
    // Where a texture's texels lie on the OpenGL texture that draws it:
    // u on the graphics side = u0 + u * su (likewise v).
    struct TexelMap {
        float u0 = 0.0f, v0 = 0.0f, su = 1.0f, sv = 1.0f;
        // The part of the texture (0...1 of its own) outside which every
        // texel, and every texel filtering can reach, is fully transparent.
        float ou0 = 0.0f, ov0 = 0.0f, ou1 = 1.0f, ov1 = 1.0f;
    };
    // Texels of transparent margin kept round what is not transparent:
    // bilinear filtering without mipmaps reaches one texel.
    static constexpr int kTrimMargin = 2;
    // Measures where w x h pixels (row stride in words) are not fully transparent.
    static void MeasureOpaque(Entry& e, const uint32_t* pixels, int w, int h, size_t stride);

    TextureStore() = default;
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // A new texture of w x h words; pixels must hold w * h words. Returns its handle.
    unsigned long Add(int w, int h, std::vector<uint32_t> pixels, bool permanent = false);
    // A texture that exists only on the graphics side (no pixels to lock).
    unsigned long AddGpuOnly(int w, int h);
    // A region of w x h at (x, y) on page; 0 when the page is unknown, is
    // itself a region or graphics-only, or the place does not lie inside it.
    unsigned long AddRegion(unsigned long page, int x, int y, int w, int h);
    // A page that exists only on the graphics side as glName, fully
    // transparent: its regions lock as blank textures of their own, and
    // what they write goes to the graphics side region by region
    // (TakeRegionUpload), so the page never costs its pixels here.
    unsigned long AddDirectPage(int w, int h, unsigned int glName);
    // A region of a direct page that was written and not yet sent: its
    // pixels, place and page's name, handed over; false when there is none.
    bool TakeRegionUpload(unsigned long handle, std::vector<uint32_t>& pixels, unsigned int& glName, int& x, int& y,
                          int& w, int& h);
    // A written region of a direct page must be read back before a lock:
    // the page's size and name say what to read.
    bool NeedsRegionReadBack(unsigned long handle, int& pageW, int& pageH, unsigned int& glName) const;
    // The page's pixels read back: the region keeps its own place of them.
    bool RestoreRegionPixels(unsigned long handle, const std::vector<uint32_t>& pagePixels);
    // A direct page about to be locked whole: its regions with pixels not
    // yet sent (to send first), its size and name; false for anything else.
    bool NeedsPageReadBack(unsigned long page, std::vector<unsigned long>& pending, int& w, int& h,
                           unsigned int& glName) const;
    // The direct page's pixels read back: from now on an ordinary page.
    bool MakePageOrdinary(unsigned long page, std::vector<uint32_t> pixels);
    // Records the graphics-side size and name of a graphics-only texture.
    void SetGpuOnly(unsigned long handle, int w, int h, unsigned int glName);

    bool Size(unsigned long handle, int& w, int& h) const;
    // Pixels for reading and writing until Unlock; null for unknown or
    // graphics-only textures, and for released ones (see NeedsReadBack).
    // Locks nest.
    uint32_t* Lock(unsigned long handle, int& w, int& h);
    bool Unlock(unsigned long handle);
    // Forgets the texture. The OpenGL name that is no longer needed (0 if
    // none: it never had one, or a page still holds regions) goes to glName.
    // -1 for unknown and permanent textures.
    int Free(unsigned long handle, unsigned int& glName);
    bool Contains(unsigned long handle) const;
    // Every texel of the texture was fully opaque when last measured (on its
    // way to the graphics side); false for unknown or unmeasured ones.
    bool Solid(unsigned long handle) const;
    // The page a region lives on; 0 for a texture of its own or an unknown one.
    unsigned long PageOf(unsigned long handle) const;
    // The OpenGL name that draws the texture (a region's: its page's); 0
    // while it has none.
    unsigned int GlNameOf(unsigned long handle) const;

    // On the drawing thread: the texture's OpenGL name, calling
    // upload(entry) first when its pixels changed and nobody holds a lock
    // (the upload may set entry.glName). 0 for unknown handles.
    // A region answers with its page's name and sets map to its place there.
    template <class Upload>
    unsigned int Prepare(unsigned long handle, Upload&& upload, TexelMap* map = nullptr) {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = entries.find(handle);
        if (it == entries.end()) return 0;
        const bool isRegion = it->second.page != 0;
        if (isRegion) {
            const Entry& region = it->second;
            it = entries.find(region.page);
            if (it == entries.end()) return 0;
            const Entry& page = it->second;
            if (map && page.w > 0 && page.h > 0) {
                map->u0 = static_cast<float>(region.x) / static_cast<float>(page.w);
                map->v0 = static_cast<float>(region.y) / static_cast<float>(page.h);
                map->su = static_cast<float>(region.w) / static_cast<float>(page.w);
                map->sv = static_cast<float>(region.h) / static_cast<float>(page.h);
                OpaquePart(region, *map);
            }
        } else if (map) {
            *map = TexelMap{};
        }
        Entry& e = it->second;
        if (e.dirty && e.locks == 0 && !e.gpuOnly) {
            // A page's regions are measured on their own (as they are unlocked).
            if (e.regions == 0 && e.pixels.size() == static_cast<size_t>(e.w) * static_cast<size_t>(e.h))
                MeasureOpaque(e, e.pixels.data(), e.w, e.h, static_cast<size_t>(e.w));
            upload(e);
            e.dirty = false;
            if (!keepUploaded && !e.permanent && e.lockedRegions == 0 && e.glName) {
                std::vector<uint32_t>().swap(e.pixels);
                e.released = true;
            }
            Changed();
        }
        if (map && !isRegion) OpaquePart(e, *map);
        return e.glName;
    }
    // Moves on with every change to any texture (made, freed, locked,
    // unlocked, uploaded, renamed): an answer of Prepare stays right while
    // the generation read before asking is still the generation.
    uint64_t Generation() const { return generation.load(std::memory_order_acquire); }
    // True when drawing the texture now would upload it first.
    bool NeedsUpload(unsigned long handle) const;

    // Whether pixels stay on the processor side once uploaded (they do
    // unless told otherwise: the renderer drops them, the graphics side
    // keeping its own copy, and halves what textures cost).
    void KeepPixelsAfterUpload(bool keep);
    // True when the texture's pixels (a region's: its page's) were released:
    // owner, its size and OpenGL name say what to read back before a lock.
    bool NeedsReadBack(unsigned long handle, unsigned long& owner, int& w, int& h, unsigned int& glName) const;
    // Pixels read back from the graphics side for a released texture.
    bool RestorePixels(unsigned long owner, std::vector<uint32_t> pixels);

    // Every OpenGL name still held (for tearing the context down), and
    // every entry marked for upload again (after the names were lost).
    std::vector<unsigned int> TakeAllGlNames();

    size_t Count() const;
    // Bytes of pixels held on the processor side.
    size_t PixelBytes() const;

private:
    static void OpaquePart(const Entry& e, TexelMap& map) {
        if (e.opaqueX1 < 0 || e.w <= 0 || e.h <= 0) return;
        map.ou0 = static_cast<float>(e.opaqueX0) / static_cast<float>(e.w);
        map.ov0 = static_cast<float>(e.opaqueY0) / static_cast<float>(e.h);
        map.ou1 = static_cast<float>(e.opaqueX1) / static_cast<float>(e.w);
        map.ov1 = static_cast<float>(e.opaqueY1) / static_cast<float>(e.h);
    }
    // Under the mutex, so a reader who saw it move finds the change done.
    void Changed() { generation.fetch_add(1, std::memory_order_release); }

    mutable std::mutex mutex;
    std::atomic<uint64_t> generation{0};
    std::unordered_map<unsigned long, Entry> entries;
    unsigned long nextHandle = 1;
    bool keepUploaded = true;
};

} // namespace ZEM
