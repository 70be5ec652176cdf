// The menu previews of UIManager: the selected character (cycling its four poses), ball and
// celebration, shown from the persisted selection.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ui/UIManager.h"
#include "game/utils/Utils.h"
#include "sdk/data/DataModel.h"

using KiteSDK::DataModel;

namespace {

void HideAll(const std::vector<engine::ObjectRef>& previews) {
  for (const engine::ObjectRef& p : previews)
    if (engine::GameObject* g = p.Get()) g->SetActive(false);
}

/// The preview of `index` in `previews`, or null when the selection is −1 or past the list.
engine::GameObject* At(const std::vector<engine::ObjectRef>& previews, int index) {
  // The range check comes before the cast, which would turn −1 into a huge index.
  if (index < 0 || index >= static_cast<int>(previews.size())) return nullptr;
  return previews[static_cast<std::size_t>(index)].Get();
}

// Poses are switched by position, not by activation: the chosen child goes to z 0.62 and the
// others to −5, with x and y set to 0.
void ShowPose(engine::GameObject& preview, int pose) {
  engine::Transform& t = preview.transform();
  for (int i = 0; i < t.childCount(); ++i)
    t.GetChild(i)->SetLocalPosition({0, 0, i == pose ? UIManager::kPoseInView : UIManager::kPoseOutOfView});
}

}  // namespace

// Hides every page before showing the selections, so a changed selection leaves no old ball
// behind. Any freeIndex other than −1 stops after the hiding, just like setFalse.
void UIManager::SetThemeBalls(bool setFalse, int freeIndex, int /*tabIndex*/) {
  for (const auto* list : {&ThemeBall_1, &ThemeBall_2, &ThemeBall_3}) HideAll(*list);
  if (setFalse || freeIndex != -1) return;
  // Entry i here belongs to entry i of lists, so both arrays must keep the same page order.
  const int selected[] = {DataModel::SelectedBall().Value(), DataModel::SelectedBall_2().Value(),
                          DataModel::SelectedBall_3().Value()};
  const std::vector<engine::ObjectRef>* lists[] = {&ThemeBall_1, &ThemeBall_2, &ThemeBall_3};
  for (int i = 0; i < 3; ++i)
    if (engine::GameObject* g = At(*lists[i], selected[i])) g->SetActive(true);
}

void UIManager::SetThemeChar(bool setFalse, int freeIndex) {
  // Stopped even when nothing is shown afterwards; otherwise the old cycle would go on moving the
  // poses of a hidden preview.
  Utils::TryStopRoutine(*this, charChangeRoutine);
  for (const auto* list : {&ThemeSkins_1, &ThemeSkins_2, &ThemeSkins_3}) HideAll(*list);
  if (setFalse || freeIndex != -1) return;
  const int selected[] = {DataModel::SelectedChar().Value(), DataModel::SelectedChar_2().Value(),
                          DataModel::SelectedChar_3().Value()};
  const std::vector<engine::ObjectRef>* lists[] = {&ThemeSkins_1, &ThemeSkins_2, &ThemeSkins_3};
  // A page whose selection is −1 or past its list gives null and stays hidden.
  for (int i = 0; i < 3; ++i)
    if (engine::GameObject* g = At(*lists[i], selected[i])) {
      g->SetActive(true);
      SetCharSwap(*g);
    }
}

// Same rule as the balls and characters, with a single page: hide all, then show the persisted
// selection only when freeIndex is −1.
void UIManager::SetThemeAnim(bool setFalse, int freeIndex) {
  HideAll(ThemeAnimations_1);
  if (setFalse || freeIndex != -1) return;
  if (engine::GameObject* g = At(ThemeAnimations_1, DataModel::SelectedAnim().Value())) g->SetActive(true);
}

void UIManager::SetCharSwap(engine::GameObject& preview) {
  // Pose 0 shows at once, matching the count from which the cycle starts; its first change comes a
  // second later.
  ShowPose(preview, 0);
  // NOTE: one cycle at a time: with a selection on one page only, this is the only one.
  Utils::TryStopRoutine(*this, charChangeRoutine);
  charChangeRoutine = StartCoroutine(SwichCharsInfinite(engine::ObjectRef(preview)));
}

// Runs until it is stopped or the preview is destroyed. It takes an ObjectRef and looks the object
// up after each wait, since a plain reference could dangle by then.
engine::Routine UIManager::SwichCharsInfinite(engine::ObjectRef preview) {
  constexpr int kPoses = 4;
  for (int pose = 0;;) {
    co_await engine::WaitForSeconds(1.0);
    engine::GameObject* g = preview.Get();
    if (!g) co_return;
    // Goes 0, 1, 2, 3 and back to 0. The count is fixed, so a preview with fewer than four
    // children would have no pose in view for part of the cycle.
    pose = (pose + 1) % kPoses;
    ShowPose(*g, pose);
  }
}
