/*
 * Lists the persisted game values once, as a macro table, and expands that table twice: into the
 * members of one Catalogue struct and into the DataModel accessors that return them. The first
 * accessor called makes Get() run Init() and construct the whole struct, so one small read touches
 * the store for the entire table. Later calls only hand out references into the same object.
 * Unload() destroys that object, so a reference must not be kept across it.
 */
#include "sdk/data/DataModel.h"

#include <string>
#include <vector>

namespace KiteSDK {
namespace {

/// `count` elements, each the local time when it is made (one clock read per element).
std::vector<DateTime> NowTimes(int count) {
  std::vector<DateTime> times;
  // A zero or negative count gives an empty vector. Because the clock is read on each pass,
  // neighbouring elements can differ by some microseconds and should not be compared for equality.
  for (int i = 0; i < count; ++i) times.push_back(DateTime::Now());
  return times;
}

}  // namespace

// The catalogue in construction order: wrapper, name (which is also the store key), default.
// NOTE: the order and the key strings are part of the stored data; never rename or reorder.
#define COURTDASH_DATA_MODEL(X)                                                                                   \
  X(KiteInt, CurrentLevel, 0)                                                                                     \
  X(KiteInt, InGameLevel, 0)                                                                                      \
  X(KiteFloat, InputDividerFactor, 50.0f)                                                                         \
  X(KiteIntArray, RoadMapStates, std::vector<int>(10, -1))                                                        \
  X(KiteInt, SeasonCount, 0)                                                                                      \
  X(KiteInt, AttributionLastSentLevel, 0)                                                                         \
  X(KiteInt, KeyCount, 0)                                                                                         \
  X(KiteIntArray, SonKeyLeveli, std::vector<int>(2, 0))                                                           \
  X(KiteBool, IsKeyCollected, false)                                                                              \
  X(KiteInt, AdsStartsFrom, -1)                                                                                   \
  X(KiteInt, AdsLevelStep, -1)                                                                                    \
  X(KiteInt, GoldCountAfterVideoX, 650)                                                                           \
  X(KiteInt, UnlockCoinCount, 2500)                                                                               \
  X(KiteFloat, SkinAdsTime, 20.0f)                                                                                \
  X(KiteFloat, LigAdsTime, 20.0f)                                                                                 \
  X(KiteFloat, AdsTime, 5.0f)                                                                                     \
  X(KiteBool, IsAdActive, false)                                                                                  \
  X(KiteBool, IsVIPRemoveAdsActive, false)                                                                        \
  X(KiteInt, RatePromptAppearLevel, 6)                                                                            \
  X(KiteInt, RatePromptLaterHourCount, 24)                                                                        \
  X(KiteString, LeagueSelfName, "YOU")                                                                            \
  X(KiteInt, LeagueIndex, 0)                                                                                      \
  X(KiteInt, LeagueRank, -1)                                                                                      \
  X(KiteStringArray, LeagueTeamNames, std::vector<std::string>{})                                                 \
  X(KiteIntArray, LeagueTeamWinScores, std::vector<int>(10, 0))                                                   \
  X(KiteIntArray, LeagueTeamLoseScores, std::vector<int>(10, 0))                                                  \
  X(KiteIntArray, LeagueRingStates, std::vector<int>(9, 0))                                                       \
  X(KiteInt, IsUIActive, 0)                                                                                       \
  X(KiteInt, IsDoorColored, 1)                                                                                    \
  X(KiteInt, IsGateQuestionSlowMode, 1)                                                                           \
  X(KiteFloat, FillBarAmount, 0.0f)                                                                               \
  X(KiteInt, FillBarArtisIndex, 0)                                                                                \
  X(KiteIntArray, ThemeSkins_1, std::vector<int>{1, 0, 0, 0, 0, 0})                                               \
  X(KiteIntArray, ThemeSkins_2, std::vector<int>(6, 0))                                                           \
  X(KiteIntArray, ThemeSkins_3, std::vector<int>(6, 0))                                                           \
  X(KiteIntArray, ThemeBalls_1, std::vector<int>{1, 0, 0, 0, 0, 0})                                               \
  X(KiteIntArray, ThemeBalls_2, std::vector<int>(6, 0))                                                           \
  X(KiteIntArray, ThemeBalls_3, std::vector<int>(6, 0))                                                           \
  X(KiteIntArray, ThemeAnims_1, std::vector<int>{1, 0, 0, 0, 0, 0})                                               \
  X(KiteIntArray, ThemeSkins_UnlockPrices_2, std::vector<int>{2000, 2200, 4400, 4600, 5000, 5400})                \
  X(KiteIntArray, ThemeSkin_Levels_1, std::vector<int>{0, 10, 15, 20, 30, 50})                                    \
  X(KiteIntArray, ThemeSkins_Level_State_1, std::vector<int>(6, 0))                                               \
  X(KiteIntArray, ThemeSkin_CurrentVideos_1, std::vector<int>(6, 0))                                              \
  X(KiteIntArray, ThemeSkin_TotalVideos_1, std::vector<int>(6, 1))                                                \
  X(KiteIntArray, ThemeSkin_TotalVideos_3, std::vector<int>(6, 2))                                                \
  X(KiteIntArray, ThemeSkin_CurrentVideos_3, std::vector<int>(6, 0))                                              \
  X(KiteIntArray, ThemeBalls_UnlockPrices_2, std::vector<int>{2000, 2200, 2400, 2600, 3000, 3400})                \
  X(KiteIntArray, ThemeBall_Levels_1, std::vector<int>{5, 10, 15, 20, 30, 50})                                    \
  X(KiteIntArray, ThemeBalls_Level_State_1, std::vector<int>(6, 0))                                               \
  X(KiteIntArray, ThemeBall_CurrentVideos_1, std::vector<int>(6, 0))                                              \
  X(KiteIntArray, ThemeBall_TotalVideos_1, std::vector<int>{0, 1, 1, 1, 1, 1})                                    \
  X(KiteIntArray, ThemeBall_TotalVideos_3, std::vector<int>(6, 2))                                                \
  X(KiteIntArray, ThemeBall_CurrentVideos_3, std::vector<int>(6, 0))                                              \
  X(KiteIntArray, ThemeAnim_TotalVideos_1, std::vector<int>{0, 2, 2, 2, 2, 2})                                    \
  X(KiteIntArray, ThemeAnim_CurrentVideos_1, std::vector<int>(6, 0))                                              \
  X(KiteInt, SelectedChar, 0)                                                                                     \
  X(KiteInt, SelectedChar_2, -1)                                                                                  \
  X(KiteInt, SelectedChar_3, -1)                                                                                  \
  X(KiteInt, SelectedBall, 0)                                                                                     \
  X(KiteInt, SelectedBall_2, -1)                                                                                  \
  X(KiteInt, SelectedBall_3, -1)                                                                                  \
  X(KiteInt, SelectedAnim, 0)                                                                                     \
  X(KiteInt, ChallengeIndex, 0)                                                                                   \
  X(KiteInt, ChallengeCurrentAmount, 0)                                                                           \
  X(KiteIntArray, Challenges, std::vector<int>{6, 8, 10, 15, 18, 20, 16, 18, 25, 50})                             \
  X(KiteIntArray, ChallengeRevenues, std::vector<int>{750, 1000, 1250, 1500, 1750, 2000, 2250, 2500, 2750, 3000}) \
  X(KiteBool, UpgradePopupShowFirstTime, true)                                                                    \
  X(KiteBool, UpgradePopupShow, false)                                                                            \
  X(KiteInt, UpgradePopupShownLevel, 4)                                                                           \
  X(KiteIntArray, AreaStates, std::vector<int>(10, 0))                                                            \
  X(KiteIntArray, AreaCurrentAmounts, std::vector<int>(10, 0))                                                    \
  X(KiteBool, UpgradeTutorialEnd, false)                                                                          \
  X(KiteBool, UpgradeAcildi, false)                                                                               \
  X(KiteDateTimeArray, AreaExitTime, NowTimes(10))                                                                \
  X(KiteInt, UpgradeActiveLevel, 5)                                                                               \
  X(KiteFloat, DoorColorStartLevel, 3.0f)                                                                         \
  X(KiteInt, PositiveItemPoints, 1)                                                                               \
  X(KiteInt, NegativeItemPoints, -3)                                                                              \
  X(KiteInt, QuestionNegativePoints, -5)                                                                          \
  X(KiteBool, IsPlayerNameChanged, false)                                                                         \
  X(KiteInt, DiamondCount, 0)                                                                                     \
  X(KiteInt, GoldCount, 0)                                                                                        \
  X(KiteBool, IsVibrationOpen, true)                                                                              \
  X(KiteBool, IsSoundOpen, true)                                                                                  \
  X(KiteBool, FirstOpen, true)                                                                                    \
  X(KiteDateTime, LastEnterTime, DateTime::Now())

// Changing a default in the table affects scalars and arrays differently. A scalar writes its
// value back on construction, so raising UnlockCoinCount from 2500 to 3000 leaves an install that
// has already run at 2500. An array only reads, so one that was never changed has no entry and
// takes the new default at the next launch.
struct DataModel::Catalogue {
// Turns X(KiteInt, GoldCount, 0) into the member KiteInt GoldCount{0, "GoldCount"}, so the
// identifier itself supplies the key text. The default has to be variadic: the preprocessor does
// not treat braces as grouping, so std::vector<int>{1, 0, 0, 0, 0, 0} arrives as six separate
// arguments, and __VA_ARGS__ puts them back together with their commas.
#define COURTDASH_DECLARE_ENTRY(Wrapper, Name, ...) Wrapper Name{__VA_ARGS__, #Name};
  // Members are initialised in declaration order, so the table order is also the order in which
  // the entries reach the store. The default expressions run at that moment too: DateTime::Now()
  // and NowTimes(10) read the clock while the struct is being built, even when a stored value then
  // takes precedence.
  COURTDASH_DATA_MODEL(COURTDASH_DECLARE_ENTRY)
#undef COURTDASH_DECLARE_ENTRY
};

// Starts as null through constant initialisation, before any dynamic initialiser runs, and null is
// what marks the catalogue as not built. The struct is complete only in this file, so the code
// that creates and deletes it has to stay here; the header merely compares the pointer with null.
std::unique_ptr<DataModel::Catalogue> DataModel::catalogue_;

// Builds on demand and returns the one instance. The null test takes no lock, so the first use
// must not happen on two threads at once. Nothing that runs inside a wrapper's constructor may
// call an accessor either: the pointer is still null then, and the call would start a second
// build.
DataModel::Catalogue& DataModel::Get() {
  if (!catalogue_) {
    // Has to come before the construction below, since the wrappers use the store in their
    // constructors. It runs again for each new build, so also after an Unload().
    Init();
    // The pointer is assigned only once every member has been constructed. If a wrapper throws,
    // for instance because the store refuses its write, the members built so far are destroyed,
    // the pointer stays null and the next accessor call starts over. Writes already made are not
    // undone: a failure in InputDividerFactor, the third entry, comes after CurrentLevel and
    // InGameLevel have been saved.
    catalogue_ = std::make_unique<Catalogue>();
  }
  return *catalogue_;
}

// Destroys all the wrappers together, which leaves every reference obtained from an accessor
// dangling. Calling it when nothing is built, or twice in a row, does no harm, because resetting a
// null pointer does nothing.
void DataModel::Unload() {
  catalogue_.reset();
  // Static state that outlives the catalogue, so it needs its own reset; otherwise the next build
  // could meet values remembered from before instead of reading the store afresh.
  defaults.clear();
}

// Turns X(KiteInt, GoldCount, 0) into KiteInt& DataModel::GoldCount() { return Get().GoldCount; }.
// The default is accepted but dropped, so no default expression is evaluated here.
#define COURTDASH_DEFINE_ACCESSOR(Wrapper, Name, ...) \
  Wrapper& DataModel::Name() { return Get().Name; }
// Each table entry needs a matching declaration in the header. An entry without one fails to
// compile here, while a declaration without an entry shows up only as a link error where it is
// used.
COURTDASH_DATA_MODEL(COURTDASH_DEFINE_ACCESSOR)
#undef COURTDASH_DEFINE_ACCESSOR
#undef COURTDASH_DATA_MODEL

}  // namespace KiteSDK
