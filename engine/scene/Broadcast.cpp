/*
 * Supplies the untemplated parts of guarded broadcasting: the name and log line for a failed
 * callback, the copied component list, and the test made before each call.
 */
#include "engine/scene/Broadcast.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::string Describe(const Component& c) { return c.TypeName() + " on '" + c.name() + "'"; }

void ReportCallbackFailure(std::string_view who, std::string_view what, std::exception_ptr error) {
  std::string line(who);
  std::string where = what.empty() ? std::string() : " in " + std::string(what);
  try {
    // An exception_ptr cannot be inspected directly; rethrowing it lets the handlers tell a
    // std::exception, which has a message, from anything else.
    if (error) std::rethrow_exception(error);
    line += " threw" + where;
  } catch (const std::exception& e) {
    line += " threw" + where + ": " + e.what();
  } catch (...) {
    line += " threw a non-standard exception" + where;
  }
  Log::Error(line);
}

// The pointers do not own, and components added later are absent.
std::vector<Component*> Snapshot(const GameObject& g) {
  std::vector<Component*> out;
  out.reserve(g.components().size());
  for (const auto& c : g.components()) out.push_back(c.get());
  return out;
}

bool ReachesObjectEvent(const Component& c) { return !c.IsDestroyed() && c.gameObject().activeInHierarchy(); }

}  // namespace engine
