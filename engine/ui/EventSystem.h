#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/InterfaceList.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;
class Selectable;

/// The interface's side of a world: the canvases, which element the pointer or a touch is over,
/// presses and clicks on controls, and the selected element. It also gathers every canvas's
/// geometry in draw order (hierarchy order: parents first, then children in sibling order) for
/// the renderer. All of it works headless, from engine::Input and Screen's size.
class EventSystem : public WorldSystem {
 public:
  /// The current world's event system, or null when it has none.
  static EventSystem* current();

  void Add(Canvas& c);
  void Remove(Canvas& c);
  void Add(Selectable& s);
  void Remove(Selectable& s);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  /// Every raycast-target graphic under the screen point, topmost first.
  std::vector<Graphic*> RaycastAll(Vector2 screen) const;
  /// The object of the topmost graphic under the point, or null.
  GameObject* Raycast(Vector2 screen) const;
  /// Whether the primary pointer (mouse or first finger) is over an interface element.
  bool IsPointerOverGameObject() const;
  /// Whether the touch with this finger id is over an interface element.
  bool IsPointerOverGameObject(int fingerId) const;
  /// The primary pointer or any current touch is over an interface element.
  bool IsAnyPointerOverGameObject() const;

  GameObject* currentSelectedGameObject() const;
  /// Selects the control on `obj` (null, or an object without one, clears the selection).
  void SetSelectedGameObject(GameObject* obj);

  /// Presses, releases and clicks of the primary pointer, after the frame's Update.
  void LateFrame() override;
  int Priority() const override { return 100; }
  /// Hands every canvas's geometry to the world's renderer (only when there is a screen to draw
  /// on), before the renderer's own Render.
  void Render(float alpha) override;
  /// What Render gives the renderer, into `out` (appended): every canvas's triangles in draw
  /// order, and the window pixels they paint fully opaque. Needs no GL context.
  void FillInterface(InterfaceList& out);

  struct CanvasDraw {
    Canvas* canvas;
    UiMesh mesh;  // screen pixels, origin bottom-left
  };
  /// The geometry of every active root canvas in sorting order.
  void Gather(std::vector<CanvasDraw>& out) const;

 private:
  /// Graphics in draw order for one canvas.
  void Collect(const Canvas& c, std::vector<Graphic*>& out) const;
  std::vector<Canvas*> SortedCanvases() const;
  Selectable* HandlerAt(Vector2 screen) const;

  std::vector<Canvas*> canvases_;
  UiMesh scratch_, frame_;       // kept between frames so gathering needs no new memory
  std::vector<Graphic*> order_;  // likewise
  std::vector<Selectable*> selectables_;
  Selectable* pressed_ = nullptr;
  Selectable* selected_ = nullptr;
};

}  // namespace engine
