/*
 * Keeps every texture under a numeric handle in one mutex-guarded map, with its size, any CPU-side
 * pixels, its GL name and flags telling the graphics side what to do next. Callers write through
 * Lock and Unlock; Unlock marks work dirty, which NeedsUpload or TakeRegionUpload report before
 * drawing. A region is a rectangle of a page: on an ordinary page it is copied out of the page's
 * buffer on Lock and back on Unlock, while on a direct page, whose pixels exist only on the GPU,
 * it keeps its own pixels until uploaded and must be read back before being locked again.
 */
#include "render/TextureStore.h"

#include <algorithm>
#include <utility>

namespace ZEM {

namespace {

// Copies a w x h block of words between buffers of the given row lengths.
void CopyBlock(const uint32_t* from, size_t fromRow, uint32_t* to, size_t toRow, int w, int h) {
    // Row offsets are computed in size_t so row times row length cannot overflow int on large
    // pages.
    for (int row = 0; row < h; ++row)
        std::copy_n(from + static_cast<size_t>(row) * fromRow, w, to + static_cast<size_t>(row) * toRow);
}

// Where a region's place starts in its page's pixels.
size_t PlaceOf(const TextureStore::Entry& region, int pageW) {
    // Row-major offset: a region at (3, 2) on a page 100 wide starts at word 203.
    return static_cast<size_t>(region.y) * static_cast<size_t>(pageW) + static_cast<size_t>(region.x);
}

} // namespace

unsigned long TextureStore::Add(int w, int h, std::vector<uint32_t> pixels, bool permanent) {
    std::lock_guard<std::mutex> lock(mutex);
    Changed();
    // Handles come from a running counter; AddRegion returns 0 on failure.
    unsigned long handle = nextHandle++;
    Entry& e = entries[handle];
    e.w = w;
    e.h = h;
    e.pixels = std::move(pixels);
    e.permanent = permanent;
    return handle;
}

// Two passes: solid is set only when every alpha byte is 0xFF, and the second pass finds the
// bounding box of texels whose alpha is non-zero.
void TextureStore::MeasureOpaque(Entry& e, const uint32_t* pixels, int w, int h, size_t stride) {
    // Solid: stops at the first texel that lets anything through (a piece's
    // corner, at once).
    e.solid = w > 0 && h > 0;
    for (int y = 0; y < h && e.solid; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0xFFu) {
                e.solid = false;
                break;
            }
    }
    // x0 and y0 start past any texel and x1, y1 at zero, so x1 <= x0 after the loop means no texel
    // showed, including when w or h is 0.
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * stride;
        int first = 0;
        while (first < w && (row[first] >> 24) == 0) ++first;
        if (first == w) continue;
        int last = w - 1;
        while ((row[last] >> 24) == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y);
        // Rows are visited in order, so the last visible row sets y1.
        y1 = y + 1;
    }
    if (x1 <= x0) {
        // Nothing shows: an empty part (drawing may skip it altogether).
        e.opaqueX0 = e.opaqueY0 = e.opaqueX1 = e.opaqueY1 = 0;
        return;
    }
    // The box grows by kTrimMargin on each side and is clamped to the texture: with a margin of 2,
    // visible columns 10 to 20 of a 64-wide texture give 8 and 23.
    e.opaqueX0 = std::max(0, x0 - kTrimMargin);
    e.opaqueY0 = std::max(0, y0 - kTrimMargin);
    e.opaqueX1 = std::min(w, x1 + kTrimMargin);
    e.opaqueY1 = std::min(h, y1 + kTrimMargin);
}

// No pixels live here; permanent makes Free refuse it and dirty false keeps NeedsUpload from
// reporting it. SetGpuOnly fills in size and name later.
unsigned long TextureStore::AddGpuOnly(int w, int h) {
    std::lock_guard<std::mutex> lock(mutex);
    Changed();
    unsigned long handle = nextHandle++;
    Entry& e = entries[handle];
    e.w = w;
    e.h = h;
    e.gpuOnly = true;
    e.permanent = true;
    e.dirty = false;
    return handle;
}

unsigned long TextureStore::AddRegion(unsigned long page, int x, int y, int w, int h) {
    std::lock_guard<std::mutex> lock(mutex);
    Changed();
    auto it = entries.find(page);
    if (it == entries.end()) return 0;
    Entry& p = it->second;
    // Refuses a region of a region, of a GPU-only entry or of a page pending free, and any
    // rectangle outside the page: on a 256-wide page, x 250 with w 8 ends at 258 and fails.
    if (p.page || p.gpuOnly || p.freeWithRegions || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > p.w ||
        y + h > p.h)
        return 0;
    // The region count keeps Free from erasing the page while regions still draw from it.
    ++p.regions;
    unsigned long handle = nextHandle++;
    Entry& e = entries[handle];
    e.w = w;
    e.h = h;
    e.page = page;
    e.x = x;
    e.y = y;
    e.dirty = false;  // drawn from the page
    return handle;
}

