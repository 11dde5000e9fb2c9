// Must not compile: the engine may not see the scene builders.
#include "content/game_scene.h"
