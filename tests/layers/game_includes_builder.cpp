// Must not compile: the game may not see the scene builders.
#include "content/screens/kit.h"
