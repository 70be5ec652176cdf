#pragma once
// The screen-space interface of the level run: the counters, the start-screen buttons that show
// while a level waits for its first touch, the booster caption, the question panel of the quiz
// gates, the final-match banner, and the hand-over to the next level when a level ends.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Text;
}

class UIManager : public engine::Component {
 public:
  /// The first one registers; a later one destroys its own object.
  static inline UIManager* Instance = nullptr;

  std::string TypeName() const override { return "UIManager"; }

  engine::ObjectRef FinalMatchEffect;           // the final-match banner; its animator has a "Start" state
  engine::ComponentRef<engine::Text> likeText;  // gold counter
  engine::ComponentRef<engine::Text> keyText;   // diamond counter
  engine::ObjectRef coinParent;                 // the counters' group
  engine::ComponentRef<engine::Text> boosterButtonText;
  engine::ObjectRef networkCheckPanel;
  engine::ObjectRef LeagueButton, settingsButton, UpgradeButton, roadMapHolder, boosterButton, trophyButton, skinButton,
      ChallengeButton, RemoveadsButton;
  engine::ObjectRef UpgradePopup;
  engine::ObjectRef questionHolder;  // scaled to show and hide
  engine::ComponentRef<engine::Text> questionTextHolder;
  engine::ObjectRef playerNameField;
  engine::Coroutine questionRoutine;
  /// How many times the upgrade badge was refreshed (the upgrade areas draw it when they land).
  int upgradeChecks = 0;
  /// The last level end handed over, as the result screens read it.
  struct LevelEnd {
    bool isSuccess = false;
    int skipUI = 0;
    bool fromLose = false;
    bool fromFinalMatch = false;
  };
  LevelEnd lastLevelEnd;
  /// Level ends handed over so far.
  int levelEnds = 0;

  // --- Menu previews of the selected look (UIManagerPreviews.cpp) ---
  /// Character previews, one per skin of each theme's page; each has four children, one pose each.
  std::vector<engine::ObjectRef> ThemeSkins_1, ThemeSkins_2, ThemeSkins_3;
  /// Ball previews, one per ball of each page.
  std::vector<engine::ObjectRef> ThemeBall_1, ThemeBall_2, ThemeBall_3;
  /// Celebration previews, one per item.
  std::vector<engine::ObjectRef> ThemeAnimations_1;
  engine::Coroutine charChangeRoutine;  // the running pose cycle
  /// Where a pose in view stands; the other poses wait out of view.
  static constexpr float kPoseInView = 0.62f, kPoseOutOfView = -5.0f;
  void SetThemeChar(bool setFalse, int freeIndex);
  void SetThemeBalls(bool setFalse, int freeIndex, int tabIndex);
  void SetThemeAnim(bool setFalse, int freeIndex);

  void Awake() override;
  void OnDestroy() override;

  void Init();
  bool IsUIActive() const;
  void RefreshGoldCount();
  void CheckNOpenRemoveAdsButton();
  void OpenQuestionPanel(const std::string& questionText);
  void CloseQuestionPanel();
  void SetUIElements(bool isActive, bool fromSuccess);
  void OnLevelEnd(bool isSuccess, int skipUI, bool fromLose, bool fromFinalMatch);
  void UpdateBoosterText(int level);
  /// The booster caption of a league status + 2.
  static std::string BoosterText(int level);
  /// The gold a level's result books: the end game's point line for a won level (30 without an
  /// end game), nothing for a lost one.
  static int LevelGold(bool isSuccess);
  void SetSkinButtonActive(bool active);
  void SetLeagueButtonActive(bool active);
  void SetCoinParentVisible(bool visible);
  void FocusInputField();
  void CheckNetworkReachable();
  void CheckSkinButtonAlert();
  /// Refreshes the upgrade badge; the periodic check of the game manager calls it.
  void CheckUpgradeUnlem();
  engine::GameObject* GetSettingsButton() const { return settingsButton.Get(); }

 private:
  /// NOTE: bridge until the result screens land: the level-end chain (interstitial, key panel,
  /// league, result screen) is replaced by loading the next level at once.
  void LevelEndBridge(bool isSuccess);
  engine::Routine PopQuestion();
  void SetCharSwap(engine::GameObject& preview);
  engine::Routine SwichCharsInfinite(engine::ObjectRef preview);
};
