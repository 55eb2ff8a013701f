/*
 * Reads and appends a player's completions, kept as an XML document whose "root" holds one
 * "element" per finished puzzle. Append loads the file and adds the entry, then rewrites the whole
 * document with WriteDurable, which keeps the replaced file as the previous version. An
 * unparseable file is first renamed aside by Repair, and the previous version takes its place when
 * it parses. Read only reads, falling back on that previous version, and leaves out entries whose
 * numbers exceed one puzzle's limits.
 */
#include "shell/PROGRESS_FILE.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>

#include <pugixml.hpp>
#include <sys/stat.h>

#include "platform/DurableFile.h"
#include "puzzle/SAVED_PUZZLE.h"
#include "platform/XmlFile.h"
#include "platform/iFile.h"
#include "app/Log.h"

namespace GAME {

namespace {

constexpr double kLongestTime = 1.0e9; // seconds: about 31 years

bool FileExists(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

// A whole non-negative integer that fits an int, or -1.
long long WholeNumber(const pugi::xml_attribute& a) {
    if (!a) return -1;
    const char* text = a.value();
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    // Rejects a missing attribute, empty text ("" leaves end at text), trailing junk ("12x" stops
    // at 'x'), negatives, overflow (errno) and values above INT_MAX, so -1 always means unusable.
    if (end == text || *end != '\0' || errno != 0 || v < 0 || v > std::numeric_limits<int>::max()) return -1;
    return v;
}

} // namespace

bool PROGRESS_FILE::Exists() const { return FileExists(path); }

std::string PROGRESS_FILE::DamagedName() const {
    std::string aside = path + ".bad";
    // Numbering starts at 2 (".bad", ".bad.2", ".bad.3"); the search stops after ".bad.999" and
    // returns the last name tried.
    for (int n = 2; FileExists(aside) && n < 1000; ++n) aside = path + ".bad." + std::to_string(n);
    return aside;
}

bool PROGRESS_FILE::Load(pugi::xml_document& doc, const std::string& file) {
    const pugi::xml_parse_result parsed = ZEM::LoadXmlFile(doc, file, pugi::parse_default, pugi::encoding_auto);
    // A well-formed document without "root" also counts as unreadable, so Append sends it to
    // Repair.
    return parsed && doc.child("root");
}

bool PROGRESS_FILE::Repair(pugi::xml_document& doc) const {
    // Never written over: the damaged file's completions stay in the moved file.
    const std::string aside = DamagedName();
    // A failed rename returns before anything is written, so Append fails and the damaged file
    // stays where it was.
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        ZEM::Log(ZEM::LogLevel::Error, "Progress file %s is damaged and cannot be moved aside: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    const std::string previous = ZEM::PreviousVersionPath(path);
    if (Load(doc, previous)) {
        ZEM::Log(ZEM::LogLevel::Warn, "Progress file %s is damaged; kept as %s, the previous version restored\n", path.c_str(),
                    aside.c_str());
        // keepPrevious is off: the damaged file has already been renamed away, so there is nothing
        // at path to keep.
        return Save(doc, false);
    }
    ZEM::Log(ZEM::LogLevel::Warn, "Progress file %s is damaged; kept as %s\n", path.c_str(), aside.c_str());
    // Neither version is usable, so the record starts empty and Append creates a fresh "root".
    doc.reset();
    return true;
}

bool PROGRESS_FILE::Save(const pugi::xml_document& doc, bool keepPrevious) const {
    std::ostringstream text;
    doc.save(text, "\t", pugi::format_indent);
    const std::string bytes = text.str();
    ZEM::DURABLE_OPTIONS options;
    options.keepPrevious = keepPrevious;
    std::string why;
    if (ZEM::WriteDurable(path, bytes.data(), bytes.size(), options, &why) != 0) {
        ZEM::Log(ZEM::LogLevel::Error, "Progress file not written: %s\n", why.c_str());
        return false;
    }
    return true;
}

bool PROGRESS_FILE::Append(const PROGRESS_ENTRY& entry) const {
    pugi::xml_document doc;
    // A missing file starts an empty document; a loaded one is extended; only a present but
    // unreadable file goes to Repair.
    if (Exists() && !Load(doc, path) && !Repair(doc)) return false;
    pugi::xml_node root = doc.child("root");
    if (!root) root = doc.append_child("root");
    pugi::xml_node e = root.append_child("element");
    e.append_attribute("face") = entry.face.c_str();
    e.append_attribute("score") = entry.score;
    e.append_attribute("count") = entry.count;
    // Read takes the flag back from this same "rotata" name.
    e.append_attribute("rotata") = entry.rotated;
    e.append_attribute("time") = entry.time;
    // The file as it was stays beside the new one, for a disk that tears it.
    return Save(doc, true);
}

std::vector<PROGRESS_ENTRY> PROGRESS_FILE::Read() const {
    std::vector<PROGRESS_ENTRY> entries;
    pugi::xml_document doc;
    if (!Load(doc, path)) {
        if (!Exists()) return entries;
        // Reading never touches the files: the next Append repairs them.
        const bool previous = Load(doc, ZEM::PreviousVersionPath(path));
        ZEM::Log(ZEM::LogLevel::Error, "Progress file %s cannot be read%s\n", path.c_str(),
                    previous ? ": its previous version is shown" : "");
        // Neither the file nor its previous version parses: the caller gets an empty list.
        if (!previous) return entries;
    }
    int skipped = 0;
    for (pugi::xml_node e : doc.child("root").children("element")) {
        PROGRESS_ENTRY entry;
        const long long scoreValue = WholeNumber(e.attribute("score"));
        const long long countValue = WholeNumber(e.attribute("count"));
        // The -1.0 default makes a missing or non-numeric time fail the range check below.
        const double time = e.attribute("time").as_double(-1.0);
        // No more than one puzzle can hold: the board sums these.
        if (scoreValue < 0 || countValue < 0 || scoreValue > SAVED_PUZZLE::kMaxScore ||
            countValue > SAVED_PUZZLE::kMaxPieces || !std::isfinite(time) || time < 0.0 || time > kLongestTime) {
            ++skipped;
            continue;
        }
        entry.score = static_cast<int>(scoreValue);
        entry.count = static_cast<int>(countValue);
        entry.time = time;
        entry.rotated = e.attribute("rotata").as_bool();
        entry.face = e.attribute("face").value();
        // The name is kept only when it is a plain file name; otherwise the entry is still
        // returned, with no face.
        if (!ZEM::iFile::IsPlainName(entry.face)) entry.face.clear();
        entries.push_back(entry);
    }
    if (skipped) ZEM::Log(ZEM::LogLevel::Warn, "Progress file %s: %i damaged entries left out\n", path.c_str(), skipped);
    return entries;
}

} // namespace GAME
