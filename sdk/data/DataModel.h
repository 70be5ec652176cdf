#pragma once
// Every value the game keeps across launches, each under a store key equal to its name.
#include <memory>

#include "sdk/data/DataManipulation.h"
#include "sdk/data/KiteData.h"
#include "sdk/data/KiteDataArray.h"

namespace KiteSDK {

/// The catalogue of persisted values. Nothing else in the game reads or writes the store.
///
/// The whole catalogue is built in one piece, in the order below, the first time any entry is
/// used: each scalar entry writes its value (stored, or the default on a fresh install) back to
/// the store; each array entry only reads, so an array never changed has no entry. The two
/// date-time entries default to the local time at that moment. Defaults live in DataModel.cpp.
///
/// Scalars: `DataModel::GoldCount().Value()`, `.SetValue(v)`. Arrays: `DataModel::AreaStates()[i]`
/// (assigning saves the whole array), `.Value()` for the live array, `.SetValue(array)`.
class DataModel : public DataManipulation {
 public:
  static KiteInt& CurrentLevel();              // level counter of the player, from 0
  static KiteInt& InGameLevel();               // index of the authored level content to load
  static KiteFloat& InputDividerFactor();      // divisor of the runner's sideways drag input (remote-tuned)
  static KiteIntArray& RoadMapStates();        // per level of the current block of ten: -1 not played, 1 won, 0 lost
  static KiteInt& SeasonCount();               // completed seasons (blocks of ten levels)
  static KiteInt& AttributionLastSentLevel();  // highest level already reported to attribution
  static KiteInt& KeyCount();                  // keys collected towards the chest panel
  static KiteIntArray& SonKeyLeveli();         // kept for the stored data; unused
  static KiteBool& IsKeyCollected();           // a key was picked up in the current level
  static KiteInt& AdsStartsFrom();             // interstitial pacing: level threshold (remote-tuned)
  static KiteInt& AdsLevelStep();          // interstitial pacing: every how many level ends, -1 by time (remote-tuned)
  static KiteInt& GoldCountAfterVideoX();  // gold for a rewarded video in the shop and upgrade screens
  static KiteInt& UnlockCoinCount();       // gold price of one random unlock in the shop
  static KiteFloat& SkinAdsTime();         // seconds in the shop before closing it shows an interstitial (remote-tuned)
  static KiteFloat& LigAdsTime();  // seconds in the league panel before closing it shows an interstitial (remote-tuned)
  static KiteFloat& AdsTime();     // minimum seconds between time-paced interstitials (remote-tuned)
  static KiteBool& IsAdActive();   // the remove-ads product is owned
  static KiteBool& IsVIPRemoveAdsActive();           // kept for the stored data; unused
  static KiteInt& RatePromptAppearLevel();           // level from which the rating prompt may appear
  static KiteInt& RatePromptLaterHourCount();        // hours before the rating prompt may return after being put off
  static KiteString& LeagueSelfName();               // the player's team name in the league table
  static KiteInt& LeagueIndex();                     // league the player is in
  static KiteInt& LeagueRank();                      // kept for the stored data; unused
  static KiteStringArray& LeagueTeamNames();         // team identifiers of the running season's table (empty: none)
  static KiteIntArray& LeagueTeamWinScores();        // wins per team of the season table
  static KiteIntArray& LeagueTeamLoseScores();       // losses per team of the season table
  static KiteIntArray& LeagueRingStates();           // 1 where that league's ring has been won
  static KiteInt& IsUIActive();                      // 1 when the full menu interface is enabled (remote-tuned)
  static KiteInt& IsDoorColored();                   // 1: choice gates always drawn in colour (remote-tuned)
  static KiteInt& IsGateQuestionSlowMode();          // 1: game time slows at a choice gate's question (remote-tuned)
  static KiteFloat& FillBarAmount();                 // fill of the reward bar, 0 to 1
  static KiteInt& FillBarArtisIndex();               // index into the fill bar's table of increments
  static KiteIntArray& ThemeSkins_1();               // ownership of the six theme-1 skins (1 = owned)
  static KiteIntArray& ThemeSkins_2();               // ownership of the six theme-2 skins
  static KiteIntArray& ThemeSkins_3();               // ownership of the six theme-3 skins
  static KiteIntArray& ThemeBalls_1();               // ownership of the six theme-1 balls
  static KiteIntArray& ThemeBalls_2();               // ownership of the six theme-2 balls
  static KiteIntArray& ThemeBalls_3();               // ownership of the six theme-3 balls
  static KiteIntArray& ThemeAnims_1();               // ownership of the six celebration animations
  static KiteIntArray& ThemeSkins_UnlockPrices_2();  // gold price of each theme-2 skin
  static KiteIntArray& ThemeSkin_Levels_1();         // level at which each theme-1 skin becomes available
  static KiteIntArray& ThemeSkins_Level_State_1();   // 1 where ThemeSkin_Levels_1 has been reached
  static KiteIntArray& ThemeSkin_CurrentVideos_1();  // videos watched towards each theme-1 skin
  static KiteIntArray& ThemeSkin_TotalVideos_1();    // videos needed for each theme-1 skin
  static KiteIntArray& ThemeSkin_TotalVideos_3();    // videos needed for each theme-3 skin
  static KiteIntArray& ThemeSkin_CurrentVideos_3();  // videos watched towards each theme-3 skin
  static KiteIntArray& ThemeBalls_UnlockPrices_2();  // gold price of each theme-2 ball
  static KiteIntArray& ThemeBall_Levels_1();         // level at which each theme-1 ball becomes available
  static KiteIntArray& ThemeBalls_Level_State_1();   // 1 where ThemeBall_Levels_1 has been reached
  static KiteIntArray& ThemeBall_CurrentVideos_1();  // videos watched towards each theme-1 ball
  static KiteIntArray& ThemeBall_TotalVideos_1();    // videos needed for each theme-1 ball
  static KiteIntArray& ThemeBall_TotalVideos_3();    // videos needed for each theme-3 ball
  static KiteIntArray& ThemeBall_CurrentVideos_3();  // videos watched towards each theme-3 ball
  static KiteIntArray& ThemeAnim_TotalVideos_1();    // videos needed for each celebration animation
  static KiteIntArray& ThemeAnim_CurrentVideos_1();  // videos watched towards each celebration animation
  static KiteInt& SelectedChar();                    // selected theme-1 skin, -1 when the selection is in another theme
  static KiteInt& SelectedChar_2();                  // selected theme-2 skin, or -1
  static KiteInt& SelectedChar_3();                  // selected theme-3 skin, or -1
  static KiteInt& SelectedBall();                    // selected theme-1 ball, or -1
  static KiteInt& SelectedBall_2();                  // selected theme-2 ball, or -1
  static KiteInt& SelectedBall_3();                  // selected theme-3 ball, or -1
  static KiteInt& SelectedAnim();                    // selected celebration animation
  static KiteInt& ChallengeIndex();                  // index of the current challenge in Challenges
  static KiteInt& ChallengeCurrentAmount();          // progress towards the current challenge
  static KiteIntArray& Challenges();                 // amount each challenge requires
  static KiteIntArray& ChallengeRevenues();          // gold paid for each challenge
  static KiteBool& UpgradePopupShowFirstTime();      // while true the upgrade pop-up hides its later button
  static KiteBool& UpgradePopupShow();               // set whenever the upgrade pop-up is shown
  static KiteInt& UpgradePopupShownLevel();          // level from which the upgrade pop-up is shown
  static KiteIntArray& AreaStates();                 // 1 where an upgrade area has been bought
  static KiteIntArray& AreaCurrentAmounts();         // uncollected income of each upgrade area
  static KiteBool& UpgradeTutorialEnd();             // the upgrade tutorial has been completed
  static KiteBool& UpgradeAcildi();                  // the upgrade button has been unlocked
  static KiteDateTimeArray& AreaExitTime();          // per upgrade area, the moment up to which income was credited
  static KiteInt& UpgradeActiveLevel();              // level from which the upgrade button can be unlocked
  static KiteFloat& DoorColorStartLevel();           // levels below this draw choice gates in colour (remote-tuned)
  static KiteInt& PositiveItemPoints();              // power change of a positive collectable (remote-tuned)
  static KiteInt& NegativeItemPoints();      // power change of a negative collectable or obstacle (remote-tuned)
  static KiteInt& QuestionNegativePoints();  // power change for a wrong gate answer (remote-tuned)
  static KiteBool& IsPlayerNameChanged();    // the player has edited LeagueSelfName
  static KiteInt& DiamondCount();            // diamonds owned
  static KiteInt& GoldCount();               // gold owned
  static KiteBool& IsVibrationOpen();        // haptics switch of the settings
  static KiteBool& IsSoundOpen();            // sound switch of the settings
  static KiteBool& FirstOpen();              // cleared when the application quits for the first time
  static KiteDateTime& LastEnterTime();      // local time the application last quit

  /// Whether the catalogue has been built since the start (or the last Unload).
  static bool IsLoaded() { return catalogue_ != nullptr; }
  /// Forgets the catalogue and the value cache, as the end of the process would; the next use
  /// builds them again from the store. Tests "restart the game" with it (and by reopening the
  /// store); the game itself never calls it.
  static void Unload();

 private:
  struct Catalogue;
  static Catalogue& Get();
  static std::unique_ptr<Catalogue> catalogue_;
};

}  // namespace KiteSDK
