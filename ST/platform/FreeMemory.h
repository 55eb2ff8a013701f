#pragma once
// Hands memory the allocator keeps after large frees (decoded pictures,
// pixels that went to the graphics side) back to the system.
namespace ZEM {
// True when some memory went back (false where unsupported).
bool ReturnFreeMemory();
} // namespace ZEM
