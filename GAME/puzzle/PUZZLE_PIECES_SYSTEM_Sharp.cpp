// Big cuts: the picture a puzzle of many pieces is cut from comes from the
// picture's sharp copy (the "hi" pack for the book, the stored file for an
// own picture), cropped to the grid's proportions and scaled so that every
// piece keeps a comfortable size.
#include <cstdio>
#include <string>
#include <vector>

#include "config/Config.h"
#include "app/Globals.h"
#include "render/ImageDecode.h"
#include "render/JSPRITE.h"
#include "shell/OwnPictures.h"
#include "app/Log.h"
#include "puzzle/PUZZLE_PICTURE_SIZE.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "platform/iFile.h"

namespace GAME {

namespace {

bool Same(const char* a, const std::string& b) { return a && *a && b == a; }

// The sharp copy of a picture from a given pack: the book's board pictures
// have theirs in the "hi" pack under the same name; any other picture is its
// own sharp copy.
std::string SharpPackOf(const std::string& pack) {
    if (Same(GAME::TheConfig().C_NAME_PACK_IMAGE_SMAL, pack) && GAME::TheConfig().C_NAME_PACK_IMAGE_BIG && *GAME::TheConfig().C_NAME_PACK_IMAGE_BIG)
        return GAME::TheConfig().C_NAME_PACK_IMAGE_BIG;
    return pack;
}

// The file bytes of a picture: an entry of a picture pack, an own picture of
// the store, or (no pack) a file on disk.
bool ReadPictureBytes(const std::string& pack, const std::string& name, std::string& out) {
    if (pack.empty()) return ZEM::iFile::ReadFileBounded(name, out);
    if (pack == OWN_PICTURES::kPackName) {
        const std::string file = OwnPictureFile(name);
        return !file.empty() && ZEM::iFile::ReadFileBounded(file, out);
    }
    const char* password = PicturePackPassword(pack);
    if (!password) return false;
    ZEM::iFile reader;
    const bool ok = reader.ZipOpen(pack.c_str()) == 1 && reader.ZipFindFile(name.c_str()) == 1 &&
                    reader.ZipReadFile(password) == 1;
    if (ok) out.assign(reader.GetReadBuffer(), static_cast<size_t>(reader.GetReadSize()));
    reader.ZipClearData();
    reader.ZipCloze();
    return ok;
}

} // namespace

const char* PicturePackPassword(const std::string& pack) {
    struct Row {
        const char* name;
        const char* password;
    };
    const Row packs[] = {{GAME::TheConfig().C_NAME_PACK_IMAGE_SMAL, GAME::TheConfig().C_PAS_IMAGE_SMAL},
                         {GAME::TheConfig().C_NAME_PACK_IMAGE_MED, GAME::TheConfig().C_PAS_IMAGE_MED},
                         {GAME::TheConfig().C_NAME_PACK_IMAGE_BIG, GAME::TheConfig().C_PAS_IMAGE_BIG},
                         {GAME::TheConfig().C_NAME_PACK_IMAGE_PREV, GAME::TheConfig().C_PAS_IMAGE},
                         {OWN_PICTURES::kPackName, ""}};
    for (const Row& p : packs)
        if (Same(p.name, pack)) return p.password ? p.password : "";
    return nullptr;
}

JST::iPOINT PUZZLE_PIECES_SYSTEM::SharpSourceSize() {
    if (sharpSize.x < 0) {
        sharpSize = {0, 0};
        std::string bytes;
        int w = 0, h = 0;
        if (ReadPictureBytes(SharpPackOf(packName), imageName, bytes) &&
            ZEM::PeekImageSize(bytes.data(), bytes.size(), w, h) && w > 0 && h > 0)
            sharpSize = {w, h};
    }
    return sharpSize;
}

JST::iPOINT PUZZLE_PIECES_SYSTEM::BoardRoom() const { return {board.right - board.left, board.bottom - board.top}; }

int PUZZLE_PIECES_SYSTEM::MostSideCount() {
    return GAME::MostSideCount(shownSize, SharpSourceSize(), ConfiguredMostSideCount(), BoardRoom());
}

void PUZZLE_PIECES_SYSTEM::PrepareCutPicture() {
    if (!picture || picture->GetTexture() == ctx.gfx.GetDefaultTexture()) return;
    // A resumed big cut names its source and size; a new one asks the rule.
    if (cutSize.x <= 0 || cutSize.y <= 0) {
        const CUT_PICTURE want = PictureForCut(shownSize, SharpSourceSize(), sideCount, BoardRoom());
        if (!want.sharp) {
            cutPack.clear();
            cutSize = {0, 0};
            return;
        }
        cutPack = SharpPackOf(packName);
        cutSize = want.size;
    }
    if (ctx.gfx.GetTextureWH(picture->GetTexture()) == cutSize && sharpMade) return;

    // The sharp source's pixels; without it, the board picture stands in.
    ZEM::DecodedImage source;
    std::string bytes;
    const int limit = std::min(ZEM::kMaxImageSide, ctx.gfx.GetMaxTextureSide());
    if (!ReadPictureBytes(cutPack, imageName, bytes) || !ZEM::DecodeImage(bytes.data(), bytes.size(), source, limit)) {
        ZEM::Log(ZEM::LogLevel::Warn, "Sharp picture %s of %s not read; the board picture is enlarged\n",
                 imageName.c_str(), cutPack.c_str());
        const JST::iPOINT size = ctx.gfx.GetTextureWH(picture->GetTexture());
        const auto* px = static_cast<const uint32_t*>(ctx.gfx.TextureLock(picture->GetTexture()));
        if (!px) return;
        source.w = size.x;
        source.h = size.y;
        source.pixels.assign(px, px + static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
        ctx.gfx.TextureUnlock(picture->GetTexture());
    }
    bytes.clear();
    bytes.shrink_to_fit();
    const JST::iPOINT from(source.w, source.h);
    std::vector<uint32_t> pixels = ScaleCrop(source.pixels.data(), from, CentredCrop(from, cutSize), cutSize);
    source.pixels.clear();
    source.pixels.shrink_to_fit();
    if (pixels.empty()) return;
    const unsigned long to = ctx.gfx.TextureCreate(cutSize.x, cutSize.y);
    if (!to) return;
    auto* dst = static_cast<uint32_t*>(ctx.gfx.TextureLock(to));
    if (!dst) return;
    std::copy(pixels.begin(), pixels.end(), dst);
    ctx.gfx.TextureUnlock(to);
    const JST::fPOINT place = picture->position;
    delete picture;
    picture = new JSPRITE(to);
    picture->position = place;
    sharpMade = true;
    ZEM::Log(ZEM::LogLevel::Info, "Picture %d x %d cut from the sharp copy (%d x %d) at %d x %d\n", shownSize.x,
             shownSize.y, from.x, from.y, cutSize.x, cutSize.y);
}

} // namespace GAME
