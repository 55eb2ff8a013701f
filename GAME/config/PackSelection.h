#pragma once
// Selects a resource pack for the resources created while the object lives:
// sprites, fonts and sounds made meanwhile load from it; afterwards no pack
// is selected and names are plain paths again.
#include "iFile.h"

class PackSelection {
public:
    PackSelection(const char* pack, const char* password) {
        ZEM::ifile.currentPack = pack;
        ZEM::ifile.currentPassword = password;
    }
    ~PackSelection() {
        ZEM::ifile.currentPack = nullptr;
        ZEM::ifile.currentPassword = nullptr;
    }
    PackSelection(const PackSelection&) = delete;
    PackSelection& operator=(const PackSelection&) = delete;
};
