// Importing photos as puzzle pictures: formats, EXIF turns, limits, damaged
// files, and the store in the player's pictures folder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <webp/encode.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/OwnPictures.h"
#include "shell/PhotoArguments.h"
#include "shell/PhotoWorker.h"
#include "TestSupport.h"

namespace fs = std::filesystem;
using GAME::OWN_PICTURES;
using GAME::PHOTO_ERROR;
using GAME::PHOTO_LIMITS;
using GAME::PHOTO_PIXELS;

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;

// A w x h picture in four quadrants: red, green above; blue, white below.
std::vector<uint32_t> Quadrants(int w, int h) {
    // The product is taken in size_t so that w * h cannot overflow int before the vector is sized.
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y) * w + x] = y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : kWhite);
    return px;
}

// Returns the bytes of a Quadrants picture in the named format. WebP goes through libwebp's
// lossless encoder. PNG, JPEG and BMP go through an SDL surface written into memory. Any other
// format name yields an empty string.
std::string Encode(const std::string& format, int w, int h) {
    std::vector<uint32_t> px = Quadrants(w, h);
    if (format == "webp") {
        std::vector<uint8_t> rgb;
        // Each ARGB pixel is split into its red, green and blue bytes. Alpha is dropped because
        // the lossless encoder is given plain RGB with a row stride of w * 3.
        for (uint32_t p : px) rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        uint8_t* out = nullptr;
        // libwebp allocates the output itself and returns its length. The bytes are copied into a
        // string first and only then released with WebPFree.
        const size_t n = WebPEncodeLosslessRGB(rgb.data(), w, h, w * 3, &out);
        std::string bytes(reinterpret_cast<char*>(out), n);
        WebPFree(out);
        return bytes;
    }
    // The surface borrows px's memory instead of copying it, so px must outlive s, which it does
    // until the end of this function.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    // A memory RWops cannot grow, so the buffer is sized up front. It holds the raw pixels plus 64
    // KiB of room for headers. For 640 x 480 that is 1,228,800 + 65,536 bytes, which no encoding
    // here should exceed.
    std::string bytes(static_cast<size_t>(w) * h * 4 + 65536, '\0');
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // Each writer is passed 0 so it leaves rw open. That matters because SDL_RWtell is still
    // needed to learn how much was written. JPEG is saved at quality 95 to keep the colours within
    // Near's tolerance.
    if (format == "png") IMG_SavePNG_RW(s, rw, 0);
    if (format == "jpg") IMG_SaveJPG_RW(s, rw, 0, 95);
    if (format == "bmp") SDL_SaveBMP_RW(s, rw, 0);
    // The write position after saving is the encoded length. Cutting the buffer there drops the
    // unused zero padding.
    bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return bytes;
}

// A JPEG whose EXIF says how the camera was held.
std::string WithOrientation(std::string jpeg, int orientation) {
    // The orientation value fills a single byte, so only values 0 to 255 can be expressed. The
    // test uses 1 to 8.
    const unsigned char tiff[] = {'I', 'I', 0x2A, 0, 8, 0, 0, 0,                                         // header
                                  1, 0,                                                                  // one entry
                                  0x12, 0x01, 3, 0, 1, 0, 0, 0, uint8_t(orientation), 0, 0, 0,          // orientation
                                  0, 0, 0, 0};                                                           // no next IFD
    std::string app1 = "\xFF\xE1";
    // The segment length counts its own two length bytes, the six-byte Exif marker and the TIFF
    // block. That is 2 + 6 + 26 = 34. It is written big-endian on the next two lines.
    const size_t length = 2 + 6 + sizeof tiff;
    app1 += static_cast<char>(length >> 8);
    app1 += static_cast<char>(length & 0xFF);
    app1 += std::string("Exif\0\0", 6);
    app1 += std::string(reinterpret_cast<const char*>(tiff), sizeof tiff);
    // The APP1 segment goes right after the first two bytes, the JPEG start marker, so a reader
    // meets the EXIF data before the image data.
    return jpeg.insert(2, app1);
}

// Only the header of a PNG, JPEG or BMP of the given size.
std::string PngHeader(uint32_t w, uint32_t h) {
    // The explicit length of 16 is needed because the literal holds NUL bytes that would otherwise
    // end the string early.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Width and then height are appended as big-endian 32-bit values, most significant byte first.
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b += static_cast<char>(v >> s);
    // The header ends after the size fields with no image data following it. A decoder can
    // therefore learn the claimed size but never get pixels, which is how the 10000 x 10000 case
    // reaches NotAnImage.
    b += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
    return b;
}

