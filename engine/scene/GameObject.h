#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Transform;
class World;

/// A node of the scene: a name, a tag, a layer, an active flag and components, the first of which
/// is always its Transform. Owned by its World; create with GameObject::Create or World::Create.
class GameObject {
 public:
  /// A new active root object in the current world.
  static GameObject* Create(std::string name = "GameObject");
  /// Destroys at the end of the frame (with its children); callbacks stop at once.
  static void Destroy(GameObject* obj);
  static void Destroy(Component* component);
  /// First active object with this name in the current world, or null.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  /// The object with this instance id in any world, while it exists and is not destroyed.
  static GameObject* FindByInstanceId(std::uint64_t id);

  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool IsDestroyed() const { return destroyed_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    raw->phases_ = Component::PhasesOf<T>();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// One of its components hears OnBecameVisible / OnBecameInvisible.
  bool HearsVisibility() const {
    for (const auto& c : components_)
      if (!c->destroyed_ && c->hearsVisibility()) return true;
    return false;
  }
  /// A number unique to this object within the process.
  std::uint64_t instanceId() const { return id_; }

 private:
  friend class World;
  friend class Transform;
  friend class ObjectRef;
  GameObject(World& world, std::string name);
  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parentActive);
  /// Every component's cached flags again, after the object's active or destroyed flag changed.
  void RefreshComponentFlags() {
    for (const auto& c : components_) c->RefreshFlags();
  }

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool flushed_ = false;  // its end-of-frame destruction ran
  std::uint64_t id_;
  std::uint32_t slot_;  // in the table of live objects that ObjectRef reads
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/scene/GameObject.inl"
