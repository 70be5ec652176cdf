#pragma once
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/InterfaceList.h"

namespace engine {

class GlResources;
class GlProgram;

/// Executes one camera's part of the draw list into the bound target: clear, opaque meshes front
/// to back, the sky behind them, then the blended queue (meshes, particles, labels).
class ScenePass {
 public:
  struct Frame {
    unsigned shadowTexture = 0;
    bool shadowsOn = false;
    float shadowTexel = 0.0f;
    int targetWidth = 1, targetHeight = 1;
    float vignette = 0.0f;  // used only where the shaders encode for the screen
    int flushEvery = 0;     // hands the opaque draws to the driver this many at a time (0: all at once)
    bool skyGrid = false;   // the sky worked out at a grid's corners where the sun's disc is not in view
    /// Target pixels the interface hides (the screen's views only): nothing is shaded there.
    const std::vector<PixelRect>* hidden = nullptr;
  };
  /// Returns the triangles drawn; `drawCalls` grows by the draws made.
  int Execute(const DrawList& list, const ViewDraws& view, GlResources& gl, const Frame& frame, int& drawCalls);

 private:
  GlProgram& Use(GlProgram& p);
  void SetViewUniforms(GlProgram& p);
  void DrawMesh(const MeshDraw& d, Mesh& mesh, bool blended);
  void DrawSky();
  /// Marks the hidden pixels nearer than any surface, after the depth buffer is cleared.
  void HidePixels();
  void DrawQuads(const QuadBatch& q);

  // The frame being executed.
  const DrawList* list_ = nullptr;
  const ViewDraws* view_ = nullptr;
  GlResources* gl_ = nullptr;
  Frame frame_;
  GlProgram* current_ = nullptr;
  unsigned stamp_ = 0;
  int triangles_ = 0, draws_ = 0;
};

}  // namespace engine