std::string JpegHeader(uint16_t w, uint16_t h) {
    // Explicit lengths are given because the byte literals contain NUL bytes.
    std::string b("\xFF\xD8\xFF\xC0\x00\x11\x08", 7);
    // Height comes before width here, each as a big-endian 16-bit value. The braced list appends
    // both bytes at once.
    for (uint16_t v : {h, w}) b += {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
    b += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xD9", 12);
    return b;
}

// A zero-filled 54-byte header. put stores a 32-bit value little-endian at a byte offset.
std::string BmpHeader(int32_t w, int32_t h) {
    std::string b(54, '\0');
    b[0] = 'B', b[1] = 'M';
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
    };
    put(10, 54);
    put(14, 40);
    put(18, static_cast<uint32_t>(w));
    // The cast keeps the two's-complement bits, so a negative height such as -20000 lands in the
    // file unchanged. The test still expects 20000 x -20000 to be refused as too many pixels.
    put(22, static_cast<uint32_t>(h));
    b[26] = 1, b[28] = 24;
    return b;
}

// Rows are stored one after another with no padding. There is no bounds check, so callers must
// keep x below img.w and y below img.h.
uint32_t At(const PHOTO_PIXELS& img, int x, int y) { return img.pixels[static_cast<size_t>(y) * img.w + x]; }

// Near enough for JPEG: every channel within 40.
bool Near(uint32_t a, uint32_t b) {
    // Only the three low bytes (blue, green, red) are compared, so alpha never matters. Example:
    // 0xFFFF0000 against 0xFFE01010 differs by 31, 16 and 16, so the two are near.
    for (int s = 0; s < 24; s += 8)
        if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > 40) return false;
    return true;
}

::testing::AssertionResult Corners(const PHOTO_PIXELS& img, std::vector<uint32_t> want) {
    // Samples are taken four pixels in from each corner, away from the edges where JPEG smears
    // colours. That requires an image at least nine pixels on each side. The want order is
    // top-left, top-right, bottom-left, bottom-right, matching Quadrants.
    const int m = 4;
    const uint32_t got[4] = {At(img, m, m), At(img, img.w - 1 - m, m), At(img, m, img.h - 1 - m),
                             At(img, img.w - 1 - m, img.h - 1 - m)};
    for (int i = 0; i < 4; ++i)
        if (!Near(got[i], want[i]))
            return ::testing::AssertionFailure() << "corner " << i << " is " << std::hex << got[i] << ", not " << want[i];
    return ::testing::AssertionSuccess();
}

// The error text DecodePhoto fills in is discarded. Limits default to PHOTO_LIMITS' own defaults.
PHOTO_ERROR Decode(const std::string& bytes, PHOTO_PIXELS& img, const PHOTO_LIMITS& limits = {}) {
    std::string why;
    return GAME::DecodePhoto(bytes.data(), bytes.size(), limits, img, why);
}

// Paths are made relative to root and sorted, so a comparison does not depend on the order the
// directory iterator returns entries.
std::vector<std::string> FilesUnder(const std::string& root) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) names.push_back(fs::relative(e.path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
}

// A scratch tree holding the pictures folder under its real name, plus a sibling directory for
// files that come from outside it. Only outside is created here. Tests that need folder to exist
// beforehand create it themselves.
struct Store {
    testsupport::TempDir root;
    std::string folder = root / OWN_PICTURES::kFolderName;
    std::string outside = root / "elsewhere";
    Store() { fs::create_directories(outside); }
    // Returns the full path so a call can be passed straight to Import.
    std::string Put(const std::string& dir, const std::string& name, const std::string& bytes) {
        testsupport::WriteFile(dir + "/" + name, bytes);
        return dir + "/" + name;
    }
};

} // namespace

TEST(PhotoImport, EveryFormatDecodesAtTheStoredSize) {
    for (const char* format : {"jpg", "png", "webp", "bmp"}) {
        SCOPED_TRACE(format);
        PHOTO_PIXELS img;
        ASSERT_EQ(Decode(Encode(format, 640, 480), img), PHOTO_ERROR::None);
        int w = 0, h = 0;
        // The expected size comes from the same StoredSize the importer is tested against. The
        // test therefore checks that decoding follows it, not any fixed number.
        GAME::StoredSize(640, 480, PHOTO_LIMITS{}, w, h);
        EXPECT_EQ(img.w, w);
        EXPECT_EQ(img.h, h);
        EXPECT_TRUE(Corners(img, {kRed, kGreen, kBlue, kWhite}));
    }
}

