#include "TextureStore.h"

#include <utility>

namespace ZEM {

unsigned long TextureStore::Add(int w, int h, std::vector<uint32_t> pixels, bool permanent) {
    std::lock_guard<std::mutex> lock(mutex);
    unsigned long handle = nextHandle++;
    Entry& e = entries[handle];
    e.w = w;
    e.h = h;
    e.pixels = std::move(pixels);
    e.permanent = permanent;
    return handle;
}

unsigned long TextureStore::AddGpuOnly(int w, int h) {
    std::lock_guard<std::mutex> lock(mutex);
    unsigned long handle = nextHandle++;
    Entry& e = entries[handle];
    e.w = w;
    e.h = h;
    e.gpuOnly = true;
    e.permanent = true;
    e.dirty = false;
    return handle;
}

void TextureStore::SetGpuOnly(unsigned long handle, int w, int h, unsigned int glName) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(handle);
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
    auto it = entries.find(handle);
    if (it == entries.end() || it->second.gpuOnly) return nullptr;
    Entry& e = it->second;
    ++e.locks;
    w = e.w;
    h = e.h;
    return e.pixels.data();
}

bool TextureStore::Unlock(unsigned long handle) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(handle);
    if (it == entries.end() || it->second.locks <= 0) return false;
    --it->second.locks;
    // Whatever was written goes to the graphics side before the next draw.
    it->second.dirty = true;
    return true;
}

int TextureStore::Free(unsigned long handle, unsigned int& glName) {
    std::lock_guard<std::mutex> lock(mutex);
    glName = 0;
    auto it = entries.find(handle);
    if (it == entries.end() || it->second.permanent) return -1;
    glName = it->second.glName;
    entries.erase(it);
    return 0;
}

bool TextureStore::Contains(unsigned long handle) const {
    std::lock_guard<std::mutex> lock(mutex);
    return entries.count(handle) != 0;
}

bool TextureStore::NeedsUpload(unsigned long handle) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(handle);
    return it != entries.end() && it->second.dirty && it->second.locks == 0 && !it->second.gpuOnly;
}

std::vector<unsigned int> TextureStore::TakeAllGlNames() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<unsigned int> names;
    for (auto& kv : entries) {
        if (kv.second.glName && !kv.second.gpuOnly) {
            names.push_back(kv.second.glName);
            kv.second.glName = 0;
            kv.second.dirty = true;
        }
    }
    return names;
}

size_t TextureStore::Count() const {
    std::lock_guard<std::mutex> lock(mutex);
    return entries.size();
}

} // namespace ZEM
