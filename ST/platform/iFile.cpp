/*
 * Wraps the platform's file services behind one global object: entries read out of zip packs
 * through libzip, bounded whole-file reads, durable and plain writes, folder listings and
 * deletion, the home and documents folders, a plain-text log, and opening links or programs. The
 * pack methods share state: ZipOpen or ZipOpenMemory sets the pack, ZipFindFile records the
 * entry's index and claimed size, ZipReadFile fills readBuffer, and ZipClearData and ZipCloze undo
 * these, so they are called in that order. IsPlainName, JoinInside and SafeJoin refuse names that
 * would step outside a folder, and PlanOpen decides what fOpenURL does before RunProgram or the
 * desktop's opener acts.
 */
#include "platform/iFile.h"

#include "platform/DurableFile.h"
#include "app/Log.h"
#include "app/TestLog.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <fnmatch.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ZEM {

// The shared instance, declared extern in the header; SaveXmlFile writes through it.
iFile ifile;

// Only the length survives: "abc" becomes "***"; a null password prints "(none)", so it is told
// apart from an empty one, which prints nothing.
std::string MaskSecret(const char* secret) {
    if (!secret) return "(none)";
    return std::string(std::strlen(secret), '*');
}

iFile::iFile() = default;

// Drops any buffer left from the last read, then discards the open pack without writing to it.
iFile::~iFile() {
    ZipClearData();
    ZipCloze();
}

// ---------------------------------------------------------------- packs

int iFile::ZipOpen(const char* packPath) {
    // Each resource load opens its pack again; close the previous handle so
    // loads that do not close it themselves do not pile up open files.
    ZipCloze();
    // ZipCloze has already run, so a null path leaves no pack open and no entry chosen.
    if (!packPath) return -1;
    // Kept for every later error line about this pack, including those of ZipFindFile and
    // ZipReadFile.
    packName = packPath;
    int err = 0;
    pack = zip_open(packPath, ZIP_RDONLY, &err);
    entryIndex = -1;
    if (!pack) {
        zip_error_t error;
        // zip_open reports only a code; it is wrapped in a zip_error_t to get its text, and
        // finished afterwards.
        zip_error_init_with_code(&error, err);
        ZEM::Log(ZEM::LogLevel::Error, "Zip open fail %s: %s\n", packPath, zip_error_strerror(&error));
        zip_error_fini(&error);
        return -1;
    }
    return 1;
}

int iFile::ZipOpenMemory(const void* data, size_t size) {
    ZipCloze();
    packName = "(memory)";
    zip_error_t error;
    zip_error_init(&error);
    // Flag 0: the library does not free data, so the caller's bytes must outlive the pack.
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    if (source) {
        pack = zip_open_from_source(source, ZIP_RDONLY, &error);
        // On success the pack owns the source; on failure it is still ours and is freed here.
        if (!pack) zip_source_free(source);
    }
    if (!pack) ZEM::Log(ZEM::LogLevel::Error, "Zip open fail %s: %s\n", packName.c_str(), zip_error_strerror(&error));
    zip_error_fini(&error);
    return pack ? 1 : -1;
}

// Walks the entries in directory order and compares raw stored names byte for byte, so the match
// is case-sensitive and the first of duplicate names wins.
int iFile::ZipFindFile(const char* name) {
    entryIndex = -1;
    if (!pack || !name) return -1;
    zip_int64_t count = zip_get_num_entries(pack, 0);
    // An empty pack can hold no name, so it fails with the same line as a miss.
    if (count <= 0) {
        ZEM::Log(ZEM::LogLevel::Error, "Zip not find %s\n", name);
        return -1;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* stored = zip_get_name(pack, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!stored) continue;
        entryName = stored;
        if (std::strcmp(stored, name) == 0) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(pack, static_cast<zip_uint64_t>(i), 0, &st) != 0) {
                ZEM::Log(ZEM::LogLevel::Error, "Zip read fail %s in %s: %s\n", name, packName.c_str(), zip_strerror(pack));
                return -1;
            }
            entryIndex = i;
            // When the directory gives no size, entrySize is 0, and ZipReadFile then accepts only
            // an empty entry.
            entrySize = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
            return 1;
        }
    }
    ZEM::Log(ZEM::LogLevel::Error, "Zip not find %s\n", name);
    return -1;
}

