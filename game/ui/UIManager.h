#pragma once
// The screen-space interface of the level run: the counters, the start-screen buttons that show
// while a level waits for its first touch, the booster caption, the question panel of the quiz
// gates, the final-match banner, and the hand-over to the next level when a level ends.
#include <string>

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
};
