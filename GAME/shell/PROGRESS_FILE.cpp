#include "PROGRESS_FILE.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include <pugixml.hpp>
#include <sys/stat.h>

#include "SAVED_PUZZLE.h"
#include "XmlFile.h"
#include "iFile.h"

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
    if (end == text || *end != '\0' || errno != 0 || v < 0 || v > std::numeric_limits<int>::max()) return -1;
    return v;
}

} // namespace

bool PROGRESS_FILE::Exists() const { return FileExists(path); }

std::string PROGRESS_FILE::DamagedName() const {
    std::string aside = path + ".bad";
    for (int n = 2; FileExists(aside) && n < 1000; ++n) aside = path + ".bad." + std::to_string(n);
    return aside;
}

bool PROGRESS_FILE::Append(const PROGRESS_ENTRY& entry) const {
    pugi::xml_document doc;
    if (Exists()) {
        const pugi::xml_parse_result parsed = ZEM::LoadXmlFile(doc, path, pugi::parse_default, pugi::encoding_auto);
        if (!parsed || !doc.child("root")) {
            // Never written over: the earlier completions stay in the moved file.
            const std::string aside = DamagedName();
            if (std::rename(path.c_str(), aside.c_str()) != 0) {
                std::printf("Progress file %s is damaged and cannot be moved aside: %s\n", path.c_str(),
                            std::strerror(errno));
                return false;
            }
            std::printf("Progress file %s is damaged (%s); kept as %s\n", path.c_str(), parsed.description(),
                        aside.c_str());
            doc.reset();
        }
    }
    pugi::xml_node root = doc.child("root");
    if (!root) root = doc.append_child("root");
    pugi::xml_node e = root.append_child("element");
    e.append_attribute("face") = entry.face.c_str();
    e.append_attribute("score") = entry.score;
    e.append_attribute("count") = entry.count;
    e.append_attribute("rotata") = entry.rotated;
    e.append_attribute("time") = entry.time;

    const std::string temporary = path + ".tmp";
    if (!doc.save_file(temporary.c_str(), "\t", pugi::format_indent)) {
        std::printf("Progress file %s could not be written\n", temporary.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::printf("Progress file %s could not be replaced: %s\n", path.c_str(), std::strerror(errno));
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::vector<PROGRESS_ENTRY> PROGRESS_FILE::Read() const {
    std::vector<PROGRESS_ENTRY> entries;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = ZEM::LoadXmlFile(doc, path, pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        if (Exists()) std::printf("Progress file %s cannot be read: %s\n", path.c_str(), parsed.description());
        return entries;
    }
    int skipped = 0;
    for (pugi::xml_node e : doc.child("root").children("element")) {
        PROGRESS_ENTRY entry;
        const long long scoreValue = WholeNumber(e.attribute("score"));
        const long long countValue = WholeNumber(e.attribute("count"));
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
        if (!ZEM::iFile::IsPlainName(entry.face)) entry.face.clear();
        entries.push_back(entry);
    }
    if (skipped) std::printf("Progress file %s: %i damaged entries left out\n", path.c_str(), skipped);
    return entries;
}

} // namespace GAME
