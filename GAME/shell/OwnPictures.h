#pragma once
// The player's own pictures: photos turned into puzzle pictures. A photo is
// checked, decoded, turned upright, scaled for the board and kept in the
// store inside the player's pictures folder, with a thumbnail. Nothing here
// needs a window; the store is changed from one thread at a time.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace GAME {

// Why a photo was refused.
enum class PHOTO_ERROR {
    None,
    Unreadable,   // missing, no permission, read error
    NotAFile,     // a folder or a device
    FileTooLarge, // over the file-size limit
    TooManyPixels, // the header claims more than the pixel limit
    NotAnImage,   // not one of the formats, damaged or truncated
    TooSmall,     // 1 x 1, or too narrow for three pieces across
    StoreFailed,  // the store could not be written
};

// What import accepts and what it makes.
struct PHOTO_LIMITS {
    uint64_t maxFileBytes = 200ull * 1000 * 1000;
    uint64_t maxPixels = 100ull * 1000 * 1000;
    // The picture is brought to about this many pixels: what the board
    // shows of a picture on the largest screen the game offers.
    double targetPixels = 0.5 * 1820.0 * 980.0;
    int maxLongSide = 2048;
    double maxUpscale = 2.0;
    // The shorter side must hold three pieces of this many pixels.
    int minPiecePixels = 16;
    int thumbLongSide = 256;
};

// A photo upright and at its stored size: 0xAARRGGBB words, row after row.
struct PHOTO_PIXELS {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
};

// One picture of the store.
struct OWN_PICTURE {
    std::string id;      // the stored name's stem, "photo-" and 16 hex digits
    std::string source;  // the player's file in the pictures folder
    int w = 0, h = 0;    // the stored picture's size
};

// The outcome of one photo.
struct PHOTO_RESULT {
    PHOTO_ERROR error = PHOTO_ERROR::None;
    std::string source; // the file's name as the player knows it (last part of the path)
    std::string why;    // for the log
    std::string id;     // the picture, when imported
    bool known = false; // it was in the store already
};

// The size a JPEG, PNG, WebP or BMP header declares; false for other data.
bool PeekPhotoSize(const void* data, size_t size, int& w, int& h);
// The EXIF orientation (1-8) of a JPEG; 1 when it has none.
int PhotoOrientation(const void* data, size_t size);
// Decodes, turns upright and scales the bytes of a photo.
PHOTO_ERROR DecodePhoto(const void* data, size_t size, const PHOTO_LIMITS& limits, PHOTO_PIXELS& out,
                        std::string& why);
// The stored size of a w x h picture (w, h upright).
void StoredSize(int w, int h, const PHOTO_LIMITS& limits, int& sw, int& sh);

// The store: the player's pictures folder (photos the player put there, or
// that came by drop or command line and were copied in), its hidden store
// of prepared pictures and thumbnails, and the index that ties them.
class OWN_PICTURES {
public:
    static constexpr const char* kFolderName = "Мои картинки";
    static constexpr const char* kDeletedName = "Удалённые";
    static constexpr const char* kStoreName = ".store";
    // What a save names as the pack of an own picture.
    static constexpr const char* kPackName = "photos";

    explicit OWN_PICTURES(std::string folder, PHOTO_LIMITS limits = {});

    // Creates the folder; false when it cannot be made.
    bool Prepare();
    // Imports the folder's image files the index does not know yet, and
    // forgets pictures whose file was taken away. The refusals of new files.
    std::vector<PHOTO_RESULT> Scan();
    // Imports a file from anywhere; a file from outside the folder is copied
    // in under its own name (a free one), the original left as it is.
    PHOTO_RESULT Import(const std::string& path);
    // Takes a picture out of the book: its file moves to the deleted
    // pictures' subfolder, its stored picture and thumbnail go.
    bool Remove(const std::string& id);

    const std::vector<OWN_PICTURE>& Pictures() const { return pictures; }
    // How far the photo in hand is (0 to 1), for a progress shown elsewhere.
    void ReportProgress(std::atomic<float>* to) { progress = to; }
    const std::string& Folder() const { return folder; }
    std::string StoreFolder() const;
    std::string PictureFile(const std::string& id) const;
    std::string ThumbFile(const std::string& id) const;

    // Whether a name is one of the store's picture or thumbnail names.
    static bool IsStoredName(const std::string& name);
    static std::string PictureName(const std::string& id) { return id + ".jpg"; }
    static std::string ThumbName(const std::string& id) { return id + "-thumb.jpg"; }

private:
    struct ENTRY {
        std::string id; // empty: the file was refused
        std::string source;
        uint64_t size = 0;
        int64_t mtime = 0;
        int w = 0, h = 0;
    };
    std::string folder;
    PHOTO_LIMITS limits;
    std::vector<ENTRY> index;
    std::vector<OWN_PICTURE> pictures;
    bool indexRead = false;
    std::atomic<float>* progress = nullptr;

    void Reached(float part) {
        if (progress) progress->store(part);
    }

    void ReadIndex();
    bool WriteIndex();
    void ListPictures();
    // Imports bytes under the given source name and adds the entry to the
    // index (a refused one too when rememberRefusal).
    PHOTO_RESULT Store(const std::string& bytes, ENTRY entry, bool rememberRefusal);
    std::string FreeName(const std::string& name) const;
};

// The folder of the own pictures (set at start; empty before).
const std::string& OwnPicturesFolder();
void SetOwnPicturesFolder(const std::string& folder);
// The file of a stored picture or thumbnail name; empty when the name is
// not one of the store's.
std::string OwnPictureFile(const std::string& name);

} // namespace GAME
