/*
 * Takes each draw from the current engine, so one must exist first.
 */
#include "objects/activities/frame/draw_shuffle.h"

#include "engine/engine.h"

namespace quorvel {

double drawRandom() { return eng::Engine::current().random(); }

}  // namespace quorvel
