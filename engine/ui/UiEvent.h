#pragma once
#include <functional>
#include <vector>

namespace engine {

/// A list of handlers an interface control calls (a button's onClick, a text field's onEndEdit).
/// Handlers added while it is being invoked run from the next invocation on.
template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void AddListener(Handler h) { handlers_.push_back(std::move(h)); }
  void RemoveAllListeners() { handlers_.clear(); }
  int listenerCount() const { return static_cast<int>(handlers_.size()); }
  void Invoke(Args... args) const {
    auto copy = handlers_;
    for (const auto& h : copy) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
