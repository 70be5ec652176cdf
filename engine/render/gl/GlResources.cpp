/*
 * Owns the GL objects the passes share and hands out shader programs by variant. Init must run
 * first: it creates the vertex arrays, buffers and two small textures, and records the quality
 * settings that the program getters turn into defines. Each getter picks a slot and builds its
 * program only if that slot is not valid yet. Geometry goes through an upload and then a draw,
 * with buffers that grow but do not shrink. Release deletes the GL names while the device is
 * available, whereas Forget just zeroes them for a lost context.
 */
#include "engine/render/gl/GlResources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/render/VertexLitShaders.h"

namespace engine {
namespace {

// The most quads one draw can take, and the size of the prebuilt index buffer: 16384 quads use
// vertices 0 to 65535.
constexpr std::uint32_t kMaxQuads = 16384;

// Grows a buffer to hold `bytes` (with room to spare), keeping it otherwise: the driver then
// neither frees nor allocates from one frame to the next.
void Fill(GLenum target, unsigned buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
  glBindBuffer(target, buffer);
  if (bytes > capacity) {
    // Half as much again is reserved, with a floor of 4096 bytes: 10000 bytes reserve 15000, so a
    // later 12000 fits without reallocating, while 1000 bytes reserve 4096.
    capacity = std::max<std::size_t>(bytes + bytes / 2, 4096);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

GlResources::~GlResources() { Release(); }

// The programs delete themselves as they go (ShaderProgram), the buffers here.
void GlResources::Release() {
  // Without a successful Init there are no names to delete, and without a device no GL call may be
  // made.
  if (ready_ && GraphicsDevice::IsAvailable()) {
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &dynVao_);
    glDeleteVertexArrays(1, &uiVao);
    unsigned buffers[] = {dynVbo_, quadIbo_, uiVbo_, uiIbo_};
    glDeleteBuffers(4, buffers);
  }
  ready_ = false;
}

void GlResources::Forget() {
  for (GlProgram& p : lit_) p.Forget();
  for (GlProgram& p : particle_) p.Forget();
  for (GlProgram* p : {&label_, &sky_, &skyGrid_, &depth_, &post_[0], &post_[1]}) p->Forget();
  for (GlProgram& p : ui_) p.Forget();
  emptyVao = uiVao = dynVao_ = dynVbo_ = quadIbo_ = uiVbo_ = uiIbo_ = 0;
  // The capacities have to go with the buffer names. A leftover capacity would make Fill skip
  // glBufferData on a new, still empty buffer, and the glBufferSubData after it would fail.
  dynCapacity_ = uiVertexCapacity_ = uiIndexCapacity_ = 0;
  ready_ = false;
}

bool GlResources::Init(const QualitySettings& quality) {
  if (ready_) {
    // A new tier: its variants are other programs.
    if (encode_ != !quality.floatTarget || shadowTaps_ != quality.shadowTaps ||
        vertexLighting_ != quality.vertexLighting) {
      // A slot's index does not include the tier settings, so without this a slot would go on
      // returning the program built for the old tier. Depth, post and interface programs stay,
      // because none of the three settings reaches their defines.
      for (GlProgram& p : lit_) p.Forget();
      for (GlProgram& p : particle_) p.Forget();
      for (GlProgram* p : {&label_, &sky_, &skyGrid_}) p->Forget();
    }
    encode_ = !quality.floatTarget;
    shadowTaps_ = quality.shadowTaps;
    vertexLighting_ = quality.vertexLighting;
    // The buffers, vertex arrays and textures do not depend on the tier and are kept.
    return true;
  }
  encode_ = !quality.floatTarget;
  shadowTaps_ = quality.shadowTaps;
  vertexLighting_ = quality.vertexLighting;
  glGenVertexArrays(1, &emptyVao);

  // Quads (particles, labels): position 3, uv 2, colour 4.
  glGenVertexArrays(1, &dynVao_);
  glGenBuffers(1, &dynVbo_);
  glGenBuffers(1, &quadIbo_);
  // The vertex array must be bound before what follows, since it records the attribute layout, the
  // vertex buffer behind each attribute and the index buffer.
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  const GLsizei stride = sizeof(QuadVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
  std::vector<std::uint32_t> quadIdx;
  quadIdx.reserve(kMaxQuads * 6);
  // Two triangles share the diagonal from corner 0 to corner 2, so quad 1 gives 4, 5, 6 and 4, 6,
  // 7. Vertices must therefore come four to a quad, in order around its edge.
  for (std::uint32_t q = 0; q < kMaxQuads; ++q)
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) quadIdx.push_back(q * 4 + k);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIdx.size() * 4), quadIdx.data(), GL_STATIC_DRAW);

