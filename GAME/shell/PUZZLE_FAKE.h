#pragma once
// An empty stand-in dialog that closes with OK on its first update: put in
// the settings slot at start, it makes the first frame apply the player's
// settings the way a closed settings dialog does.
#include "render/JSPRITE.h"

class PUZZLE_FAKE : public JSPRITE {
public:
    PUZZLE_FAKE() = default;
    int Update(float) override { return 1; }
    int Render() override { return 0; }
};
