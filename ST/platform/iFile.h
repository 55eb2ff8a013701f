#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ZEMVECPTR.h"

struct zip;
struct zip_stat;

namespace ZEM {

// File and folder helpers, the per-user documents folder, raw record files and
// the reader for the game's password-protected resource packs.
class iFile {
public:
    iFile();
    ~iFile();
    iFile(const iFile&) = delete;
    iFile& operator=(const iFile&) = delete;

    // Packs: 1 for success, -1 for failure. Every failure says on standard
    // output which pack and entry failed (never the password).
    int ZipOpen(const char* pack);
    // Opens a pack held in memory (the bytes must outlive the open pack).
    int ZipOpenMemory(const void* data, size_t size);
    int ZipFindFile(const char* name);
    int ZipReadFile(const char* password);
    int ZipClearData();
    int ZipCloze();
    int ZipJustGetMeFile(const char* name);
    void ZipSetCurrentPack(const char* pack) { currentPack = pack; }
    void ZipSetCurrentPass(const char* pass) { currentPassword = pass; }
    // Bytes of the entry last read by ZipReadFile (valid until ZipClearData).
    char* GetReadBuffer() const { return readBuffer.get(); }
    uint64_t GetReadSize() const { return entrySize; }
    const char* GetEntryName() const { return entryName.c_str(); }
    // Entries are read whole into memory: a pack that claims more than this
    // for one entry is damaged or hostile, and the entry is refused.
    static constexpr uint64_t kMaxEntrySize = 64u << 20;

    // Files and folders.
    bool CheckFileExist(const char* path) const;
    int CreateNewEmptyFile(const char* path);
    char* FileRead(const char* path);
    // Reads a whole file that must be a regular file of at most limit bytes
    // (a folder, device or oversized file where a file is expected is
    // refused, never read). False with the reason in *why.
    static bool ReadFileBounded(const std::string& path, std::string& out, size_t limit = kMaxFileSize,
                                std::string* why = nullptr);
    // The largest file the game reads as a whole (configuration, saves, fonts).
    static constexpr size_t kMaxFileSize = 64u << 20;
    int FileDel(const char* path);
    bool DirDel(const char* path);
    int WriteInFileBack(const char* path, const char* text);
    int WriteInFileFirst(const char* path, const char* text);
    // Writes the bytes durably (see DurableFile.h): the old file stays whole
    // until the new one is complete and on the disk. With replace false an existing path is never
    // overwritten. 0 on success; otherwise 1, the old file untouched and why
    // in *error (when given).
    int WriteFileAtomic(const char* path, const void* data, size_t size, bool replace = true,
                        std::string* error = nullptr);
    char* GetCurrentDir();
    int SetCurrentDir(const char* path);
    int CreateDir(const char* path);
    ZEMVECPTR<char*>* FindDir(const char* folder, const char* mask, int mode);
    // Whether a listing mask takes a name: "*" and "*.*" take every name,
    // "*.pzl" the names with that extension (case as the file system has it).
    static bool MaskMatches(const char* mask, const char* name);
    // The user's documents folder, without a trailing "/"; empty when the
    // user has no home folder at all.
    std::string GetFolderPath();
    // The user's home: HOME, or the password database's entry when HOME is
    // unset (never the current folder, which is the game's own); empty when
    // there is none.
    static std::string HomeFolder();
    int SaveData(const char* path, const void* data, int size);
    int LoadData(const char* path, void* data, int size);
    void ShowMessage(const char* text, const char* caption);
    // Opens a web or mail address, a desktop link file, a document (with the
    // desktop's opener) or runs a program; true if that started.
    bool fOpenURL(const char* target);

    // What opening a target does: run a program in its folder, or hand an
    // escaped address to the desktop's opener; nothing for what is missing
    // or for a link to anything but the web or mail.
    struct OpenAction {
        enum Kind { None, Program, Link } kind = None;
        std::string target;  // the program's full path, or the address
        std::string folder;  // a program's working directory
    };
    static OpenAction PlanOpen(const char* target);
    // Starts a program without a shell, in folder; true if it started.
    static bool RunProgram(const std::string& program, const std::string& folder);
    // "file://" address of an absolute path, percent-encoded.
    static std::string FileUrl(const std::string& absolutePath);
    // A web address with spaces, quotes, control bytes and non-ASCII encoded.
    static std::string EscapeLink(const std::string& url);
    // folder + "/" + a relative path that stays inside folder ("" if it would not).
    static std::string JoinInside(const std::string& folder, const std::string& relative);

    // The log, switched off unless LogInit is called (the game never does).
    void LogInit(const char* name, const char* folder);
    int Log(const char* text, bool append);
    int Log(int value, bool append);
    int Log(float value, bool append);
    int Log(const char* text, const char* text2, bool append);
    int Log(const char* text, int value, bool append);
    int Log(const char* text, float value, bool append);

    // Path of a file inside folder, taking only the last component of name,
    // so that a name from outside ("..", "a/b") can never leave the folder.
    // Empty when name has no usable file name.
    static std::string SafeJoin(const std::string& folder, const std::string& name);
    // A name is a plain file or folder name: not empty, not "." or "..",
    // no "/" or "\" and no control characters.
    static bool IsPlainName(const std::string& name);

    // Current pack and password, read by every resource loader; null = load from disk.
    const char* currentPack = nullptr;
    const char* currentPassword = nullptr;

private:
    std::string directory;
    bool logEnabled = false;
    std::string logFileName;
    std::string logDirectory;
    std::string packName;
    std::string entryName;
    std::unique_ptr<char[]> readBuffer;
    uint64_t entrySize = 0;
    int64_t entryIndex = -1;
    zip* pack = nullptr;

    int ReadFailed(const char* why);
};

// Hides a password in log lines: keeps its length visible, never its letters.
std::string MaskSecret(const char* secret);

extern iFile ifile;

} // namespace ZEM
