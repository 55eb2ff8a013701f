#pragma once
#include <string>
#include <vector>

namespace tools {

struct PackEntry {
    std::string name;  // stored name inside the pack, exactly as the game asks for it
    std::string data;  // the entry's bytes
};

// Writes a zip pack whose entries are encrypted with traditional PKWARE
// encryption under password (no encryption when it is empty). The output is
// byte-for-byte the same for the same entries: fixed times, fixed order and
// a repeatable encryption header. Returns an error text, empty on success.
std::string WritePack(const std::string& path, const std::string& password, const std::vector<PackEntry>& entries,
                      bool compress = true);

} // namespace tools
