/*
 * Reads a tab-separated table into Entry records. Blank lines and lines starting with '#' are
 * skipped. Every other line must have five columns: comma-separated packs, entry, WxH size, layout
 * and use. The first bad line stops reading, sets error to the path and line number, and returns
 * an empty list.
 */
#include <fstream>
#include <sstream>

#include "Art.h"

namespace art {
namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) parts.push_back(part);
    return parts;
}

} // namespace

std::vector<Entry> ReadTable(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return {};
    }
    std::vector<Entry> entries;
    std::string line;
    // number counts skipped lines too, so the reported line matches the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        auto cols = Split(line, '\t');
        Entry e;
        char x = 0;
        // A size column of "64x32" gives width 64 and height 32. "64*32", "0x32" or an empty packs
        // column fails.
        if (cols.size() != 5 || (e.packs = Split(cols[0], ',')).empty() ||
            !(std::istringstream(cols[2]) >> e.width >> x >> e.height) || x != 'x' || e.width <= 0 ||
            e.height <= 0) {
            error = path + ":" + std::to_string(number) + ": expected packs, entry, WxH, layout, use";
            return {};
        }
        e.name = cols[1];
        e.layout = cols[3];
        e.use = cols[4];
        entries.push_back(e);
    }
    return entries;
}

} // namespace art