// Every read failure ends here: it logs pack and entry (never the password), drops the buffer and
// yields -1, so callers write return ReadFailed(...).
int iFile::ReadFailed(const char* why) {
    ZEM::Log(ZEM::LogLevel::Error, "Zip read fail %s in %s: %s\n", entryName.c_str(), packName.c_str(), why);
    ZipClearData();
    return -1;
}

// Needs a successful ZipFindFile since the last ZipOpen; entryIndex is -1 otherwise and nothing is
// read.
int iFile::ZipReadFile(const char* password) {
    if (!pack || entryIndex < 0) return -1;
    // The directory's size is only a claim: refuse what no resource can be,
    // and never size a buffer from it beyond that.
    if (entrySize > kMaxEntrySize) return ReadFailed("larger than any resource may be");
    // Methods the zip library cannot undo are refused here: its own refusal
    // of them loses memory.
    zip_stat_t st;
    // The stat is taken again because ZipFindFile kept only the index and size.
    zip_stat_init(&st);
    if (zip_stat_index(pack, static_cast<zip_uint64_t>(entryIndex), 0, &st) != 0) return ReadFailed(zip_strerror(pack));
    if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
        return ReadFailed("compression method not supported");
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE &&
        !zip_encryption_method_supported(st.encryption_method, 0))
        return ReadFailed("encryption method not supported");
    zip_file_t* f = zip_fopen_index_encrypted(pack, static_cast<zip_uint64_t>(entryIndex), 0, password);
    if (!f) return ReadFailed(zip_strerror(pack));
    // A new buffer for every read, as consumers expect; the old one goes.
    ZipClearData();
    // The real length is what decompression delivers: read until the end,
    // one byte past the limit at most.
    std::string bytes;
    // Safe to reserve: the claim was checked against kMaxEntrySize above.
    bytes.reserve(static_cast<size_t>(entrySize));
    char chunk[65536];
    bool failed = false;
    for (;;) {
        // Each pass appends up to 64 KiB; the loop stops at the end of data, on an error, or after
        // the chunk that takes the total past kMaxEntrySize, so a directory that lies cannot make
        // it read without bound.
        zip_int64_t n = zip_fread(f, chunk, sizeof chunk);
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
        if (bytes.size() > kMaxEntrySize) break;
    }
    // The error text is copied out before zip_fclose frees the file it belongs to.
    std::string error = failed ? zip_file_strerror(f) : "";
    zip_fclose(f);
    if (failed) {
        // A bad checksum (as a wrong password usually gives) fails here.
        ZEM::Log(ZEM::LogLevel::Error, "ReadError\n");
        return ReadFailed(error.c_str());
    }
    if (bytes.size() > kMaxEntrySize) return ReadFailed("larger than any resource may be");
    // Example: a directory claiming 1000 bytes whose data inflate to 1200 is refused here, not cut
    // to 1000.
    if (bytes.size() != entrySize) {
        ZEM::Log(ZEM::LogLevel::Error, "ReadError\n");
        return ReadFailed("length differs from the pack's directory");
    }
    // The extra zero byte is not counted by GetReadSize, which returns entrySize; after the check
    // above that equals bytes.size().
    readBuffer = std::make_unique<char[]>(bytes.size() + 1); // zeroed: the text ends in a 0
    std::memcpy(readBuffer.get(), bytes.data(), bytes.size());
    return 1;
}

// Only the bytes go; the pack, entry index and entrySize stay, so GetReadSize still answers and
// ZipReadFile may run again.
int iFile::ZipClearData() {
    readBuffer.reset();
    return 1;
}

// zip_discard closes without writing anything back; returns 1 even when nothing was open.
int iFile::ZipCloze() {
    if (pack) zip_discard(pack);
    pack = nullptr;
    entryIndex = -1;
    return 1;
}

// Opens currentPack, finds name and reads it with currentPassword, stopping at the first step that
// fails; both must be set. The bytes are dropped and the pack closed afterwards, so only the
// result tells whether the entry could be read.
int iFile::ZipJustGetMeFile(const char* name) {
    bool ok = currentPack && currentPassword && ZipOpen(currentPack) == 1 && ZipFindFile(name) == 1 &&
              ZipReadFile(currentPassword) == 1;
    if (!ok) {
        ZEM::Log(ZEM::LogLevel::Error, "Error loading zip file named | %s| file | %s| pass | %s |\n",
                    currentPack ? currentPack : "", name ? name : "", MaskSecret(currentPassword).c_str());
    }
    ZipClearData();
    ZipCloze();
    return ok ? 1 : -1;
}

