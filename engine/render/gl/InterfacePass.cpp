#include "engine/render/gl/InterfacePass.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/render/Gl.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

int InterfacePass::Execute(const InterfaceList& list, GlResources& gl, int width, int height, bool mipmaps,
                           int& drawCalls) {
  if (list.empty()) return 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.UploadInterface(list);
  // NOTE: the interface is drawn at about its pictures' own size, where the base level is what
  // a mip-mapped texture would read anyway; choosing a level costs a software rasteriser more
  // than the lookup itself. Each texture follows at its next bind.
  Texture::SetBaseLevelOnly(!mipmaps);
  int triangles = 0;
  GlProgram* current = nullptr;
  std::array<GlProgram*, 4> prepared{};  // the programs whose uniforms are set for this frame
  for (const InterfaceSegment& s : list.segments) {
    if (s.indexCount == 0 || !s.texture || !s.texture->HasPixels() || !s.texture->Bind(0)) continue;
    GlProgram& p = gl.Ui(s.sdf, s.grayscale);
    if (&p != current) {
      p.Use();
      current = &p;
      if (std::find(prepared.begin(), prepared.end(), &p) == prepared.end()) {
        p.Set(U::Screen, static_cast<float>(width), static_cast<float>(height));
        p.Set(U::Tex, 0);
        *std::find(prepared.begin(), prepared.end(), nullptr) = &p;
      }
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(s.firstIndex) * 4));
    triangles += static_cast<int>(s.indexCount / 3);
    ++drawCalls;
  }
  glDisable(GL_BLEND);
  Texture::SetBaseLevelOnly(false);
  return triangles;
}

}  // namespace engine
