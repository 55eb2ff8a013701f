#pragma once
// The player's completed-puzzles record: one XML file with an element per
// finished puzzle, appended in completion order and never rewritten in a way
// that could lose an earlier completion.
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace GAME {

struct PROGRESS_ENTRY {
    std::string face; // the picture's thumbnail name: identifies the picture
    int score = 0;
    int count = 0; // pieces
    bool rotated = false;
    double time = 0.0; // seconds
};

class PROGRESS_FILE {
public:
    explicit PROGRESS_FILE(std::string path) : path(std::move(path)) {}

    bool Exists() const;
    // Appends one completion. The file is written durably and the version it
    // replaces is kept as "<name>.prev"; a file that cannot be parsed is
    // first moved aside (see DamagedName) so that its completions are kept,
    // and the kept previous version takes its place. False when nothing
    // could be written: the old file is then untouched.
    bool Append(const PROGRESS_ENTRY& entry) const;
    // The completions in file order (of the previous version when the file
    // is damaged; nothing is written). Entries with impossible numbers are
    // left out; a thumbnail name that is not a plain file name is cleared.
    std::vector<PROGRESS_ENTRY> Read() const;
    // Where a damaged file goes: "<name>.bad", or "<name>.bad.N" when taken.
    std::string DamagedName() const;

    const std::string path;

private:
    // A document with a "root" read from file.
    static bool Load(pugi::xml_document& doc, const std::string& file);
    // Moves the damaged file aside and puts the previous version (if sound)
    // in its place; doc holds what is now the record.
    bool Repair(pugi::xml_document& doc) const;
    bool Save(const pugi::xml_document& doc, bool keepPrevious) const;
};

} // namespace GAME