unsigned long TextureStore::AddDirectPage(int w, int h, unsigned int glName) {
    std::lock_guard<std::mutex> lock(mutex);
    Changed();
    unsigned long handle = nextHandle++;
    Entry& e = entries[handle];
    e.w = w;
    e.h = h;
    // Adopts an existing GL texture; with direct set, the page holds no pixels and its regions
    // carry their own.
    e.glName = glName;
    e.direct = true;
    e.dirty = false;
    return handle;
}

bool TextureStore::TakeRegionUpload(unsigned long handle, std::vector<uint32_t>& pixels, unsigned int& glName,
                                    int& x, int& y, int& w, int& h) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(handle);
    // Only a region with unsent pixels, not locked, on a direct page that has a GL name qualifies.
    if (it == entries.end() || !it->second.page || !it->second.dirty || it->second.locks > 0) return false;
    Entry& e = it->second;
    auto p = entries.find(e.page);
    if (p == entries.end() || !p->second.direct || !p->second.glName) return false;
    Changed();
    // The caller gets the pixels; the second swap frees whatever the caller's vector held before.
    // The region is now written but not dirty, so its next Lock needs a read back.
    pixels.swap(e.pixels);
    std::vector<uint32_t>().swap(e.pixels);
    e.dirty = false;
    glName = p->second.glName;
    x = e.x;
    y = e.y;
    w = e.w;
    h = e.h;
    return true;
}

bool TextureStore::NeedsRegionReadBack(unsigned long handle, int& pageW, int& pageH, unsigned int& glName) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(handle);
    if (it == entries.end() || !it->second.page) return false;
    const Entry& e = it->second;
    // Pixels still waiting to be sent are the region's newest ones.
    if (!e.written || e.dirty || e.readBack || e.locks > 0) return false;
    auto p = entries.find(e.page);
    if (p == entries.end() || !p->second.direct) return false;
    // This is the state in which Lock refuses the region; the caller reads the whole page (pageW x
    // pageH from glName) and passes it to RestoreRegionPixels.
    pageW = p->second.w;
    pageH = p->second.h;
    glName = p->second.glName;
    return true;
}

bool TextureStore::RestoreRegionPixels(unsigned long handle, const std::vector<uint32_t>& pagePixels) {
    std::lock_guard<std::mutex> lock(mutex);
    Changed();
    auto it = entries.find(handle);
    if (it == entries.end() || !it->second.page) return false;
    Entry& e = it->second;
    auto p = entries.find(e.page);
    if (p == entries.end() || !p->second.direct) return false;
    const Entry& page = p->second;
    // The image must be exactly the page's size; the region's place is copied out of it, and
    // readBack lets the next Lock through.
    if (pagePixels.size() != static_cast<size_t>(page.w) * static_cast<size_t>(page.h)) return false;
    e.pixels.resize(static_cast<size_t>(e.w) * static_cast<size_t>(e.h));
    CopyBlock(pagePixels.data() + PlaceOf(e, page.w), static_cast<size_t>(page.w), e.pixels.data(),
              static_cast<size_t>(e.w), e.w, e.h);
    e.readBack = true;
    return true;
}

bool TextureStore::NeedsPageReadBack(unsigned long page, std::vector<unsigned long>& pending, int& w, int& h,
                                     unsigned int& glName) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(page);
    if (it == entries.end() || !it->second.direct) return false;
    // Lists the page's regions with unsent pixels; true for any direct page, whether the list is
    // empty or not.
    pending.clear();
    for (const auto& kv : entries)
        if (kv.second.page == page && kv.second.dirty) pending.push_back(kv.first);
    w = it->second.w;
    h = it->second.h;
    glName = it->second.glName;
    return true;
}

bool TextureStore::MakePageOrdinary(unsigned long page, std::vector<uint32_t> pixels) {
    std::lock_guard<std::mutex> lock(mutex);
    Changed();
    auto it = entries.find(page);
    // Refused while any region is locked, since its pixels are still being written.
    if (it == entries.end() || !it->second.direct || it->second.lockedRegions > 0) return false;
    Entry& p = it->second;
    if (pixels.size() != static_cast<size_t>(p.w) * static_cast<size_t>(p.h)) return false;
    for (auto& kv : entries) {
        Entry& r = kv.second;
        if (r.page != page) continue;
        // Pixels not yet sent are newer than the page's: they stay where a lock copies from.
        if (r.dirty && r.pixels.size() == static_cast<size_t>(r.w) * static_cast<size_t>(r.h)) {
            CopyBlock(r.pixels.data(), static_cast<size_t>(r.w), pixels.data() + PlaceOf(r, p.w),
                      static_cast<size_t>(p.w), r.w, r.h);
            p.dirty = true;
        }
        // Every region now draws from the page's buffer, so its own copy and state flags are
        // dropped.
        std::vector<uint32_t>().swap(r.pixels);
        r.dirty = r.written = r.readBack = false;
    }
    p.pixels = std::move(pixels);
    // From here Lock and Unlock on its regions copy to and from the page's buffer.
    p.direct = false;
    return true;
}