// Row o - 1 of shown is what each EXIF orientation o should look like after turning. For example,
// orientation 3 puts white top-left and red bottom-right: a half turn.
TEST(PhotoImport, ExifOrientationTurnsThePictureUpright) {
    // Corners top-left, top-right, bottom-left, bottom-right as shown.
    const std::vector<std::vector<uint32_t>> shown = {
        {kRed, kGreen, kBlue, kWhite}, {kGreen, kRed, kWhite, kBlue}, {kWhite, kBlue, kGreen, kRed},
        {kBlue, kWhite, kRed, kGreen}, {kRed, kBlue, kGreen, kWhite}, {kBlue, kRed, kWhite, kGreen},
        {kWhite, kGreen, kBlue, kRed}, {kGreen, kWhite, kRed, kBlue}};
    // One encoding is reused for every orientation. WithOrientation takes its argument by value,
    // so each case gets a fresh copy with a single EXIF segment.
    const std::string jpeg = Encode("jpg", 320, 192);
    for (int o = 1; o <= 8; ++o) {
        SCOPED_TRACE("orientation " + std::to_string(o));
        const std::string bytes = WithOrientation(jpeg, o);
        EXPECT_EQ(GAME::PhotoOrientation(bytes.data(), bytes.size()), o);
        PHOTO_PIXELS img;
        ASSERT_EQ(Decode(bytes, img), PHOTO_ERROR::None);
        // Orientations 1 to 4 keep the 320 x 192 picture wider than tall. Orientations 5 to 8 swap
        // its sides.
        EXPECT_EQ(img.w > img.h, o <= 4);
        EXPECT_TRUE(Corners(img, shown[static_cast<size_t>(o - 1)]));
    }
}

