#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

struct TweenRecord;
class TweenSystem;

/// Added by the tween library to every object it tweens (or calls back on): holds the object's
/// tween records, and tells the library when the object goes, so its tweens end with it.
class TweenHost : public Component {
 public:
  ~TweenHost() override;
  std::string TypeName() const override { return "TweenHost"; }
  const std::vector<TweenRecord*>& records() const { return records_; }

 private:
  friend class TweenSystem;
  std::vector<TweenRecord*> records_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  TweenSystem* system_ = nullptr;
};

}  // namespace engine
