#pragma once
// Many sprites rasterised at once on several threads, handed back one by one, in order, on the
// thread that asked: a scene's pictures come in a fraction of the time one thread takes, and the
// loader's bar still counts each as it is ready.
#include <cstddef>
#include <functional>
#include <vector>

struct SDL_Surface;

namespace eg {

class RasterCache;
class Sprite;
struct RasterFacts;

// What the rasterising threads read off each picture beside making it (RasterFacts).
enum class Reading { Nothing, Facts, FactsAndCoverage };

// Rasterises every sprite at ppu (through cache, when given) on up to threads threads
// (loadThreads(); joined before it returns; one: on the calling thread) and calls take(i, surface)
// on the calling thread for i = 0, 1, ... in order; take owns the surface (null when the sprite
// could not be rasterised). Pictures started or finished and not yet taken stay within
// bytesWaiting (one larger picture alone). stop, when given, is asked between pictures: true
// ends the batch, the pictures not yet taken are freed. With reading, take also gets what a
// rasterising thread read off the picture (null where none was read: one thread, no picture);
// take may move from it.
void rasteriseInOrder(const std::vector<const Sprite*>& sprites, float ppu, RasterCache* cache, unsigned threads,
                      size_t bytesWaiting, const std::function<void(size_t, SDL_Surface*, RasterFacts*)>& take,
                      const std::function<bool()>& stop = {}, Reading reading = Reading::Nothing);

}  // namespace eg