// ---------------------------------------------------------------- files

bool iFile::CheckFileExist(const char* path) const {
    // stat follows links, so a link to nothing counts as absent.
    struct stat st;
    return path && stat(path, &st) == 0;
}

int iFile::CreateNewEmptyFile(const char* path) {
    if (!CheckFileExist(path)) return 1;
    FILE* f = std::fopen(path, "wb");
    if (!f) return 1;
    std::fclose(f);
    return 0;
}

bool iFile::ReadFileBounded(const std::string& path, std::string& out, size_t limit, std::string* why) {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    out.clear();
    // O_NONBLOCK keeps opening a FIFO from waiting for a writer, and the fstat below then refuses
    // it as not regular; O_CLOEXEC keeps the descriptor out of programs started by RunProgram.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return fail("not a regular file");
    }
    // The size is checked before any allocation, so an oversized file costs no memory.
    if (static_cast<uint64_t>(st.st_size) > limit) {
        close(fd);
        return fail("too large (" + std::to_string(st.st_size) + " bytes)");
    }
    out.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        // A read interrupted by a signal is retried rather than taken as a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // errno is saved before close can change it.
            const int err = errno;
            close(fd);
            // out is emptied on every failure, so callers never see part of a file.
            out.clear();
            return fail(std::strerror(err));
        }
        if (n == 0) break;
        out.append(chunk, static_cast<size_t>(n));
        // The file may grow while it is read.
        if (out.size() > limit) {
            close(fd);
            out.clear();
            return fail("too large");
        }
    }
    close(fd);
    return true;
}

// The caller owns the buffer and frees it with delete[]; the added 0 lets it serve as text. Null
// for a null path or any refusal by ReadFileBounded.
char* iFile::FileRead(const char* path) {
    if (!path) return nullptr;
    std::string data;
    if (!ReadFileBounded(path, data)) return nullptr;
    char* buf = new char[data.size() + 1];
    std::memcpy(buf, data.data(), data.size());
    buf[data.size()] = 0;
    return buf;
}

// 0 when removed; 1 for null, missing, a folder or a failed removal. lstat makes a link count as
// itself, so a link to a folder is removed as a link.
int iFile::FileDel(const char* path) {
    if (!path) return 1;
    struct stat st;
    if (lstat(path, &st) != 0 || S_ISDIR(st.st_mode)) return 1;
    return std::remove(path) == 0 ? 0 : 1;
}

// Depth first: names are gathered and the listing closed before anything is removed, so no folder
// changes while it is being read. The first failure returns false and leaves whatever was not yet
// removed.
bool iFile::DirDel(const char* path) {
    if (!path) return false;
    DIR* d = opendir(path);
    if (!d) return false;
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.emplace_back(e->d_name);
    }
    closedir(d);
    std::string base(path);
    if (!base.empty() && base.back() != '/') base += '/';
    for (const auto& n : names) {
        std::string full = base + n;
        struct stat st;
        if (lstat(full.c_str(), &st) != 0) return false;
        // A link is removed as a link; the walk never follows it out of the tree.
        if (S_ISDIR(st.st_mode)) {
            if (!DirDel(full.c_str())) return false;
        } else {
            // A link's mode is left alone, since chmod would act on its target.
            if (!(st.st_mode & S_IWUSR) && !S_ISLNK(st.st_mode)) chmod(full.c_str(), st.st_mode | S_IWUSR);
            if (unlink(full.c_str()) != 0) return false;
        }
    }
    // The folder itself goes last, once its contents are gone.
    return rmdir(path) == 0;
}

namespace {

// Bounded like every other whole-file read; a missing file leaves out empty.
bool ReadWhole(const char* path, std::string& out) { return iFile::ReadFileBounded(path, out); }

} // namespace

