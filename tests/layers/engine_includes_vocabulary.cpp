// Must not compile: the engine knows nothing of the game, its names included.
#include "content/vocabulary/names.h"
