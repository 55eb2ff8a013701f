// Importing a player's photo: a 6000 x 4000 (24-megapixel) JPEG, as a phone
// takes it, read, decoded, turned upright, scaled for the board and stored
// with its thumbnail. Prints the time per import.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/OwnPictures.h"

namespace {

constexpr int kW = 6000, kH = 4000;

// A picture with detail everywhere, so the JPEG is as large as a photo's.
std::string Photo() {
    std::vector<uint32_t> p(static_cast<size_t>(kW) * kH);
    uint32_t seed = 12345;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const uint32_t noise = (seed >> 24) & 0x3F;
            p[static_cast<size_t>(y) * kW + x] = 0xFF000000u | ((x * 200 / kW + noise) << 16) |
                                                 ((y * 200 / kH + noise) << 8) | (((x ^ y) & 0x7F) + noise);
        }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
    const std::string path = std::filesystem::temp_directory_path() / "kusochki-bench-photo.jpg";
    IMG_SaveJPG(s, path.c_str(), 92);
    SDL_FreeSurface(s);
    return path;
}

void ImportPhoto(benchmark::State& state) {
    static const std::string photo = Photo();
    const std::string root = std::filesystem::temp_directory_path() / "kusochki-bench-pictures";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(root);
        GAME::OWN_PICTURES store(root);
        state.ResumeTiming();
        const GAME::PHOTO_RESULT r = store.Import(photo);
        if (r.error != GAME::PHOTO_ERROR::None) state.SkipWithError(r.why.c_str());
    }
    std::filesystem::remove_all(root);
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(photo)) / 1e6;
}
BENCHMARK(ImportPhoto)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
