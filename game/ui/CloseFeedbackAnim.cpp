/*
 * Deactivates its own object, so the next activation is a real change from hidden to shown.
 */
#include "game/ui/CloseFeedbackAnim.h"

#include "engine/scene/GameObject.h"

void CloseFeedbackAnim::OnAnimEnd() { gameObject().SetActive(false); }
