#pragma once
// Review pictures for people, not for the game: a contact sheet of every image
// and mock-ups of screens composed from the images by the game's layout rules.
#include <map>
#include <string>
#include <vector>

#include "Art.h"

namespace art {

using Images = std::map<std::string, Canvas>; // by Entry::Key()

bool WriteContactSheet(const std::vector<Entry>& entries, Images& images, const std::string& path);
bool WriteMockups(Images& images, const std::string& folder);

} // namespace art
