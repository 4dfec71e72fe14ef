// The game's test binary starts every test with the engine assembled, as the program does.
#include "tests/engine/AssembledEngine.h"