// 0 on success. "ab" puts every write at the end; the seek and tell only measure the file, so an
// empty file gets no leading newline. Example: a file holding "Init" and text "x" becomes
// "Init\nx".
int iFile::WriteInFileBack(const char* path, const char* text) {
    if (!path) return 1;
    FILE* f = std::fopen(path, "ab");
    if (!f) return 1;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    if (size > 0) std::fputc('\n', f);
    if (text) std::fputs(text, f);
    std::fclose(f);
    return 0;
}

// Prepends: text "x" before "Init" gives "x\nInit"; a missing or unreadable old file counts as
// empty, giving just "x".
int iFile::WriteInFileFirst(const char* path, const char* text) {
    if (!path) return 1;
    std::string old;
    ReadWhole(path, old);
    // Written whole beside and renamed over: a crash never leaves the list half written.
    std::string bytes = text ? text : "";
    if (!old.empty()) bytes += "\n" + old;
    return WriteDurable(path, bytes.data(), bytes.size());
}

// A null path is passed on as an empty one.
int iFile::WriteFileAtomic(const char* path, const void* data, size_t size, bool replace, std::string* error) {
    DURABLE_OPTIONS options;
    options.replace = replace;
    return WriteDurable(path ? path : "", data, size, options, error);
}

// The returned pointer points into directory and holds only until the next call; an unknown folder
// gives "".
char* iFile::GetCurrentDir() {
    // No fixed buffer: the game may live in a folder with a long path.
    char* cwd = getcwd(nullptr, 0);
    directory = cwd ? cwd : "";
    std::free(cwd);
    return directory.data();
}

// Always returns 0; on failure the line is logged and the current folder stays as it was.
int iFile::SetCurrentDir(const char* path) {
    if (path && chdir(path) != 0) ZEM::Log(ZEM::LogLevel::Error, "Cannot change directory to %s\n", path);
    return 0;
}

// 0 when made, 1 when the path already exists (of any kind, not only a folder), 2 for null or any
// other failure.
int iFile::CreateDir(const char* path) {
    if (!path) return 2;
    if (mkdir(path, 0755) == 0) return 0;
    if (errno == EEXIST) return 1;
    return 2;
}

// fnmatch without flags: "*" also takes names starting with ".", and case matters.
bool iFile::MaskMatches(const char* mask, const char* name) {
    if (!mask || !name) return false;
    if (fnmatch(mask, name, 0) == 0) return true;
    // A mask ending in ".*" also takes names without an extension, so "*.*"
    // means every name, as folder masks always have.
    size_t n = std::strlen(mask);
    // Example: mask "*.*" and name "README": the plain match fails, and the stem "*" takes it;
    // "*.txt" gets the same second try with stem "*", so it also takes every name.
    if (n >= 2 && mask[n - 2] == '.' && mask[n - 1] == '*') {
        std::string stem(mask, n - 2);
        return fnmatch(stem.c_str(), name, 0) == 0;
    }
    return false;
}

// Mode 0 lists every matching entry, mode 1 only folders; any other mode, a null argument or an
// unreadable folder gives null. An empty folder name means the current folder.
ZEMVECPTR<char*>* iFile::FindDir(const char* folder, const char* mask, int mode) {
    if (!folder || !mask || (mode != 0 && mode != 1)) return nullptr;
    std::string dir(folder);
    if (dir.empty()) dir = ".";
    DIR* d = opendir(dir.c_str());
    if (!d) return nullptr;
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
        if (!MaskMatches(mask, e->d_name)) continue;
        if (mode == 1) {
            struct stat st;
            std::string full = dir + "/" + e->d_name;
            // stat follows links, so a link to a folder counts as a folder.
            if (stat(full.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        }
        names.emplace_back(e->d_name);
    }
    closedir(d);
    // A stable, alphabetical listing order, whatever the file system returns.
    std::sort(names.begin(), names.end());
    // Nodes are pushed at the front, so the returned head holds the alphabetically last name with
    // the highest index: "a","b" give head "b" (index 1), then "a" (index 0). The caller frees the
    // list with FreeNameList.
    ZEMVECPTR<char*>* head = nullptr;
    int index = 0;
    for (const auto& n : names) {
        auto* node = new ZEMVECPTR<char*>;
        node->index = index++;
        node->value = new char[n.size() + 1];
        std::memcpy(node->value, n.c_str(), n.size() + 1);
        node->next = head;
        head = node;
    }
    return head;
}

namespace {

// The documents folder named in the user's XDG settings, if any.
std::string XdgDocumentsFromConfig(const std::string& home) {
    // An empty XDG_CONFIG_HOME counts as unset.
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    std::string file = (cfg && *cfg) ? std::string(cfg) : home + "/.config";
    file += "/user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        // Only lines starting exactly with the key count; a commented or indented line is passed
        // over.
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string v = line.substr(key.size());
        // Example: XDG_DOCUMENTS_DIR="$HOME/Docs" with home "/home/u" gives "/home/u/Docs"; a
        // value that stays relative is skipped and later lines are tried.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.compare(0, 5, "$HOME") == 0) v = home + v.substr(5);
        // "$HOME/" alone means the feature is switched off: the home folder itself.
        if (!v.empty() && v[0] == '/') return v;
    }
    return {};
}

} // namespace