// 10000 x 10000 is exactly 100 million pixels and passes the size check, but the header-only file
// then fails to decode. 10000 x 10001 goes over the limit and is refused before decoding. 24 x 24
// is the smallest square accepted, and 23 x 23 is not.
TEST(PhotoImport, SizeAndDamageAreRefusedWithTheirReason) {
    const std::string png = Encode("png", 200, 150), jpg = Encode("jpg", 200, 150), bmp = Encode("bmp", 200, 150);
    struct Case {
        const char* what;
        std::string bytes;
        PHOTO_ERROR want;
    } cases[] = {
        {"100 megapixels claimed", PngHeader(10000, 10000), PHOTO_ERROR::NotAnImage}, // passes the size check
        {"a pixel more than 100 megapixels", PngHeader(10000, 10001), PHOTO_ERROR::TooManyPixels},
        {"a huge PNG header", PngHeader(0x7FFFFFFF, 0x7FFFFFFF), PHOTO_ERROR::TooManyPixels},
        {"a huge JPEG header", JpegHeader(65535, 65535), PHOTO_ERROR::TooManyPixels},
        {"a huge BMP header", BmpHeader(20000, -20000), PHOTO_ERROR::TooManyPixels},
        {"1 x 1", Encode("png", 1, 1), PHOTO_ERROR::TooSmall},
        {"24 x 24, doubled to three pieces", Encode("png", 24, 24), PHOTO_ERROR::None},
        {"23 x 23", Encode("png", 23, 23), PHOTO_ERROR::TooSmall},
        {"too narrow for three pieces", Encode("png", 2000, 20), PHOTO_ERROR::TooSmall},
        {"text", "just some words, not a picture", PHOTO_ERROR::NotAnImage},
        {"empty", "", PHOTO_ERROR::NotAnImage},
        {"GIF", "GIF89a\x10\0\x10\0", PHOTO_ERROR::NotAnImage},
        {"truncated PNG", png.substr(0, png.size() / 2), PHOTO_ERROR::NotAnImage},
        {"truncated JPEG", jpg.substr(0, jpg.size() * 2 / 3), PHOTO_ERROR::NotAnImage},
        {"truncated BMP", bmp.substr(0, bmp.size() / 2), PHOTO_ERROR::NotAnImage},
        {"JPEG header only", jpg.substr(0, 300), PHOTO_ERROR::NotAnImage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PHOTO_PIXELS img;
        EXPECT_EQ(Decode(c.bytes, img), c.want);
        // Only the accepted 24 x 24 case reaches here, and its doubled width of 48 is checked.
        if (c.want == PHOTO_ERROR::None) EXPECT_EQ(img.w, 48);
    }
}

TEST(PhotoImport, ThePictureIsNeverMadeMoreThanTwiceItsSize) {
    PHOTO_PIXELS img;
    ASSERT_EQ(Decode(Encode("png", 100, 60), img), PHOTO_ERROR::None);
    // 100 x 60 is scaled up by exactly two, to 200 x 120.
    EXPECT_EQ(img.w, 200);
    EXPECT_EQ(img.h, 120);
    // A large photo comes down to what the board shows.
    int w = 0, h = 0;
    GAME::StoredSize(6000, 4000, PHOTO_LIMITS{}, w, h);
    // A 6000 x 4000 photo must shrink to within 1% of targetPixels while keeping its 3:2 shape.
    EXPECT_LE(static_cast<double>(w) * h, PHOTO_LIMITS{}.targetPixels * 1.01);
    EXPECT_NEAR(static_cast<double>(w) / h, 1.5, 0.01);
}

TEST(OwnPictures, FilesOfTheWrongKindOrSizeAreRefused) {
    Store s;
    const std::string photo = s.Put(s.outside, "photo.png", Encode("png", 300, 200));
    PHOTO_LIMITS tight;
    // A limit one byte below the file's size refuses it, and a limit equal to it accepts it. The
    // byte limit is therefore inclusive.
    tight.maxFileBytes = fs::file_size(photo) - 1;
    OWN_PICTURES small(s.folder, tight);
    EXPECT_EQ(small.Import(photo).error, PHOTO_ERROR::FileTooLarge);
    PHOTO_LIMITS exact;
    exact.maxFileBytes = fs::file_size(photo);
    OWN_PICTURES fits(s.folder, exact);
    EXPECT_EQ(fits.Import(photo).error, PHOTO_ERROR::None);

    // This third store uses the same folder. The one picture it later reports is the one fits
    // imported just above.
    OWN_PICTURES store(s.folder);
    // Over 200 MB, refused before a byte is read (the file is sparse).
    const std::string big = s.outside + "/big.jpg";
    // The comma expression first writes an empty file and then yields its path. truncate then
    // extends it to 200,000,001 bytes without writing data.
    ASSERT_EQ(truncate((testsupport::WriteFile(big, ""), big).c_str(), 200'000'001), 0);
    EXPECT_EQ(store.Import(big).error, PHOTO_ERROR::FileTooLarge);
    EXPECT_EQ(store.Import(s.outside).error, PHOTO_ERROR::NotAFile);
    EXPECT_EQ(store.Import(s.outside + "/missing.jpg").error, PHOTO_ERROR::Unreadable);
    // The .jpg name does not make the file an image: content decides.
    EXPECT_EQ(store.Import(s.Put(s.outside, "notes.jpg", "not a picture")).error, PHOTO_ERROR::NotAnImage);
    // Nothing refused came into the folder.
    ASSERT_EQ(store.Pictures().size(), 1u);
    EXPECT_FALSE(fs::exists(s.folder + "/notes.jpg"));
    EXPECT_FALSE(fs::exists(s.folder + "/big.jpg"));
}

TEST(OwnPictures, AnImportedFileIsCopiedAndTheOriginalLeftAlone) {
    Store s;
    const std::string bytes = Encode("jpg", 400, 300);
    // The non-ASCII file name checks that names pass through the import unchanged.
    const std::string photo = s.Put(s.outside, "Отпуск 2024.jpg", bytes);
    const auto before = fs::last_write_time(photo);
    OWN_PICTURES store(s.folder);
    const GAME::PHOTO_RESULT r = store.Import(photo);
    ASSERT_EQ(r.error, PHOTO_ERROR::None);
    EXPECT_EQ(r.source, "Отпуск 2024.jpg");
    EXPECT_EQ(testsupport::ReadFile(photo), bytes);
    // An unchanged write time shows the import read the original without touching it.
    EXPECT_EQ(fs::last_write_time(photo), before);
    EXPECT_EQ(testsupport::ReadFile(s.folder + "/Отпуск 2024.jpg"), bytes);
    // The stored files carry the game's own names, all inside the folder.
    EXPECT_TRUE(OWN_PICTURES::IsStoredName(OWN_PICTURES::PictureName(r.id)));
    EXPECT_EQ(FilesUnder(s.root.path()),
              (std::vector<std::string>{"elsewhere/Отпуск 2024.jpg", "Мои картинки/.store/index.txt",
                                        "Мои картинки/.store/" + r.id + "-thumb.jpg",
                                        "Мои картинки/.store/" + r.id + ".jpg", "Мои картинки/Отпуск 2024.jpg"}));
    // The same photo again is found, not copied twice; another photo of the
    // same name takes a free name.
    EXPECT_TRUE(store.Import(photo).known);
    // Same name, different bytes (PNG content under a .jpg name), taken from another directory. It
    // is stored as a separate picture under the free name with " (2)".
    const GAME::PHOTO_RESULT other = store.Import(s.Put(s.root.path(), "Отпуск 2024.jpg", Encode("png", 300, 300)));
    ASSERT_EQ(other.error, PHOTO_ERROR::None);
    EXPECT_NE(other.id, r.id);
    EXPECT_TRUE(fs::exists(s.folder + "/Отпуск 2024 (2).jpg"));
    EXPECT_EQ(store.Pictures().size(), 2u);
}

TEST(OwnPictures, TheFolderIsReadAtEveryScanAndRemembered) {
    Store s;
    fs::create_directories(s.folder);
    s.Put(s.folder, "b.png", Encode("png", 300, 200));
    s.Put(s.folder, "a.webp", Encode("webp", 200, 300));
    // readme.txt is ignored rather than refused, since it is not named as a picture. .hidden.jpg
    // is skipped as a hidden file. Only broken.jpg is reported.
    s.Put(s.folder, "readme.txt", "not a picture, and not named as one");
    s.Put(s.folder, ".hidden.jpg", Encode("jpg", 300, 200));
    s.Put(s.folder, "broken.jpg", "not a picture at all");
    {
        OWN_PICTURES store(s.folder);
        const auto refused = store.Scan();
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].source, "broken.jpg");
        ASSERT_EQ(store.Pictures().size(), 2u);
        // Pictures are listed by source name, so a.webp comes before b.png, whichever was written
        // first.
        EXPECT_EQ(store.Pictures()[0].source, "a.webp");
        EXPECT_EQ(store.Pictures()[1].source, "b.png");
        EXPECT_LT(store.Pictures()[0].w, store.Pictures()[0].h);
    }
    // After a restart the index knows every file: nothing is decoded again,
    // and the broken file is not reported again.
    OWN_PICTURES again(s.folder);
    EXPECT_TRUE(again.Scan().empty());
    ASSERT_EQ(again.Pictures().size(), 2u);
    const std::string id = again.Pictures()[1].id;
    // A known file is not imported again (that would write its picture anew).
    fs::remove(again.PictureFile(id));
    EXPECT_TRUE(again.Scan().empty());
    EXPECT_FALSE(fs::exists(again.PictureFile(id)));
    // A file taken out of the folder leaves the book, and its pictures go.
    fs::remove(s.folder + "/a.webp");
    // The id is read before Scan, while a.webp is still listed first.
    const std::string gone = again.Pictures()[0].id;
    again.Scan();
    ASSERT_EQ(again.Pictures().size(), 1u);
    EXPECT_FALSE(fs::exists(again.ThumbFile(gone)));
    // A damaged index is read anew.
    testsupport::WriteFile(s.folder + "/.store/index.txt", "\x01\x02garbage\n");
    OWN_PICTURES fresh(s.folder);
    fresh.Scan();
    EXPECT_EQ(fresh.Pictures().size(), 1u);
}

