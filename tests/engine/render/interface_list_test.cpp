// The interface as the renderer takes it: each run of triangles says which program it needs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/InterfaceList.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

InterfaceVertex Vertex(float grayscale, float sdf) {
  InterfaceVertex v{};
  v.color = Color::white();
  v.grayscale = grayscale;
  v.sdf = sdf;
  return v;
}

}  // namespace

// A run picks its program from its own vertices: a greyed or glyph vertex anywhere in it counts,
// one in another run does not, and indices stay offset by what came before.
TEST(InterfaceListTest, EachRunKnowsWhetherItIsAGlyphPageAndWhetherAnyOfItIsGreyed) {
  auto picture = std::make_shared<Texture>(2, 2);
  auto glyphs = std::make_shared<Texture>(2, 2, Texture::Format::R8);
  // Two quads of pictures (the second greyed in one corner only), then a quad of glyphs.
  std::vector<InterfaceVertex> v = {Vertex(0, 0), Vertex(0, 0), Vertex(0, 0),    Vertex(0, 0),
                                    Vertex(0, 0), Vertex(0, 0), Vertex(0.5f, 0), Vertex(0, 0),
                                    Vertex(0, 1), Vertex(0, 1), Vertex(0, 1),    Vertex(0, 1)};
  std::vector<std::uint32_t> idx = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};
  std::vector<InterfaceSegment> segs = {{picture, 0, 6}, {picture, 6, 6}, {glyphs, 12, 6}};

  InterfaceList list;
  list.Append({Vertex(0, 0)}, {0, 0, 0}, {{picture, 0, 3}});  // something drawn before
  list.Append(v, idx, segs);

  ASSERT_EQ(list.segments.size(), 4u);
  struct Expect {
    std::uint32_t firstIndex;
    bool sdf, grayscale;
  };
  const Expect expected[] = {{0, false, false}, {3, false, false}, {9, false, true}, {15, true, false}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.segments[i].firstIndex, expected[i].firstIndex);
    EXPECT_EQ(list.segments[i].sdf, expected[i].sdf);
    EXPECT_EQ(list.segments[i].grayscale, expected[i].grayscale);
  }
  EXPECT_EQ(list.indices[15], 9u);  // the glyph quad's first vertex, after the one drawn before
}
