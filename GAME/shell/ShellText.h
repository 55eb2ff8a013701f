#pragma once
// Screen texts may be missing before the configuration is read: draw nothing then.
namespace GAME {
inline const char* Txt(const char* s) { return s ? s : ""; }
} // namespace GAME
