#include "config/Resources.h"

ZEM::PARTIC_CIRCLE* partHelp = nullptr;
ZEM::PARTIC* partGlue = nullptr;
ZEM::PARTIC* ePartBullet = nullptr;

GAME::PUZZLE* puzzle = nullptr;
GAME::LOADING_SCREEN* loading = nullptr;
