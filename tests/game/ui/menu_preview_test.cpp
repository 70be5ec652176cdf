// The menu previews of the selected look: which preview of each list shows for the persisted
// selection, and the pose cycle of a character preview (one pose in view, the next each second).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ui/UIManager.h"
#include "sdk/data/DataModel.h"
#include "tests/support/TempStore.h"

using engine::GameObject;
using KiteSDK::DataModel;

namespace {

// Each test gets a fresh world with a UIManager on a canvas, whose preview lists are filled here
// by hand with six inactive previews each. A test first writes the persisted selections, then
// calls the SetTheme methods, and reads the result from the active flags.
class MenuPreviews : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<engine::World>();
    ui = world->Create("Canvas")->AddComponent<UIManager>();
    auto fill = [&](std::vector<engine::ObjectRef>& list, int children) {
      for (int i = 0; i < 6; ++i) {
        GameObject* g = world->Create("Preview");
        for (int c = 0; c < children; ++c) world->Create("Pose")->transform().SetParent(&g->transform(), false);
        g->SetActive(false);
        list.emplace_back(*g);
      }
    };
    // Only the character previews get children: four poses each, the ones InView searches. Balls
    // and celebrations are shown or hidden as a whole.
    for (auto* list : {&ui->ThemeSkins_1, &ui->ThemeSkins_2, &ui->ThemeSkins_3}) fill(*list, 4);
    for (auto* list : {&ui->ThemeBall_1, &ui->ThemeBall_2, &ui->ThemeBall_3}) fill(*list, 0);
    fill(ui->ThemeAnimations_1, 0);
    engine::Input::BeginFrame();
    // The lists must be filled before this first frame. It lasts zero seconds, so the pose timing
    // starts with the frames a test runs itself.
    world->Frame(0.0);
  }
  // Ends the world before the fixture's members are destroyed, so store outlives everything in it.
  // After this ui dangles.
  void TearDown() override { world.reset(); }
  /// The indices of the previews of `list` that are shown.
  static std::vector<int> Shown(const std::vector<engine::ObjectRef>& list) {
    std::vector<int> out;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].Get()->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  /// The child in view (local z 0.62), -1 when none, -2 when more than one.
  static int InView(const engine::ObjectRef& preview) {
    // Only -1 can be replaced by an index, so a second match gives -2 and later matches keep it
    // there. The comparison with kPoseInView is exact, not within a tolerance.
    int found = -1;
    engine::Transform& t = preview.Get()->transform();
    for (int i = 0; i < t.childCount(); ++i)
      if (t.GetChild(i)->localPosition().z == UIManager::kPoseInView) found = found == -1 ? i : -2;
    return found;
  }
  // Adding 0.5 rounds to the nearest whole frame: 1.0 gives 60.5, cut to 60 frames.
  void Seconds(double s) {
    for (int f = 0; f < static_cast<int>(s * 60.0 + 0.5); ++f) world->Frame(1.0 / 60.0);
  }
  testsupport::TempStore store;
  std::unique_ptr<engine::World> world;
  UIManager* ui = nullptr;
};

TEST_F(MenuPreviews, OnlyTheSelectedCharacterShowsAndItsFourPosesTakeTurnsEverySecond) {
  DataModel::SelectedChar().SetValue(-1);
  DataModel::SelectedChar_2().SetValue(-1);
  DataModel::SelectedChar_3().SetValue(2);
  // The arguments mean no hiding and no free item, so the persisted selection alone decides: -1 on
  // two pages and 2 on the third.
  ui->SetThemeChar(false, -1);
  EXPECT_TRUE(Shown(ui->ThemeSkins_1).empty());
  EXPECT_TRUE(Shown(ui->ThemeSkins_2).empty());
  EXPECT_EQ(Shown(ui->ThemeSkins_3), std::vector<int>{2});
  const engine::ObjectRef& shown = ui->ThemeSkins_3[2];
  EXPECT_EQ(InView(shown), 0);
  // The list passes 3 to prove that the cycle wraps to pose 0.
  for (int pose : {1, 2, 3, 0, 1}) {
    Seconds(1.0);
    EXPECT_EQ(InView(shown), pose);
  }
  // Choosing again restarts one cycle, not a second one beside the first.
  DataModel::SelectedChar_3().SetValue(-1);
  DataModel::SelectedChar().SetValue(4);
  ui->SetThemeChar(false, -1);
  EXPECT_EQ(Shown(ui->ThemeSkins_3), std::vector<int>{});
  EXPECT_EQ(Shown(ui->ThemeSkins_1), std::vector<int>{4});
  Seconds(1.0);
  EXPECT_EQ(InView(ui->ThemeSkins_1[4]), 1);
  EXPECT_EQ(InView(shown), 1) << "the old preview's cycle still runs";
}

TEST_F(MenuPreviews, HidingOrAFreeItemShowsNothingWhateverTheSelection) {
  struct Case {
    bool setFalse;
    int freeIndex;
    bool shows;
  };
  // Previews show only when setFalse is false and freeIndex is -1; either one alone is enough to
  // hide them.
  const Case cases[] = {{false, -1, true}, {true, -1, false}, {false, 3, false}, {true, 2, false}};
  // SelectedChar is not set in this test, so the character index 0 expected below is the value it
  // has at the start.
  DataModel::SelectedBall().SetValue(1);
  DataModel::SelectedAnim().SetValue(5);
  // The cases share one ui, so the second must also switch off what the first has shown.
  for (const Case& c : cases) {
    ui->SetThemeBalls(c.setFalse, c.freeIndex, 0);
    ui->SetThemeAnim(c.setFalse, c.freeIndex);
    ui->SetThemeChar(c.setFalse, c.freeIndex);
    EXPECT_EQ(Shown(ui->ThemeBall_1), c.shows ? std::vector<int>{1} : std::vector<int>{}) << c.setFalse << c.freeIndex;
    EXPECT_EQ(Shown(ui->ThemeAnimations_1), c.shows ? std::vector<int>{5} : std::vector<int>{});
    EXPECT_EQ(Shown(ui->ThemeSkins_1), c.shows ? std::vector<int>{0} : std::vector<int>{});
  }
}

TEST_F(MenuPreviews, ABallOnEachPageThatHasOneAndNoCelebrationWithoutASelection) {
  DataModel::SelectedBall().SetValue(-1);
  // Only page two gets a ball. SelectedBall_3 is left unset, and its page must stay empty too.
  DataModel::SelectedBall_2().SetValue(3);
  DataModel::SelectedAnim().SetValue(-1);
  ui->SetThemeBalls(false, -1, 0);
  ui->SetThemeAnim(false, -1);
  EXPECT_TRUE(Shown(ui->ThemeBall_1).empty());
  EXPECT_EQ(Shown(ui->ThemeBall_2), std::vector<int>{3});
  EXPECT_TRUE(Shown(ui->ThemeBall_3).empty());
  EXPECT_TRUE(Shown(ui->ThemeAnimations_1).empty());
}

}  // namespace
