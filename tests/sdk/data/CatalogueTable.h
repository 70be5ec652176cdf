/*
 * Holds a constant list of expected defaults that tests can compare a store against. Entries()
 * hands out the list, an entry's Kind tells the reader which text convention its default follows,
 * and IsArray() draws the line between the two conventions. The date-time entries carry a null
 * default, so a caller has to check the kind or the pointer before comparing text.
 */
#pragma once
// What a fresh install must hold, written down from the game's data table independently of
// DataModel.cpp: every entry's key, kind and default as its stored text (for scalars, as the
// sqlite3 client prints the stored value; for arrays, the text the array would be stored as).
#include <string>
#include <vector>

namespace cataloguetable {

// Bool is kept apart from Int even though both defaults are written as digits. The kind follows
// the stored data and not the sound of the key: IsDoorColored is an Int, while DoorColorStartLevel
// is a Float.
enum class Kind { Int, Float, Bool, Text, DateTime, IntArray, TextArray, DateTimeArray };

// Both pointers refer to string literals, which live as long as the program, so an Entry can be
// copied freely and owns nothing.
struct Entry {
  const char* key;
  Kind kind;
  // Null and empty mean different things. LeagueTeamNames has "", which is the text of an array
  // without elements, while null means that no fixed text can be expected. Building a std::string
  // from the null would be undefined behaviour.
  const char* storedDefault;  // nullptr for the date-time entries (the time of the build)
};

// The array kinds are listed by hand. A new array kind that is not added here counts as a scalar,
// and its default would then be read by the wrong text convention.
inline bool IsArray(Kind kind) {
  return kind == Kind::IntArray || kind == Kind::TextArray || kind == Kind::DateTimeArray;
}

// The vector is built on the first call and shared by every later one. Because the function is
// inline, all translation units see the same object, and the returned reference stays valid until
// static objects are destroyed at exit.
inline const std::vector<Entry>& Entries() {
  using K = Kind;
  // Scalar floats keep a decimal part here, such as "50.0", whereas CultureText writes 50.0f as
  // "50". Comparing these defaults with CultureText output would therefore fail for whole numbers.
  static const std::vector<Entry> entries = {
      {"CurrentLevel", K::Int, "0"},
      {"InGameLevel", K::Int, "0"},
      {"InputDividerFactor", K::Float, "50.0"},
      {"RoadMapStates", K::IntArray, "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1"},
      {"SeasonCount", K::Int, "0"},
      {"AttributionLastSentLevel", K::Int, "0"},
      {"KeyCount", K::Int, "0"},
      {"SonKeyLeveli", K::IntArray, "0,0"},
      {"IsKeyCollected", K::Bool, "0"},
      {"AdsStartsFrom", K::Int, "-1"},
      {"AdsLevelStep", K::Int, "-1"},
      {"GoldCountAfterVideoX", K::Int, "650"},
      {"UnlockCoinCount", K::Int, "2500"},
      {"SkinAdsTime", K::Float, "20.0"},
      {"LigAdsTime", K::Float, "20.0"},
      {"AdsTime", K::Float, "5.0"},
      {"IsAdActive", K::Bool, "0"},
      {"IsVIPRemoveAdsActive", K::Bool, "0"},
      {"RatePromptAppearLevel", K::Int, "6"},
      {"RatePromptLaterHourCount", K::Int, "24"},
      {"LeagueSelfName", K::Text, "YOU"},
      {"LeagueIndex", K::Int, "0"},
      {"LeagueRank", K::Int, "-1"},
      {"LeagueTeamNames", K::TextArray, ""},
      {"LeagueTeamWinScores", K::IntArray, "0,0,0,0,0,0,0,0,0,0"},
      {"LeagueTeamLoseScores", K::IntArray, "0,0,0,0,0,0,0,0,0,0"},
      {"LeagueRingStates", K::IntArray, "0,0,0,0,0,0,0,0,0"},
      {"IsUIActive", K::Int, "0"},
      {"IsDoorColored", K::Int, "1"},
      {"IsGateQuestionSlowMode", K::Int, "1"},
      {"FillBarAmount", K::Float, "0.0"},
      {"FillBarArtisIndex", K::Int, "0"},
      {"ThemeSkins_1", K::IntArray, "1,0,0,0,0,0"},
      {"ThemeSkins_2", K::IntArray, "0,0,0,0,0,0"},
      {"ThemeSkins_3", K::IntArray, "0,0,0,0,0,0"},
      {"ThemeBalls_1", K::IntArray, "1,0,0,0,0,0"},
      {"ThemeBalls_2", K::IntArray, "0,0,0,0,0,0"},
      {"ThemeBalls_3", K::IntArray, "0,0,0,0,0,0"},
      {"ThemeAnims_1", K::IntArray, "1,0,0,0,0,0"},
      {"ThemeSkins_UnlockPrices_2", K::IntArray, "2000,2200,4400,4600,5000,5400"},
      {"ThemeSkin_Levels_1", K::IntArray, "0,10,15,20,30,50"},
      {"ThemeSkins_Level_State_1", K::IntArray, "0,0,0,0,0,0"},
      {"ThemeSkin_CurrentVideos_1", K::IntArray, "0,0,0,0,0,0"},
      {"ThemeSkin_TotalVideos_1", K::IntArray, "1,1,1,1,1,1"},
      {"ThemeSkin_TotalVideos_3", K::IntArray, "2,2,2,2,2,2"},
      {"ThemeSkin_CurrentVideos_3", K::IntArray, "0,0,0,0,0,0"},
      {"ThemeBalls_UnlockPrices_2", K::IntArray, "2000,2200,2400,2600,3000,3400"},
      {"ThemeBall_Levels_1", K::IntArray, "5,10,15,20,30,50"},
      {"ThemeBalls_Level_State_1", K::IntArray, "0,0,0,0,0,0"},
      {"ThemeBall_CurrentVideos_1", K::IntArray, "0,0,0,0,0,0"},
      {"ThemeBall_TotalVideos_1", K::IntArray, "0,1,1,1,1,1"},
      {"ThemeBall_TotalVideos_3", K::IntArray, "2,2,2,2,2,2"},
      {"ThemeBall_CurrentVideos_3", K::IntArray, "0,0,0,0,0,0"},
      {"ThemeAnim_TotalVideos_1", K::IntArray, "0,2,2,2,2,2"},
      {"ThemeAnim_CurrentVideos_1", K::IntArray, "0,0,0,0,0,0"},
      {"SelectedChar", K::Int, "0"},
      {"SelectedChar_2", K::Int, "-1"},
      {"SelectedChar_3", K::Int, "-1"},
      {"SelectedBall", K::Int, "0"},
      {"SelectedBall_2", K::Int, "-1"},
      {"SelectedBall_3", K::Int, "-1"},
      {"SelectedAnim", K::Int, "0"},
      {"ChallengeIndex", K::Int, "0"},
      {"ChallengeCurrentAmount", K::Int, "0"},
      {"Challenges", K::IntArray, "6,8,10,15,18,20,16,18,25,50"},
      {"ChallengeRevenues", K::IntArray, "750,1000,1250,1500,1750,2000,2250,2500,2750,3000"},
      {"UpgradePopupShowFirstTime", K::Bool, "1"},
      {"UpgradePopupShow", K::Bool, "0"},
      {"UpgradePopupShownLevel", K::Int, "4"},
      {"AreaStates", K::IntArray, "0,0,0,0,0,0,0,0,0,0"},
      {"AreaCurrentAmounts", K::IntArray, "0,0,0,0,0,0,0,0,0,0"},
      {"UpgradeTutorialEnd", K::Bool, "0"},
      {"UpgradeAcildi", K::Bool, "0"},
      {"AreaExitTime", K::DateTimeArray, nullptr},
      {"UpgradeActiveLevel", K::Int, "5"},
      {"DoorColorStartLevel", K::Float, "3.0"},
      {"PositiveItemPoints", K::Int, "1"},
      {"NegativeItemPoints", K::Int, "-3"},
      {"QuestionNegativePoints", K::Int, "-5"},
      {"IsPlayerNameChanged", K::Bool, "0"},
      {"DiamondCount", K::Int, "0"},
      {"GoldCount", K::Int, "0"},
      {"IsVibrationOpen", K::Bool, "1"},
      {"IsSoundOpen", K::Bool, "1"},
      {"FirstOpen", K::Bool, "1"},
      {"LastEnterTime", K::DateTime, nullptr},
  };
  return entries;
}

}  // namespace cataloguetable
