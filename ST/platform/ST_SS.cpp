#include "ST_SS.h"

namespace ZEM {

// Sound output arrives with the sound system; until then the game is silent.
ST_SS::ST_SS() {}
ST_SS::~ST_SS() {}
ST_A* ST_SS::GetSound(const char*) { return nullptr; }
ST_A* ST_SS::GetSound(char*, unsigned int) { return nullptr; }

} // namespace ZEM
