#pragma once
// How freed memory goes back to the system. Sprite rasters are big blocks that live as long as
// a scene; left to glibc's defaults, the first such block freed raises the size above which
// blocks get pages of their own, so every later raster lands in the shared heap, and the holes a
// scene change leaves there stay resident.
namespace eg {

// Gives every block from this size up pages of its own, returned the moment it is freed. Once,
// before the first scene; calling it again changes nothing.
void keepLargeBlocksApart();

// Hands the free pages inside the heap back to the system: after a scene change, once the old
// scene's memory is gone and the new scene's is made.
void returnFreedMemory();

}  // namespace eg
