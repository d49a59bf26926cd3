#include "tests/sdl_environment.h"
