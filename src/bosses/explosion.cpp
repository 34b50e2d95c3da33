#include "bosses/explosion.h"

namespace eg {

void Explosion::describe(Fields& f) { f("lifetime", lifetime); }

void Explosion::onFirstFrame() { scene().destroy(object(), lifetime); }

}  // namespace eg
