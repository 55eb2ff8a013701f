#pragma once
// Packs many small textures into a few large pages, shelf by shelf, each
// with a transparent gutter around it so that filtering never reaches a
// neighbour. The textures are regions of their pages (ZEMGFX::
// TextureCreateRegion): whoever gets one owns it like any texture, and a
// page is freed with the last of its regions.
namespace ZEM {

class ZEMGFX;

class TextureAtlas {
public:
    static constexpr int kGutter = 2;
    static constexpr int kMaxPageSide = 4096;

    explicit TextureAtlas(ZEMGFX* gfx) : gfx(gfx) {}
    ~TextureAtlas() { Close(); }
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // About count more textures of w x h are coming: the next page is made
    // just big enough for them (or as big as a page may be).
    void Expect(int count, int w, int h);
    // A fully transparent texture of w x h on a page; 0 when it does not fit
    // on a page at all (the caller makes a texture of its own then).
    unsigned long Add(int w, int h);
    // No more textures: the pages now live as long as their regions.
    void Close();

    int PagesMade() const { return pagesMade; }

private:
    bool NewPage(int w, int h);

    ZEMGFX* gfx;
    unsigned long page = 0;
    int pageW = 0, pageH = 0;
    int shelfX = 0, shelfY = 0, shelfH = 0; // the free end of the current shelf, its top and height
    int expected = 0, expectW = 0, expectH = 0;
    int pagesMade = 0;
};

} // namespace ZEM
