#pragma once
// What the GL passes share: the built-in programs (each variant compiled the first time a frame
// needs it, so start-up compiles only what the first frame draws), the vertex arrays for quads
// and the interface, and the soft dot particles are drawn with.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

class Texture;

class GlResources {
 public:
  GlResources() = default;
  ~GlResources();
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  /// Makes the buffers and notes the tier's variant settings. False when GL is unusable.
  bool Init(const QualitySettings& quality);
  /// Drops what belonged to a context that is gone (nothing to delete).
  void Forget();

  GlProgram& Lit(bool shadowed, bool unlit, bool textured, bool gray);
  GlProgram& Particle(bool textured);
  GlProgram& Label();
  /// The sky, per pixel or (`grid`) at the corners of a grid over the screen.
  GlProgram& Sky(bool grid);
  GlProgram& Depth();
  /// The post pass, with edge smoothing (`antialias`) or without.
  GlProgram& Post(bool antialias);
  /// The interface's program for glyph pages (`sdf`) or for pictures, greying (`gray`) or not.
  GlProgram& Ui(bool sdf, bool gray);
  /// True when the scene's shaders encode for the screen themselves (no float buffer).
  bool encodes() const { return encode_; }

  /// Puts the frame's quads into the quad buffer, growing it only when they do not fit.
  void UploadQuads(const std::vector<QuadVertex>& vertices);
  /// Binds the quad vertex array; draws index quads from `firstQuad`.
  void DrawQuads(std::uint32_t firstVertex, std::uint32_t quadCount);
  void UploadInterface(const InterfaceList& list);

  unsigned emptyVao = 0;
  unsigned uiVao = 0;
  std::shared_ptr<Texture> softDot;
  /// One white texel: flat particles (confetti) go through the soft dot's program with it, so a
  /// level compiles one particle program, not two (each costs the driver its compiled code).
  std::shared_ptr<Texture> white;

 private:
  /// `shadowTaps` < 0: the variant has no SHADOW_TAPS define.
  GlProgram& Ensure(GlProgram& p, const char* name, const char* vs, const char* fs, const char* defines, int shadowTaps,
                    const char* prelude);
  void Release();

  bool ready_ = false;
  bool encode_ = false;
  int shadowTaps_ = 12;
  bool vertexLighting_ = false;
  std::array<GlProgram, 16> lit_;
  std::array<GlProgram, 2> particle_;
  std::array<GlProgram, 4> ui_;
  std::array<GlProgram, 2> post_;
  GlProgram label_, sky_, skyGrid_, depth_;
  unsigned dynVao_ = 0, dynVbo_ = 0, quadIbo_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  std::size_t dynCapacity_ = 0, uiVertexCapacity_ = 0, uiIndexCapacity_ = 0;  // bytes
};

}  // namespace engine
