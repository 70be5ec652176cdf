/*
 * Opening objects is an empty operation: type and amount are ignored.
 */
#include "game/runner/BallDuplicationController.h"

void BallDuplicationController::OpenObjects(MathType /*type*/, int /*amount*/) {}
