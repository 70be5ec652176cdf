/*
 * Routes the pointer to interface controls and turns the canvases into triangles for the renderer.
 * Both sides rest on SortedCanvases and Collect, which fix the drawing order; hit testing walks
 * that order backwards, so what is drawn last is hit first. LateFrame finds the control under the
 * pointer and calls its handlers, while FillInterface builds, tints and maps each graphic's mesh.
 * Canvases and controls are held as raw pointers, so they must be removed before they are
 * destroyed.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Broadcast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"

namespace engine {

namespace {

// The window pixels an element paints fully opaque, for the renderer to skip the scene behind.
// NOTE: only at full alpha (anything less lets the scene through, however little) and only for
// a map that keeps the axes (turned by whole quarters at most), whose image of a rectangle is
// again one; a quarter turn in floats leaves a few millionths where there should be none.
void AddOpaqueParts(const Graphic& g, const Rect& rect, Color tint, const Affine2D& m, InterfaceList& out) {
  // The tolerance scales with the matrix's own entries, so the test works the same for tiny and
  // huge scales.
  const float size = std::fabs(m.a) + std::fabs(m.b) + std::fabs(m.c) + std::fabs(m.d), tiny = size * 1e-6f;
  const bool keepsAxes =
      (std::fabs(m.b) <= tiny && std::fabs(m.c) <= tiny) || (std::fabs(m.a) <= tiny && std::fabs(m.d) <= tiny);
  if (tint.a < 1.0f || !keepsAxes) return;
  Rect parts[2];
  const int n = g.OpaqueParts(rect, parts);
  for (int i = 0; i < n; ++i) {
    // A quarter turn or a mirroring swaps which corner is the smaller, so the corners are sorted
    // again after mapping.
    const Vector2 a = m.Apply(parts[i].min()), b = m.Apply(parts[i].max());
    out.AddOpaque({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
  }
}

}  // namespace

EventSystem* EventSystem::current() {
  World* w = World::Current();
  return w ? w->FindSystem<EventSystem>() : nullptr;
}

void EventSystem::Add(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}
void EventSystem::Remove(Canvas& c) { std::erase(canvases_, &c); }
void EventSystem::Add(Selectable& s) {
  if (std::find(selectables_.begin(), selectables_.end(), &s) == selectables_.end()) selectables_.push_back(&s);
}
// Also drops the press and the selection, so neither pointer outlives the control. OnDeselect is
// not called here.
void EventSystem::Remove(Selectable& s) {
  std::erase(selectables_, &s);
  if (pressed_ == &s) pressed_ = nullptr;
  if (selected_ == &s) selected_ = nullptr;
}

// Nested canvases are left out because Collect reaches their graphics through the root. The stable
// sort keeps registration order among canvases of equal sortingOrder.
std::vector<Canvas*> EventSystem::SortedCanvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void EventSystem::Collect(const Canvas& c, std::vector<Graphic*>& out) const {
  // Depth first, parents before children, siblings in order: later draws on top.
  std::vector<Transform*> stack{&c.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // Skipping before the children are pushed leaves out the whole subtree of an inactive object.
    if (!t->gameObject().activeInHierarchy()) continue;
    for (Graphic* g : t->gameObject().GetComponents<Graphic>())
      if (g->enabled()) out.push_back(g);
    const auto& kids = t->children();
    // The stack pops the last entry first, so children go in reversed to come out in sibling
    // order.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
}

// Walks canvases and their graphics in reverse drawing order, which makes the first hit the
// topmost.
std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) const {
  std::vector<Graphic*> hits;
  auto sorted = SortedCanvases();
  for (auto ci = sorted.rbegin(); ci != sorted.rend(); ++ci) {
    std::vector<Graphic*> order;
    Collect(**ci, order);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      if ((*it)->raycastTarget && (*it)->Raycast(screen)) hits.push_back(*it);
  }
  return hits;
}

GameObject* EventSystem::Raycast(Vector2 screen) const {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : &hits.front()->gameObject();
}

bool EventSystem::IsPointerOverGameObject() const { return Raycast(Input::mousePosition()) != nullptr; }

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  for (const Touch& t : Input::touches())
    if (t.fingerId == fingerId) return Raycast(t.position) != nullptr;
  return false;
}

bool EventSystem::IsAnyPointerOverGameObject() const {
  for (const Touch& t : Input::touches())
    if (Raycast(t.position)) return true;
  return IsPointerOverGameObject();
}

GameObject* EventSystem::currentSelectedGameObject() const { return selected_ ? &selected_->gameObject() : nullptr; }

void EventSystem::SetSelectedGameObject(GameObject* obj) {
  Selectable* next = nullptr;
  if (obj)
    for (Selectable* s : selectables_)
      if (&s->gameObject() == obj) next = s;
  if (next == selected_) return;
  Selectable* previous = selected_;
  // The new selection is stored before either handler runs, so a handler that asks for the
  // selected object already sees the new one.
  selected_ = next;
  if (previous) GuardedCall(*previous, "OnDeselect", [previous] { previous->OnDeselect(); });
  // The deselect handler may have removed the new one (Remove clears selected_ then).
  if (next && selected_ == next) GuardedCall(*next, "OnSelect", [next] { next->OnSelect(); });
}

// Climbs from the topmost hit graphic to its ancestors, so pressing a label inside a button
// reaches the button. Graphics below the topmost one are not tried: a raycast target with no
// control above it in the hierarchy blocks those behind it.
Selectable* EventSystem::HandlerAt(Vector2 screen) const {
  GameObject* hit = Raycast(screen);
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    for (Selectable* s : selectables_)
      if (&s->gameObject() == &t->gameObject() && s->isActiveAndEnabled()) return s;
  return nullptr;
}

void EventSystem::LateFrame() {
  Vector2 pos = Input::mousePosition();
  // Handlers are the game's code (a button's onClick): each is guarded, and a handler may
  // disable or destroy its own control, which Remove() then clears from pressed_ / selected_.
  auto registered = [this](Selectable* s) {
    // Compares addresses without reading the object, so it has to come before any call through a
    // pointer kept across a handler.
    return std::find(selectables_.begin(), selectables_.end(), s) != selectables_.end();
  };
  if (Input::GetMouseButtonDown(0)) {
    pressed_ = HandlerAt(pos);
    if (Selectable* p = pressed_) GuardedCall(*p, "OnPointerDown", [&] { p->OnPointerDown(pos); });
    // Reads pressed_ again instead of p, because OnPointerDown may have removed the control. A
    // press on no control clears the selection.
    SetSelectedGameObject(pressed_ ? &pressed_->gameObject() : nullptr);
  }
  if (Input::GetMouseButtonUp(0) && pressed_) {
    Selectable* p = pressed_;
    // Ends the press before any handler runs; p carries it through the rest of this block. The
    // click then needs the pointer to be over the same control as at the press.
    pressed_ = nullptr;
    GuardedCall(*p, "OnPointerUp", [&] { p->OnPointerUp(pos); });
    // The press may have changed the hierarchy; the handler must still be registered.
    if (registered(p) && !p->IsDestroyed() && HandlerAt(pos) == p)
      GuardedCall(*p, "OnPointerClick", [&] { p->OnPointerClick(pos); });
  }
}

// Follows the same steps as FillInterface, but returns a separate mesh per canvas and uses its own
// buffers, which lets it be const.
void EventSystem::Gather(std::vector<CanvasDraw>& out) const {
  out.clear();
  UiMesh local;
  for (Canvas* c : SortedCanvases()) {
    CanvasDraw draw{c, {}};
    std::vector<Graphic*> order;
    Collect(*c, order);
    for (Graphic* g : order) {
      local.Clear();
      RectTransform& rt = g->rectTransform();
      g->PopulateMesh(local, rt.rect());
      if (local.empty()) continue;
      Color tint = g->EffectiveColor();
      // The tint goes in before the shadow effects, so they work on final colours; AppendMapped is
      // therefore given plain white.
      for (UiVertex& v : local.vertices) v.color = v.color * tint;
      for (Shadow* fx : g->gameObject().GetComponents<Shadow>())
        if (fx->enabled()) fx->ModifyMesh(local);
      Affine2D m = rt.LocalToScreen();
      draw.mesh.AppendMapped(
          local, [&](Vector2 p) { return m.Apply(p); }, Color::white(), g->EffectiveGrayscale());
    }
    out.push_back(std::move(draw));
  }
}

void EventSystem::Render(float) {
  if (!GraphicsDevice::IsAvailable() || canvases_.empty()) return;
  FillInterface(canvases_.front()->world().GetSystem<RenderSystem>().interfaceList());
}

// Works in the member buffers, so it must not be entered again on the same object while a graphic
// is filling its mesh.
void EventSystem::FillInterface(InterfaceList& out) {
  std::vector<Graphic*>& order = order_;
  for (Canvas* c : SortedCanvases()) {
    frame_.Clear();
    order.clear();
    Collect(*c, order);
    for (Graphic* g : order) {
      scratch_.Clear();
      RectTransform& rt = g->rectTransform();
      g->PopulateMesh(scratch_, rt.rect());
      if (scratch_.empty()) continue;
      Color tint = g->EffectiveColor();
      // Effects run between tinting and mapping, in the element's local space, so whatever
      // geometry they add is scaled and turned along with it.
      for (UiVertex& v : scratch_.vertices) v.color = v.color * tint;
      for (Shadow* fx : g->gameObject().GetComponents<Shadow>())
        if (fx->enabled()) fx->ModifyMesh(scratch_);
      Affine2D m = rt.LocalToScreen();
      frame_.AppendMapped(
          scratch_, [&](Vector2 p) { return m.Apply(p); }, Color::white(), g->EffectiveGrayscale());
      // Takes the element's rectangle rather than the finished mesh, so geometry added by shadows
      // is not counted as opaque.
      AddOpaqueParts(*g, rt.rect(), tint, m, out);
    }
    out.Append(frame_.vertices, frame_.indices, frame_.segments);
  }
}

}  // namespace engine