void TextureStore::SetGpuOnly(unsigned long handle, int w, int h, unsigned int glName) {
    std::lock_guard<std::mutex> lock(mutex);
    Changed();
    auto it = entries.find(handle);
    // Ignored for any entry not made by AddGpuOnly.
    if (it == entries.end() || !it->second.gpuOnly) return;
    it->second.w = w;
    it->second.h = h;
    it->second.glName = glName;
}

bool TextureStore::Size(unsigned long handle, int& w, int& h) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(handle);
    if (it == entries.end()) return false;
    w = it->second.w;
    h = it->second.h;
    return true;
}

uint32_t* TextureStore::Lock(unsigned long handle, int& w, int& h) {
    std::lock_guard<std::mutex> lock(mutex);
    Changed();
    auto it = entries.find(handle);
    if (it == entries.end() || it->second.gpuOnly) return nullptr;
    Entry& e = it->second;
    // A released entry, or a region of a released page, must be refilled through NeedsReadBack and
    // RestorePixels before it can be locked.
    if (e.released || (e.page && entries.at(e.page).released)) return nullptr;
    // A direct page has no pixels here until it is read back (ZEMGFX does).
    if (e.direct) return nullptr;
    if (e.page && e.locks == 0 && entries.at(e.page).direct) {
        // Blank until written; once written, its pixels wait here (not yet
        // sent, or read back for this lock).
        if (e.written && !e.dirty && !e.readBack) return nullptr;
        // A never-written region starts fully transparent.
        if (!e.written) e.pixels.assign(static_cast<size_t>(e.w) * static_cast<size_t>(e.h), 0u);
        // The read back is spent by this lock; lockedRegions blocks MakePageOrdinary until the
        // unlock.
        e.readBack = false;
        ++entries.at(e.page).lockedRegions;
    } else if (e.page && e.locks == 0) {
        // A region is locked as a texture of its own: a copy of its place.
        Entry& page = entries.at(e.page);
        ++page.lockedRegions;
        e.pixels.resize(static_cast<size_t>(e.w) * static_cast<size_t>(e.h));
        CopyBlock(page.pixels.data() + PlaceOf(e, page.w), static_cast<size_t>(page.w), e.pixels.data(),
                  static_cast<size_t>(e.w), e.w, e.h);
    }
    // An ordinary texture is handed its own buffer directly, and nested locks only count up and
    // share one buffer.
    ++e.locks;
    w = e.w;
    h = e.h;
    return e.pixels.data();
}

bool TextureStore::Unlock(unsigned long handle) {
    std::lock_guard<std::mutex> lock(mutex);
    Changed();
    auto it = entries.find(handle);
    // False for an unknown or unlocked handle.
    if (it == entries.end() || it->second.locks <= 0) return false;
    Entry& e = it->second;
    --e.locks;
    if (e.page) {
        // Only the last of nested unlocks measures and writes back.
        if (e.locks > 0) return true;
        Entry& page = entries.at(e.page);
        --page.lockedRegions;
        // Measured from the region's own pixels before they are sent or copied back, so Solid
        // reflects what was just written.
        MeasureOpaque(e, e.pixels.data(), e.w, e.h, static_cast<size_t>(e.w));
        if (page.direct) {
            // Straight to the graphics side (TakeRegionUpload), not via the page.
            e.written = true;
            e.dirty = true;
            return true;
        }
        // Back onto the page, which goes to the graphics side before the next draw.
        CopyBlock(e.pixels.data(), static_cast<size_t>(e.w), page.pixels.data() + PlaceOf(e, page.w),
                  static_cast<size_t>(page.w), e.w, e.h);
        // The region's copy is freed once it is back on the page.
        std::vector<uint32_t>().swap(e.pixels);
        page.dirty = true;
        return true;
    }
    // Whatever was written goes to the graphics side before the next draw.
    e.dirty = true;
    // A page written whole: what its regions show is no longer known.
    if (e.regions > 0)
        for (auto& kv : entries)
            if (kv.second.page == handle) {
                // -1 sets the box apart from both a measured box and the empty box of zeros.
                kv.second.opaqueX1 = -1;
                kv.second.solid = false;
            }
    return true;
}

