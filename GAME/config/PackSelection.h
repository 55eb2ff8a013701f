#pragma once
// Selects a resource pack for the resources created while the object lives:
// sprites, fonts and sounds made meanwhile load from it; afterwards the
// selection from before is back (none at the outermost level, where names
// are plain paths again), so a screen that selects a pack for its parts may
// be built inside another's selection.
#include "platform/iFile.h"

class PackSelection {
public:
    PackSelection(const char* pack, const char* password)
        : outerPack(ZEM::ifile.currentPack), outerPassword(ZEM::ifile.currentPassword) {
        ZEM::ifile.currentPack = pack;
        ZEM::ifile.currentPassword = password;
    }
    ~PackSelection() {
        ZEM::ifile.currentPack = outerPack;
        ZEM::ifile.currentPassword = outerPassword;
    }
    PackSelection(const PackSelection&) = delete;
    PackSelection& operator=(const PackSelection&) = delete;

private:
    decltype(ZEM::ifile.currentPack) outerPack;
    decltype(ZEM::ifile.currentPassword) outerPassword;
};
