/*
 * Draws the uvRect part of a texture as one untinted quad, using a white texture when none is set.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"

namespace engine {

void RawImage::PopulateMesh(UiMesh& mesh, const Rect& rect) {
  mesh.SetTexture(texture ? texture : Texture::White(), false);
  mesh.AddQuad(rect.min(), rect.max(), uvRect.min(), uvRect.max(), Color::white());
}

}  // namespace engine
