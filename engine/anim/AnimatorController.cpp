/*
 * Reads a controller's JSON into layers of named states, and finds a state's index by its name.
 * Parameters are read before the layers, so that a state's speed parameter can be checked against
 * them. Each layer is filled, moved into the controller and only then has its default and next
 * names checked, because FindState searches the controller's own layers. Clips are looked up in
 * the library passed in, so they have to be loaded beforehand. A failed check throws, so the
 * caller gets a complete controller or none.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/detail/JsonRead.h"

namespace engine {
using namespace anim_detail;

namespace {
// Every layer and state is stepped each frame; these are far above what a character needs.
constexpr std::size_t kMaxLayers = 16;
constexpr std::size_t kMaxStates = 256;  // per layer
constexpr std::size_t kMaxParameters = 256;
constexpr double kMaxSpeed = 1000.0;  // times the clip's own pace
}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string_view source,
                                                                 const AnimationLibrary& clips) {
  const json doc = Parse(text, source);
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->name = String(Need(doc, "name", source, "controller"), source, "name");
  ctrl->source = std::string(source);
  // Prefix for the places named in errors: the third state of the first layer is reported under
  // layers[0].states[2].
  const std::string here = "controller \"" + ctrl->name + "\"";
  if (doc.contains("parameters")) {
    const json& params = doc.at("parameters");
    // Leaving the block out gives an empty map, but one that is present and not an object, null
    // included, is an error.
    if (!params.is_object()) Fail(source, here + ".parameters", "expected {\"name\": value, ...}");
    if (params.size() > kMaxParameters)
      Fail(source, here + ".parameters",
           std::to_string(params.size()) + " parameters: at most " + std::to_string(kMaxParameters) + " are allowed");
    for (auto it = params.begin(); it != params.end(); ++it)
      ctrl->parameters[it.key()] = Number(it.value(), source, here + ".parameters." + it.key());
  }
  const json& layers = Need(doc, "layers", source, here);
  NeedList(layers, 1, kMaxLayers, "layer", "layers", source, here + ".layers");
  for (std::size_t l = 0; l < layers.size(); ++l) {
    const json& lj = layers[l];
    const std::string lw = here + ".layers[" + std::to_string(l) + "]";
    Layer layer;
    layer.name = Optional<std::string>(lj, "name", "Layer " + std::to_string(l), source, lw);
    const json& states = Need(lj, "states", source, lw);
    NeedList(states, 1, kMaxStates, "state", "states", source, lw + ".states");
    for (std::size_t i = 0; i < states.size(); ++i) {
      const json& sj = states[i];
      const std::string sw = lw + ".states[" + std::to_string(i) + "]";
      State st;
      st.name = String(Need(sj, "name", source, sw), source, sw + ".name");
      // Names must be unique within a layer, since FindState returns the first match; two layers
      // may share a name.
      for (const State& other : layer.states)
        if (other.name == st.name) Fail(source, sw, "state \"" + st.name + "\" appears twice in the layer");
      const std::string clipName = String(Need(sj, "clip", source, sw), source, sw + ".clip");
      st.clip = clips.Clip(clipName);
      // Must throw before the loop setting below, which reads its default through st.clip.
      if (!st.clip) Fail(source, sw, "state \"" + st.name + "\" plays clip \"" + clipName + "\", which is not loaded");
      st.speed = OptionalNumber(sj, "speed", 1.0f, -kMaxSpeed, kMaxSpeed, source, sw);
      st.speedParameter = Optional<std::string>(sj, "speedParameter", "", source, sw);
      st.loop = Optional<bool>(sj, "loop", st.clip->loop, source, sw);
      st.next = Optional<std::string>(sj, "next", "", source, sw);
      layer.states.push_back(std::move(st));
    }
    // front() relies on the minimum of one state passed to NeedList above.
    layer.defaultState = Optional<std::string>(lj, "defaultState", layer.states.front().name, source, lw);
    ctrl->layers.push_back(std::move(layer));
    // The layer has been moved from by now, so the checks below go through its copy in the
    // controller.
    const int li = static_cast<int>(ctrl->layers.size()) - 1;
    const Layer& added = ctrl->layers.back();
    if (ctrl->FindState(li, added.defaultState) < 0)
      Fail(source, lw, "default state \"" + added.defaultState + "\" is not a state of the layer");
    // Runs after the whole layer is read, so a state may move on to one listed after it, or to
    // itself.
    for (const State& st : added.states) {
      if (!st.next.empty() && ctrl->FindState(li, st.next) < 0)
        Fail(source, lw,
             "state \"" + st.name + "\" moves on to \"" + st.next + "\", which is not a state of the layer");
      if (!st.speedParameter.empty() && !ctrl->parameters.count(st.speedParameter))
        Fail(source, lw,
             "state \"" + st.name + "\" reads parameter \"" + st.speedParameter + "\", which is not declared");
    }
  }
  return ctrl;
}

int AnimatorController::FindState(int layer, std::string_view stateName) const {
  // A layer out of range gives the same -1 as an unknown name.
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
