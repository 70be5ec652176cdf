#pragma once
// Where the screen's scene is never seen: the interface paints those pixels fully opaque over it.
// The scene pass marks them nearer than anything in its depth buffer before it draws, so no
// surface, sky or particle is shaded there.
#include <vector>

#include "engine/render/InterfaceList.h"

namespace engine {

/// The pixels of a target of `targetW` x `targetH` (the screen's scene, drawn at that size and
/// then stretched over a `screenW` x `screenH` window) that lie wholly inside the interface's
/// opaque parts, kept `inset` target pixels inside each (a post pass that reads neighbours must
/// not reach what was skipped). Replaces `out`.
void HiddenPixels(const std::vector<PixelRect>& opaque, int screenW, int screenH, int targetW, int targetH, int inset,
                  std::vector<PixelRect>& out);

}  // namespace engine
