#pragma once
// Shared helpers of the data tests: the built game folder, the game's own
// configuration defaults, and pack reading through libzip.
#include <map>
#include <string>
#include <vector>

namespace datatest {

// The game folder the build prepared.
std::string GameDir();

// Loads the configuration defaults into the game's globals (once per
// process): the tests check the data against what the game will ask for.
void LoadDefaults();

// Every entry of a pack read with password; false if the pack cannot be opened
// or any entry cannot be read with it.
bool ReadPack(const std::string& path, const char* password, std::map<std::string, std::string>& entries,
              std::string* error = nullptr);

// Names of the entries of a pack (no password needed).
std::vector<std::string> ListPack(const std::string& path);

} // namespace datatest