std::string iFile::HomeFolder() {
    const char* home = std::getenv("HOME");
    // Only an absolute HOME is taken; an empty or relative one falls through to the password
    // database.
    if (home && *home == '/') return home;
    if (const passwd* entry = getpwuid(getuid()))
        if (entry->pw_dir && entry->pw_dir[0] == '/') return entry->pw_dir;
    return {};
}

// Tries an absolute XDG_DOCUMENTS_DIR, then the user-dirs file, then home + "/Documents"; without
// a home folder the result is empty and nothing is made.
std::string iFile::GetFolderPath() {
    std::string path;
    const char* env = std::getenv("XDG_DOCUMENTS_DIR");
    std::string home = HomeFolder();
    if (env && *env == '/') {
        path = env;
    } else if (!home.empty()) {
        path = XdgDocumentsFromConfig(home);
        if (path.empty()) path = home + "/Documents";
    } else {
        return {};
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // The folder must exist for the game's own folders to be made inside it.
    std::string partial;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        partial += "/" + part;
        // Every prefix is tried and failures ignored, so existing ones simply fail:
        // "/home/u/Documents" tries "/home", "/home/u", then "/home/u/Documents".
        mkdir(partial.c_str(), 0755);
    }
    return path;
}

// Example: bytes 41 0A 42 are stored as 41 0D 0A 42, and LoadData turns them back; 0 only when
// every byte was written.
int iFile::SaveData(const char* path, const void* data, int size) {
    if (!path) return 1;
    FILE* f = std::fopen(path, "wb");
    if (!f) return 1;
    // Text-mode layout: every 0x0A byte is stored as 0x0D 0x0A.
    std::string out;
    out.reserve(static_cast<size_t>(size) + 16);
    const auto* p = static_cast<const unsigned char*>(data);
    for (int i = 0; i < size; ++i) {
        if (p[i] == 0x0A) out.push_back('\x0D');
        out.push_back(static_cast<char>(p[i]));
    }
    size_t written = std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
    return written == out.size() ? 0 : 1;
}

int iFile::LoadData(const char* path, void* data, int size) {
    if (!path) return 1;
    std::string in;
    if (!ReadWhole(path, in)) return 1;
    auto* p = static_cast<unsigned char*>(data);
    int n = 0;
    for (size_t i = 0; i < in.size() && n < size; ++i) {
        // A 0D is dropped only right before a 0A, so a lone 0D stays; reading stops after size
        // bytes, and bytes past the file's end are left as they were.
        if (in[i] == '\x0D' && i + 1 < in.size() && in[i + 1] == '\x0A') continue;
        p[n++] = static_cast<unsigned char>(in[i]);
    }
    return 0;
}

// The message always goes to both logs; the dialog, which blocks until dismissed, is skipped when
// the named environment variable is set.
void iFile::ShowMessage(const char* text, const char* caption) {
    ZEM::Log(ZEM::LogLevel::Error, "%s: %s\n", caption ? caption : "", text ? text : "");
    ZEM::TestLog("message", "caption=%s text=%s", caption ? caption : "", text ? text : "");
    if (!std::getenv("KUSOCHKI_NO_DIALOGS"))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption ? caption : "", text ? text : "", nullptr);
}