TEST(OwnPictures, RemovedPictureKeepsThePlayersFile) {
    Store s;
    const std::string bytes = Encode("jpg", 300, 200);
    OWN_PICTURES store(s.folder);
    const std::string id = store.Import(s.Put(s.outside, "cat.jpg", bytes)).id;
    ASSERT_FALSE(id.empty());
    // Remove moves the player's file into a subfolder instead of deleting it, and drops the game's
    // stored picture.
    ASSERT_TRUE(store.Remove(id));
    EXPECT_TRUE(store.Pictures().empty());
    EXPECT_FALSE(fs::exists(s.folder + "/cat.jpg"));
    EXPECT_EQ(testsupport::ReadFile(s.folder + "/Удалённые/cat.jpg"), bytes);
    EXPECT_FALSE(fs::exists(store.PictureFile(id)));
    // The subfolder is not scanned, so the moved file does not come back as a picture.
    store.Scan();
    EXPECT_TRUE(store.Pictures().empty());
    // Put back, it is the same picture again, so its saves find it.
    fs::rename(s.folder + "/Удалённые/cat.jpg", s.folder + "/cat.jpg");
    store.Scan();
    ASSERT_EQ(store.Pictures().size(), 1u);
    EXPECT_EQ(store.Pictures()[0].id, id);
}