  // Interface: position 2, uv 2, colour 4, grey + distance-field flag 2.
  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiIbo_);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  const GLsizei uiStride = sizeof(InterfaceVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride,
                        reinterpret_cast<void*>(offsetof(InterfaceVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(InterfaceVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(InterfaceVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, uiStride,
                        reinterpret_cast<void*>(offsetof(InterfaceVertex, grayscale)));
  // Unbound so that a later index buffer binding does not end up recorded in uiVao.
  glBindVertexArray(0);

  softDot = Texture::Generate(64, 64, [](int x, int y) {
    // Texel centres are mapped to -1..1 around the middle of the image: column 0 lands at about
    // -0.98 and column 31 at about -0.02.
    float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f, dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
    float r = std::sqrt(dx * dx + dy * dy);
    float a = Mathf::Clamp01(1.0f - r);
    // A smoothstep from the rim to the centre: at radius 0.5 alpha is 0.5, at 0.75 about 0.16, and
    // from radius 1 outwards, as in the corners, it is 0.
    return Color(1, 1, 1, a * a * (3.0f - 2.0f * a));
  });
  softDot->wrap = Texture::Wrap::Clamp;
  // A smooth blob reads the same from its base level at any size; choosing a mip level per pixel
  // was most of a particle's cost on a software rasteriser.
  softDot->filter = Texture::Filter::Bilinear;
  white = Texture::Generate(1, 1, [](int, int) { return Color(1, 1, 1, 1); });
  white->wrap = Texture::Wrap::Clamp;
  white->filter = Texture::Filter::Nearest;
  ready_ = true;
  return true;
}

// Called for every draw: the defines are only put together when the variant is first built.
GlProgram& GlResources::Ensure(GlProgram& p, const char* name, const char* vs, const char* fs, const char* defines,
                               int shadowTaps, const char* prelude) {
  // Settings are read only at this point, so changing them has no effect on a program that is
  // already valid.
  if (!p.valid()) {
    // More defines are appended to this text, so a non-empty `defines` must end with a newline.
    std::string d = defines;
    if (shadowTaps >= 0) d += "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n";
    if (encode_) d += "#define ENCODE_OUTPUT 1\n";
    p.Build(name, vs, fs, d, prelude);
  }
  return p;
}

GlProgram& GlResources::Lit(bool shadowed, bool unlit, bool textured, bool gray) {
  // Unlit surfaces take no shadow, so both requests share one program instead of compiling it
  // twice.
  shadowed = shadowed && !unlit;
  static const char* const kDefines[8] = {"",
                                          "#define UNLIT 1\n",
                                          "#define TEXTURED 1\n",
                                          "#define UNLIT 1\n#define TEXTURED 1\n",
                                          "#define GRAY 1\n",
                                          "#define GRAY 1\n#define UNLIT 1\n",
                                          "#define GRAY 1\n#define TEXTURED 1\n",
                                          "#define GRAY 1\n#define UNLIT 1\n#define TEXTURED 1\n"};
  // Bit 0 is the shadow, which becomes SHADOW_TAPS rather than a text define, so i >> 1 indexes
  // kDefines. Shadowed, textured and grey gives 1 + 4 + 8 = 13, and 13 >> 1 = 6 picks the GRAY and
  // TEXTURED entry.
  std::size_t i = (shadowed ? 1u : 0u) | (unlit ? 2u : 0u) | (textured ? 4u : 0u) | (gray ? 8u : 0u);
  // NOTE: the vertex-lit shader takes one shadow lookup (the sampler's own filter) at most.
  if (vertexLighting_ && !unlit)
    return Ensure(lit_[i], "vertex lit", shaders::kVertexLitVertex, shaders::kVertexLitFragment, kDefines[i >> 1],
                  shadowed ? std::min(shadowTaps_, 1) : 0, shaders::kOutput);
  // Without a shadow the tap count is passed as 0, not -1, so SHADOW_TAPS is still defined for the
  // shader's conditions.
  return Ensure(lit_[i], "lit", shaders::kLitVertex, shaders::kLitFragment, kDefines[i >> 1],
                shadowed ? shadowTaps_ : 0, shaders::kOutput);
}

GlProgram& GlResources::Particle(bool textured) {
  return Ensure(particle_[textured ? 1 : 0], "particle", shaders::kParticleVertex, shaders::kParticleFragment,
                textured ? "#define TEXTURED 1\n" : "", -1, shaders::kOutput);
}

GlProgram& GlResources::Label() {
  return Ensure(label_, "label", shaders::kParticleVertex, shaders::kLabelFragment, "", -1, shaders::kOutput);
}
GlProgram& GlResources::Sky(bool grid) {
  if (grid) {
    // Static, so the text is put together once and not at every call. The grid's size comes from
    // the shader constants, which keeps the vertex shader in step with code that uses the same
    // constants.
    static const std::string kGrid = "#define SKY_COLUMNS " + std::to_string(shaders::kSkyGridColumns) +
                                     "\n#define SKY_ROWS " + std::to_string(shaders::kSkyGridRows) + "\n";
    return Ensure(skyGrid_, "sky grid", shaders::kSkyGridVertex, shaders::kSkyGridFragment, kGrid.c_str(), -1, "");
  }
  return Ensure(sky_, "sky", shaders::kSkyVertex, shaders::kSkyFragment, "", -1, shaders::kOutput);
}
// The programs below never encode: depth writes no colour, post is the encoder, the interface is
// authored in screen colours.
GlProgram& GlResources::Depth() {
  if (!depth_.valid()) depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, "", "");
  return depth_;
}
GlProgram& GlResources::Post(bool antialias) {
  // Both variants keep their own slot, so switching edge smoothing back and forth does not
  // recompile.
  GlProgram& p = post_[antialias ? 1 : 0];
  if (!p.valid())
    p.Build("post", shaders::kFullscreenVertex, shaders::kPostFragment, antialias ? "#define FXAA 1\n" : "", "");
  return p;
}
GlProgram& GlResources::Ui(bool sdf, bool gray) {
  static const char* const kDefines[4] = {"", "#define SDF 1\n", "#define GRAY 1\n", "#define SDF 1\n#define GRAY 1\n"};
  // Bit 0 is sdf and bit 1 gray, matching the order of kDefines: both together give 3, the last
  // entry.
  const std::size_t i = (sdf ? 1u : 0u) | (gray ? 2u : 0u);
  GlProgram& p = ui_[i];
  if (!p.valid()) p.Build("ui", shaders::kUiVertex, shaders::kUiFragment, kDefines[i], "");
  return p;
}

// Replaces the previous contents from offset 0, so all quads to be drawn from one upload must be
// in this one list.
void GlResources::UploadQuads(const std::vector<QuadVertex>& vertices) {
  glBindVertexArray(dynVao_);
  Fill(GL_ARRAY_BUFFER, dynVbo_, dynCapacity_, vertices.data(), vertices.size() * sizeof(QuadVertex));
}

void GlResources::DrawQuads(std::uint32_t firstVertex, std::uint32_t quadCount) {
  // Quads past the limit are dropped from this call, because the index buffer ends there. A longer
  // list needs several calls, each with its own firstVertex.
  quadCount = std::min(quadCount, kMaxQuads);
  if (quadCount == 0) return;
  glBindVertexArray(dynVao_);
  // The base vertex is added to each index, so the same indices serve a batch anywhere in the
  // buffer. It counts vertices, not quads: a batch starting at quad 10 passes 40.
  glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT, nullptr,
                           static_cast<GLint>(firstVertex));
}

void GlResources::UploadInterface(const InterfaceList& list) {
  // Must come before the second Fill: binding an index buffer changes the current vertex array,
  // and with dynVao_ still bound it would replace the quad indices there.
  glBindVertexArray(uiVao);
  Fill(GL_ARRAY_BUFFER, uiVbo_, uiVertexCapacity_, list.vertices.data(),
       list.vertices.size() * sizeof(InterfaceVertex));
  // Four bytes are counted for each index, so the list's indices have to be 32-bit.
  Fill(GL_ELEMENT_ARRAY_BUFFER, uiIbo_, uiIndexCapacity_, list.indices.data(), list.indices.size() * 4);
}

}  // namespace engine