namespace {

// Percent-encodes every byte that may not stand as it is in an address;
// keep lists the signs that stay (besides letters and digits).
std::string PercentEncode(const std::string& text, const char* keep) {
    // Example with keep "/-._~": a space 0x20 becomes "%20" (high nibble 2, low 0), a byte 0xC3
    // becomes "%C3", and "/" stays.
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     (c > 0x20 && c < 0x7F && std::strchr(keep, c));
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

bool HasScheme(const std::string& url, const char* scheme) {
    size_t n = std::strlen(scheme);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

// Web and mail addresses only: a link must never name a local program.
bool IsWebLink(const std::string& url) {
    return HasScheme(url, "http://") || HasScheme(url, "https://") || HasScheme(url, "mailto:");
}

// The address of a desktop link file ("[InternetShortcut]" with a URL= line), or "".
std::string ShortcutAddress(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    bool section = false;
    // Reads at most 200 lines; trailing CR and spaces are cut so CRLF files work, and a UTF-8
    // byte-order mark is dropped from the first line. Only a URL= line inside [InternetShortcut]
    // counts, and the first one wins.
    for (int lines = 0; lines < 200 && std::getline(in, line); ++lines) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (lines == 0 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        if (!line.empty() && line[0] == '[') {
            section = line == "[InternetShortcut]";
        } else if (section && line.compare(0, 4, "URL=") == 0) {
            return line.substr(4);
        }
    }
    return {};
}

} // namespace

std::string iFile::FileUrl(const std::string& absolutePath) {
    return "file://" + PercentEncode(absolutePath, "/-._~");
}

std::string iFile::EscapeLink(const std::string& url) {
    // Reserved signs keep their meaning, and an existing %XX stays as it is;
    // spaces, quotes, control bytes and non-ASCII letters are encoded.
    return PercentEncode(url, "-._~:/?#[]@!$&'()*+,;=%");
}

// A target holding "://" or starting with mailto: is an address, and only web or mail ones pass;
// anything else is resolved on disk, and a missing path gives None.
iFile::OpenAction iFile::PlanOpen(const char* target) {
    OpenAction a;
    if (!target || !*target) return a;
    std::string t(target);
    if (t.find("://") != std::string::npos || HasScheme(t, "mailto:")) {
        if (IsWebLink(t)) {
            a.kind = OpenAction::Link;
            a.target = EscapeLink(t);
        }
        return a;
    }
    char resolved[4096];
    struct stat st;
    // realpath resolves links and "..", so the checks below and the program's folder apply to the
    // real file.
    if (!realpath(target, resolved) || stat(resolved, &st) != 0) return a;
    std::string path(resolved);
    if (S_ISREG(st.st_mode)) {
        // A link file is never run or opened as a document: its address is used only if it is web
        // or mail, otherwise nothing happens.
        std::string address = ShortcutAddress(path);
        if (!address.empty()) {
            if (IsWebLink(address)) {
                a.kind = OpenAction::Link;
                a.target = EscapeLink(address);
            }
            return a;
        }
        if (access(resolved, X_OK) == 0) {
            // A program runs itself, from its own folder.
            a.kind = OpenAction::Program;
            a.target = path;
            // Example: "/opt/game/run" runs in "/opt/game"; "/run" has an empty prefix, so its
            // folder becomes "/".
            a.folder = path.substr(0, path.find_last_of('/'));
            if (a.folder.empty()) a.folder = "/";
            return a;
        }
    }
    // Anything else goes to the desktop's opener, which picks the application.
    a.kind = OpenAction::Link;
    a.target = FileUrl(path);
    return a;
}

bool iFile::RunProgram(const std::string& program, const std::string& folder) {
    // No shell: the program is started directly with its folder as working
    // directory. A second fork leaves no child behind for the game to reap;
    // a pipe closed on exec tells whether the program started.
    int report[2];
    // O_CLOEXEC makes a successful exec close the write end, so the parent then reads end of file.
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const char* path = program.c_str();
    const char* dir = folder.c_str();
    char* const argv[] = {const_cast<char*>(path), nullptr};
    pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        // The first child exits at once and is reaped below; the grandchild, in a new session, is
        // no child of the game.
        if (fork() != 0) _exit(0);
        setsid();
        int err = 0;
        if (chdir(dir) != 0) {
            err = errno;
        } else {
            execv(path, argv);
            err = errno;
        }
        // After a failed chdir or exec the errno is sent to the parent and the grandchild exits
        // with 127.
        ssize_t ignored = write(report[1], &err, sizeof err);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    // Waits only for the short-lived first child.
    waitpid(child, &status, 0);
    int err = 0;
    ssize_t n;
    // Returns when the grandchild execs or exits: 0 bytes means the exec succeeded, anything read
    // carries the errno of the failure.
    do {
        n = read(report[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n > 0) ZEM::Log(ZEM::LogLevel::Error, "Could not start %s: %s\n", path, std::strerror(err));
    return n == 0;
}

bool iFile::fOpenURL(const char* target) {
    OpenAction a = PlanOpen(target);
    switch (a.kind) {
    // PlanOpen decides; None gives false, and SDL_OpenURL returns 0 on success.
    case OpenAction::Program: return RunProgram(a.target, a.folder);
    case OpenAction::Link: return SDL_OpenURL(a.target.c_str()) == 0;
    default: return false;
    }
}

// Every "/"-separated part must be a plain name, so "a/b" passes while "/a", "a/../b", "a//b" and
// "a/" give "". Example: folder "/d" and "a/b" give "/d/a/b".
std::string iFile::JoinInside(const std::string& folder, const std::string& relative) {
    if (relative.empty() || relative[0] == '/') return {};
    size_t start = 0;
    // The <= lets the loop see the empty last part after a trailing "/".
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        std::string part = relative.substr(start, end - start);
        if (!IsPlainName(part)) return {};
        start = end + 1;
    }
    std::string out = folder;
    if (!out.empty() && out.back() != '/') out += '/';
    return out + relative;
}

// ---------------------------------------------------------------- log

void iFile::LogInit(const char* name, const char* folder) {
    // A null name leaves the log off. With a folder the process's current folder changes to it;
    // without one the current folder is used. The file is emptied, then "Init" is added as its
    // first line.
    if (!name) return;
    std::string file = std::string(name) + ".log";
    logFileName = file;
    std::string dir = folder ? folder : GetCurrentDir();
    if (folder) SetCurrentDir(folder);
    logDirectory = dir;
    logEnabled = true;
    std::string full = dir + "/" + file;
    if (FILE* f = std::fopen(full.c_str(), "wb")) std::fclose(f);
    Log("Init", true);
}

// Every overload returns 1 until LogInit has run. append true adds a line at the end; false puts
// it first, rewriting the whole file.
int iFile::Log(const char* text, bool append) {
    if (!logEnabled) return 1;
    std::string full = logDirectory + "/" + logFileName;
    return append ? WriteInFileBack(full.c_str(), text) : WriteInFileFirst(full.c_str(), text);
}

int iFile::Log(int value, bool append) {
    if (!logEnabled) return 1;
    // Example: 7 logs "7"; a float uses std::to_string's six decimals, so 0.5 logs "0.500000".
    return Log(std::to_string(value).c_str(), append);
}

int iFile::Log(float value, bool append) {
    if (!logEnabled) return 1;
    return Log(std::to_string(value).c_str(), append);
}

int iFile::Log(const char* text, const char* text2, bool append) {
    if (!logEnabled) return 1;
    // A null part counts as empty.
    return Log((std::string(text ? text : "") + (text2 ? text2 : "")).c_str(), append);
}

int iFile::Log(const char* text, int value, bool append) {
    if (!logEnabled) return 1;
    return Log((std::string(text ? text : "") + std::to_string(value)).c_str(), append);
}

int iFile::Log(const char* text, float value, bool append) {
    if (!logEnabled) return 1;
    return Log((std::string(text ? text : "") + std::to_string(value)).c_str(), append);
}

// ---------------------------------------------------------------- paths

bool iFile::IsPlainName(const std::string& name) {
    // Example: "save.dat" passes; "", ".", "..", "a/b", "a\b" and names holding a tab or DEL fail.
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

// Keeps only what follows the last "/" or "\": "../../x.sav" becomes "x.sav"; a name ending in a
// separator leaves "" and fails.
std::string iFile::SafeJoin(const std::string& folder, const std::string& name) {
    std::string leaf = name;
    size_t cut = leaf.find_last_of("/\\");
    if (cut != std::string::npos) leaf = leaf.substr(cut + 1);
    if (!IsPlainName(leaf)) return {};
    std::string out = folder;
    if (!out.empty() && out.back() != '/') out += '/';
    return out + leaf;
}

} // namespace ZEM
