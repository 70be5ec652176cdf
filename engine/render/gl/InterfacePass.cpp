#include "engine/render/gl/InterfacePass.h"

#include <cstdint>

#include "engine/render/Gl.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

int InterfacePass::Execute(const InterfaceList& list, GlResources& gl, int width, int height, int& drawCalls) {
  if (list.empty()) return 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (bool sdf : {false, true}) {
    GlProgram& p = gl.Ui(sdf);
    p.Use();
    p.Set(U::Screen, static_cast<float>(width), static_cast<float>(height));
    p.Set(U::Tex, 0);
  }
  gl.UploadInterface(list);
  int triangles = 0;
  GlProgram* current = nullptr;
  for (const InterfaceSegment& s : list.segments) {
    if (s.indexCount == 0 || !s.texture || !s.texture->HasPixels() || !s.texture->Bind(0)) continue;
    // A run shares its texture, so its first vertex says whether that is a glyph page.
    GlProgram& p = gl.Ui(list.vertices[list.indices[s.firstIndex]].sdf > 0.5f);
    if (&p != current) {
      p.Use();
      current = &p;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(s.firstIndex) * 4));
    triangles += static_cast<int>(s.indexCount / 3);
    ++drawCalls;
  }
  glDisable(GL_BLEND);
  return triangles;
}

}  // namespace engine
