/*
 * Keeps lists of the components to draw, turns them into a picture once per frame and measures the
 * cost. The lists hold raw pointers that are not owned here, so a component has to be removed
 * before it dies. LateFrame advances the particles; Render has DrawListBuilder gather the scene
 * into drawList_, passes that to the back end, takes a screenshot if one is due and ends with
 * MeasureFrame, whose totals stats() turns into averages.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sstream>

#include "engine/core/ProcessStats.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

template <class T>
void AddUnique(std::vector<T*>& v, T* p) {
  if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}

// CPU time of the calling thread alone, so two readings can be subtracted only when both come from
// the same thread.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
// The steady clock never steps back when the system time is changed; its zero point is arbitrary,
// so only differences mean anything.
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string FrameStats::Summary() const {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(1);
  s << "quality " << quality << ", frames " << frames << ", " << fps << " fps, median frame " << medianFrameMs
    << " ms, CPU " << cpuMsPerFrame << " ms/frame (main thread), " << processCpuMsPerFrame
    << " ms/frame (all threads), " << drawCallsPerFrame << " draw calls/frame, " << lastTriangles
    << " triangles, peak RSS " << peakRssMiB << " MiB";
  // A negative time means no first frame has been recorded, and the clause is left out.
  if (firstFrameMs >= 0) s << ", first frame presented " << firstFrameMs << " ms after launch";
  return s.str();
}

RenderSystem::RenderSystem() { RenderSettings::Reset(); }
// Defined here because the header only forward-declares RenderBackend, and the unique_ptr needs
// the complete type to delete it.
RenderSystem::~RenderSystem() = default;

// The first component to register decides the world; later calls leave it as it is.
void RenderSystem::Capture(World* w) {
  if (!world_) world_ = w;
}

void RenderSystem::Add(Renderer& r) {
  Capture(&r.world());
  AddUnique(renderers_, &r);
}
void RenderSystem::Remove(Renderer& r) { std::erase(renderers_, &r); }
void RenderSystem::Add(Camera& c) {
  Capture(&c.world());
  AddUnique(cameras_, &c);
}
void RenderSystem::Remove(Camera& c) { std::erase(cameras_, &c); }
void RenderSystem::Add(Light& l) {
  Capture(&l.world());
  AddUnique(lights_, &l);
}
void RenderSystem::Remove(Light& l) { std::erase(lights_, &l); }
void RenderSystem::Add(ParticleSystem& p) {
  Capture(&p.world());
  AddUnique(particles_, &p);
}
void RenderSystem::Remove(ParticleSystem& p) { std::erase(particles_, &p); }
void RenderSystem::Add(TextLabel& t) {
  Capture(&t.world());
  AddUnique(labels_, &t);
}
void RenderSystem::Remove(TextLabel& t) { std::erase(labels_, &t); }

// Lights are held in the order they registered, so one that is disabled and enabled again goes
// behind the others.
Light* RenderSystem::mainLight() const {
  for (Light* l : lights_)
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

// Replaces a request still pending and wipes the last one's result. An empty path counts as no
// request.
void RenderSystem::RequestScreenshot(std::string path, std::int64_t frame) {
  screenshotPath_ = std::move(path);
  screenshotFrame_ = frame;
  screenshotWritten_ = false;
  screenshotError_.clear();
}

void RenderSystem::LateFrame() {
  // Particles are only ever looked at: a run with no screen leaves them be.
  if (owner() && owner()->simulationOnly()) return;
  const float dt = Time::deltaTime();
  // A copy: a particle system may be switched off by another's callback meanwhile.
  std::vector<ParticleSystem*> systems = particles_;
  // Looks each pointer up in the live list before touching it, since one removed during this loop
  // may already be destroyed. Systems added meanwhile wait for the next frame.
  for (ParticleSystem* p : systems)
    if (std::find(particles_.begin(), particles_.end(), p) != particles_.end()) p->Simulate(dt);
}

void RenderSystem::Render(float alpha) {
  // At or after the frame asked for, so a request for frame 10 is still met at 11 if 10 was not
  // rendered.
  bool wantShot = !screenshotPath_.empty() && (screenshotFrame_ <= 0 || Time::frameCount() >= screenshotFrame_);
  if (!GraphicsDevice::IsAvailable()) {
    if (wantShot) {
      // Only a request that is due fails here; one for a later frame stays pending.
      screenshotError_ = "no GL context to take a screenshot from";
      screenshotPath_.clear();
    }
    return;
  }
  if (!backend_) backend_ = std::make_unique<RenderBackend>();
  const QualitySettings quality = RenderQuality::CurrentSettings();
  DrawListBuilder::Build(*this, alpha, Screen::height(), quality, drawList_);
  backend_->DrawFrame(drawList_, quality, Screen::width(), Screen::height());
  interface_.Clear();
  lastDrawCalls_ = backend_->drawCalls();
  lastTriangles_ = backend_->triangles();
  if (wantShot) {
    std::string error;
    // Has to follow DrawFrame, whose result it reads. The path is cleared on success and failure
    // alike, so each request is tried once.
    if (backend_->Screenshot(screenshotPath_, &error)) {
      screenshotWritten_ = true;
    } else {
      screenshotError_ = error;
    }
    screenshotPath_.clear();
  }
  MeasureFrame();
}

const DrawList& RenderSystem::BuildDrawList(float alpha) {
  DrawListBuilder::Build(*this, alpha, Screen::height(), RenderQuality::CurrentSettings(), drawList_);
  return drawList_;
}

// The first call after a reset only sets the start point; each later one closes an interval. Calls
// at 0, 16 and 34 ms give two frames of 16 and 18 ms, or 2 / 0.034 = 58.8 fps.
void RenderSystem::MeasureFrame() {
  double wall = WallSeconds(), cpu = ThreadCpuSeconds(), proc = ProcessCpuSeconds();
  if (statFrames_ < 0) {
    statWallStart_ = wall;
    statCpuStart_ = cpu;
    statProcStart_ = proc;
    statFrames_ = 0;
    statDrawCalls_ = 0;
    statLastWall_ = wall;
    frameMs_.clear();
    frameMs_.reserve(1 << 14);
    return;
  }
  ++statFrames_;
  // Stops at the reserved capacity, so measuring never reallocates in mid-run. On a very long run
  // the median therefore covers the earliest frames, while the averages cover them all.
  if (frameMs_.size() < frameMs_.capacity()) frameMs_.push_back(static_cast<float>((wall - statLastWall_) * 1000.0));
  statLastWall_ = wall;
  statWall_ = wall - statWallStart_;
  statCpu_ = cpu - statCpuStart_;
  statProc_ = proc - statProcStart_;
  statDrawCalls_ += lastDrawCalls_;
}

FrameStats RenderSystem::stats() const {
  FrameStats s;
  s.frames = std::max<std::int64_t>(0, statFrames_);
  if (s.frames > 0) {
    double n = static_cast<double>(s.frames);
    s.fps = statWall_ > 0 ? n / statWall_ : 0.0;
    s.cpuMsPerFrame = statCpu_ * 1000.0 / n;
    s.processCpuMsPerFrame = statProc_ * 1000.0 / n;
    s.drawCallsPerFrame = static_cast<double>(statDrawCalls_) / n;
  }
  if (!frameMs_.empty()) {
    std::vector<float> sorted = frameMs_;
    // Works on a copy because nth_element reorders its input. With an even count the upper middle
    // is taken: 10, 12, 20, 30 gives index 2, which is 20.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    s.medianFrameMs = sorted[sorted.size() / 2];
  }
  s.quality = RenderQuality::Name(RenderQuality::Current());
  s.peakRssMiB = ProcessStats::PeakResidentMiB();
  s.firstFrameMs = ProcessStats::FirstFrameMs();
  s.lastDrawCalls = lastDrawCalls_;
  s.lastTriangles = lastTriangles_;
  return s;
}

// Only marks the restart: the next MeasureFrame clears the totals and sets a new start point, and
// until then stats() reports zero frames.
void RenderSystem::ResetStats() { statFrames_ = -1; }

}  // namespace engine