TEST(OwnPictures, OnlyTheStoresNamesLeadIntoIt) {
    // The folder is process-wide state. It is cleared at the end so later tests do not inherit it.
    GAME::SetOwnPicturesFolder("/home/p/Мои картинки");
    EXPECT_EQ(GAME::OwnPictureFile("photo-0123456789abcdef.jpg"), "/home/p/Мои картинки/.store/photo-0123456789abcdef.jpg");
    EXPECT_EQ(GAME::OwnPictureFile("photo-0123456789abcdef-thumb.jpg"),
              "/home/p/Мои картинки/.store/photo-0123456789abcdef-thumb.jpg");
    // Each of these is refused: a wrong extension, a path climbing out of the store, a plain name,
    // an empty name, a non-hex digit, and a trailing path part.
    for (const char* name : {"photo-0123456789abcdef.png", "photo-../../etc/pass.jpg", "forest.jpg", "",
                             "photo-0123456789abcdeg.jpg", "photo-0123456789abcdef.jpg/x"})
        EXPECT_EQ(GAME::OwnPictureFile(name), "") << name;
    GAME::SetOwnPicturesFolder("");
}

TEST(PhotoWorker, ImportsOffTheCallersThreadAndReportsOnce) {
    Store s;
    const std::string a = s.Put(s.outside, "a.png", Encode("png", 300, 200));
    const std::string b = s.Put(s.outside, "b.jpg", Encode("jpg", 300, 200));
    const std::string bad = s.Put(s.outside, "bad.jpg", "no picture");
    GAME::PHOTO_WORKER::NEWS all;
    {
        GAME::PHOTO_WORKER worker(s.folder);
        for (const std::string& path : {a, bad, b}) worker.Import(path);
        // Polls for up to 600 x 10 ms, six seconds in all, before giving up.
        for (int i = 0; i < 600 && !worker.Idle(); ++i) SDL_Delay(10);
        ASSERT_TRUE(worker.Idle());
        EXPECT_FLOAT_EQ(worker.Progress(), 1.0f);
        all = worker.Take();
        // Take hands over everything gathered so far and empties it. A second call reports nothing
        // changed.
        EXPECT_FALSE(worker.Take().changed) << "news are taken once";
        // Work still queued when the worker goes is dropped, not waited for.
        for (int i = 0; i < 20; ++i) worker.Import(a);
    }
    ASSERT_TRUE(all.changed);
    EXPECT_EQ(all.pictures.size(), 2u);
    ASSERT_EQ(all.refused.size(), 1u);
    EXPECT_EQ(all.refused[0].source, "bad.jpg");
    // show names the last picture imported.
    EXPECT_EQ(all.show, all.pictures.back().id);
}

// Names on the command line are the player's, relative to where the game was
// started: they are made whole before the game moves into its own folder.
TEST(PhotoArguments, RelativeNamesAreMadeWholeAndOptionsSkipped) {
    testsupport::TempDir dir;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // The directory is read back rather than using dir.path(), so the expected names use whatever
    // form current_path reports.
    const std::filesystem::path here = std::filesystem::current_path();
    // Drains any photos left pending by earlier calls so only this test's arguments are seen.
    GAME::TakePendingPhotos();
    // Arguments starting with a dash are skipped as options, until "--". After it, -odd.png is
    // taken as a file name.
    char prog[] = "kusochki", rel[] = "holiday.jpg", opt[] = "--fullscreen", abs[] = "/pictures/b.png",
         ends[] = "--", dash[] = "-odd.png";
    char* argv[] = {prog, rel, opt, abs, ends, dash};
    GAME::TakePhotoArguments(6, argv);
    const std::vector<std::string> got = GAME::TakePendingPhotos();
    // The starting directory is restored before checking, so the process does not stay inside the
    // temporary directory.
    std::filesystem::current_path(before);
    const std::vector<std::string> want = {(here / "holiday.jpg").string(), "/pictures/b.png",
                                           (here / "-odd.png").string()};
    EXPECT_EQ(got, want);
}
