#include "render/TextureAtlas.h"

#include <algorithm>

#include "render/ZEMGFX.h"

namespace ZEM {

void TextureAtlas::Expect(int count, int w, int h) {
    expected = std::max(0, count);
    expectW = w;
    expectH = h;
}

bool TextureAtlas::NewPage(int w, int h) {
    Close();
    const int side = std::min(kMaxPageSide, gfx->GetMaxTextureSide());
    const int slotW = w + kGutter, slotH = h + kGutter;
    if (slotW + kGutter > side || slotH + kGutter > side) return false;
    // Room for the textures still expected, when they are of this size;
    // else for this one alone.
    int count = 1;
    if (w == expectW && h == expectH && expected > 1) count = expected;
    const int perShelf = std::min(count, (side - kGutter) / slotW);
    const int shelves = std::min((count + perShelf - 1) / perShelf, (side - kGutter) / slotH);
    pageW = perShelf * slotW + kGutter;
    pageH = shelves * slotH + kGutter;
    page = gfx->TextureCreatePage(pageW, pageH);
    if (!page) return false;
    ++pagesMade;
    shelfX = shelfY = kGutter;
    shelfH = 0;
    return true;
}

unsigned long TextureAtlas::Add(int w, int h) {
    if (w <= 0 || h <= 0) return 0;
    if (page && shelfX + w + kGutter > pageW) {
        // The next shelf.
        shelfY += shelfH + kGutter;
        shelfX = kGutter;
        shelfH = 0;
    }
    if (!page || shelfX + w + kGutter > pageW || shelfY + h + kGutter > pageH) {
        if (!NewPage(w, h)) return 0;
    }
    const unsigned long region = gfx->TextureCreateRegion(page, shelfX, shelfY, w, h);
    if (!region) return 0;
    shelfX += w + kGutter;
    shelfH = std::max(shelfH, h);
    if (w == expectW && h == expectH && expected > 0) --expected;
    return region;
}

void TextureAtlas::Close() {
    // A page without regions goes at once; one with regions when they do.
    if (page) gfx->TextureFree(page);
    page = 0;
    pageW = pageH = 0;
}

} // namespace ZEM
