#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameStats.h"
#include "engine/render/InterfaceList.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Renderer;
class Camera;
class Light;
class ParticleSystem;
class TextLabel;
class World;
class RenderBackend;

/// Draws the world once per frame: every active renderer at its interpolated pose, particles and
/// 3D labels for each camera (render-texture cameras first), then the interface over the screen.
/// Components register themselves while enabled; each frame's drawing is first gathered into a
/// DrawList (also headless, see BuildDrawList), which the GL back end then executes. Without a
/// GL context it draws nothing but still simulates particles, so all scene state behaves the
/// same headless.
class RenderSystem : public WorldSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  void Add(Renderer& r);
  void Remove(Renderer& r);
  void Add(Camera& c);
  void Remove(Camera& c);
  void Add(Light& l);
  void Remove(Light& l);
  void Add(ParticleSystem& p);
  void Remove(ParticleSystem& p);
  void Add(TextLabel& t);
  void Remove(TextLabel& t);

  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<TextLabel*>& labels() const { return labels_; }
  /// The first enabled light, or null.
  Light* mainLight() const;

  /// Writes a PNG of the screen as drawn in frame `frame` (Time::frameCount(); 0 or less: the
  /// next rendered frame). Without a GL context nothing is written and the request fails.
  void RequestScreenshot(std::string path, std::int64_t frame = 0);
  bool screenshotPending() const { return !screenshotPath_.empty(); }
  /// Set once a requested screenshot was written (or failed, with the reason).
  bool screenshotWritten() const { return screenshotWritten_; }
  const std::string& screenshotError() const { return screenshotError_; }

  /// Fills the frame's draw list as Render would, GPU or not (for checks of what would be drawn).
  const DrawList& BuildDrawList(float alpha);
  const DrawList& drawList() const { return drawList_; }
  /// Where the interface toolkit puts this frame's screen-space geometry before Render.
  InterfaceList& interfaceList() { return interface_; }

  FrameStats stats() const;
  void ResetStats();

  /// Particles advance in game time after the frame's LateUpdate (not in a simulation-only world).
  void LateFrame() override;
  void Render(float alpha) override;
  int Priority() const override { return -100; }  // after every other system's Render

  /// The world this system draws (known once a component registered).
  World* world() const { return world_; }

 private:
  friend class DrawListBuilder;
  void Capture(World* w);
  void MeasureFrame();

  World* world_ = nullptr;
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::vector<TextLabel*> labels_;
  std::vector<Camera*> sortedCameras_;  // the builder's scratch, kept for its memory
  DrawList drawList_;
  InterfaceList interface_;
  std::unique_ptr<RenderBackend> backend_;

  std::string screenshotPath_;
  std::int64_t screenshotFrame_ = 0;
  bool screenshotWritten_ = false;
  std::string screenshotError_;

  // Statistics.
  std::int64_t statFrames_ = -1;  // -1 until the first measured frame has set the start point
  double statWallStart_ = 0, statCpuStart_ = 0, statProcStart_ = 0;
  double statWall_ = 0, statCpu_ = 0, statProc_ = 0;
  std::int64_t statDrawCalls_ = 0;
  double statLastWall_ = 0;
  std::vector<float> frameMs_;  // wall time of each measured frame
  int lastDrawCalls_ = 0, lastTriangles_ = 0;
};

}  // namespace engine