int TextureStore::Free(unsigned long handle, unsigned int& glName) {
    std::lock_guard<std::mutex> lock(mutex);
    Changed();
    glName = 0;
    auto it = entries.find(handle);
    // -1 for an unknown, permanent or already pending entry, else 0; glName gets the GL name that
    // goes with what was erased, or 0.
    if (it == entries.end() || it->second.permanent || it->second.freeWithRegions) return -1;
    Entry& e = it->second;
    if (e.regions > 0) {
        // Its regions still draw from it.
        e.freeWithRegions = true;
        return 0;
    }
    // Erasing a region counts its page down; the last region of a page marked freeWithRegions
    // takes the page with it, and glName then carries the page's name. With two regions:
    // Free(page) returns no name, the first region only counts down, the second erases the page.
    const unsigned long page = e.page;
    glName = e.glName;
    entries.erase(it);
    if (page) {
        auto p = entries.find(page);
        if (p != entries.end() && --p->second.regions == 0 && p->second.freeWithRegions) {
            glName = p->second.glName;
            entries.erase(p);
        }
    }
    return 0;
}

bool TextureStore::Solid(unsigned long handle) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(handle);
    return it != entries.end() && it->second.solid;
}

bool TextureStore::Contains(unsigned long handle) const {
    std::lock_guard<std::mutex> lock(mutex);
    return entries.count(handle) != 0;
}

unsigned int TextureStore::GlNameOf(unsigned long handle) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(handle);
    if (it == entries.end()) return 0;
    // A region has no texture of its own, so its page's name is returned.
    if (it->second.page) it = entries.find(it->second.page);
    return it == entries.end() ? 0 : it->second.glName;
}

unsigned long TextureStore::PageOf(unsigned long handle) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(handle);
    return it == entries.end() ? 0 : it->second.page;
}

bool TextureStore::NeedsUpload(unsigned long handle) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(handle);
    // A region reports its own unsent pixels first; otherwise the question goes to its page.
    if (it != entries.end() && it->second.page && it->second.dirty && it->second.locks == 0) return true;
    if (it != entries.end() && it->second.page) it = entries.find(it->second.page);
    return it != entries.end() && it->second.dirty && it->second.locks == 0 && !it->second.gpuOnly;
}

void TextureStore::KeepPixelsAfterUpload(bool keep) {
    std::lock_guard<std::mutex> lock(mutex);
    keepUploaded = keep;
}

bool TextureStore::NeedsReadBack(unsigned long handle, unsigned long& owner, int& w, int& h,
                                 unsigned int& glName) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(handle);
    if (it == entries.end()) return false;
    // A region resolves to its page, so owner is the entry whose pixels the caller reads back and
    // gives to RestorePixels.
    if (it->second.page) it = entries.find(it->second.page);
    if (it == entries.end() || !it->second.released) return false;
    owner = it->first;
    w = it->second.w;
    h = it->second.h;
    glName = it->second.glName;
    return true;
}

bool TextureStore::RestorePixels(unsigned long owner, std::vector<uint32_t> pixels) {
    std::lock_guard<std::mutex> lock(mutex);
    Changed();
    auto it = entries.find(owner);
    if (it == entries.end() || !it->second.released) return false;
    Entry& e = it->second;
    // The pixels must be exactly w x h; clearing released lets Lock hand out pointers again.
    if (pixels.size() != static_cast<size_t>(e.w) * static_cast<size_t>(e.h)) return false;
    e.pixels = std::move(pixels);
    e.released = false;
    return true;
}

std::vector<unsigned int> TextureStore::TakeAllGlNames() {
    std::lock_guard<std::mutex> lock(mutex);
    Changed();
    std::vector<unsigned int> names;
    for (auto& kv : entries) {
        // A direct page's pieces live only there: they go with the context
        // (which happens only as the game ends).
        if (kv.second.glName && !kv.second.gpuOnly) {
            names.push_back(kv.second.glName);
            kv.second.glName = 0;
            // Each entry whose name is taken is marked dirty so NeedsUpload reports it again.
            kv.second.dirty = true;
        }
    }
    return names;
}

size_t TextureStore::Count() const {
    std::lock_guard<std::mutex> lock(mutex);
    return entries.size();
}

size_t TextureStore::PixelBytes() const {
    std::lock_guard<std::mutex> lock(mutex);
    size_t bytes = 0;
    // Counts capacity, not size, so emptied buffers still count until swapped with empty vectors
    // as done above.
    for (const auto& kv : entries) bytes += kv.second.pixels.capacity() * sizeof(uint32_t);
    return bytes;
}

} // namespace ZEM
