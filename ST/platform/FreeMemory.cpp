#include "platform/FreeMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ZEM {

bool ReturnFreeMemory() {
#if defined(__GLIBC__)
    // Freed blocks in the middle of the heap stay in the process until
    // trimmed: after a board is cut they would count against the game.
    return malloc_trim(0) == 1;
#else
    return false;
#endif
}

} // namespace ZEM
