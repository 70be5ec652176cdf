#pragma once
// The gold a won level has earned and not yet booked. The result saves it together with the
// level counters; the level-end chain books it (adds it to GoldCount and drops it, together),
// seconds later. A game closed or killed in between books it at its next start, so a level
// whose counters advanced never loses its gold. The entry exists only in that gap.
#include <string>

class PendingGold {
 public:
  /// The store key. NOTE: a key of its own, beside the catalogue's: no catalogue value means
  /// "earned, not yet booked".
  static constexpr const char* kKey = "LevelGoldPending";

  /// Inside the result's SaveTogether.
  static void Set(int gold);
  static bool Has();
  /// Books what is pending, or `otherwise` when nothing is (a level end that came without a
  /// result, as tests make), and drops the entry; both saved together. Returns the gold booked.
  static int Book(int otherwise, const std::string& why);
  /// Forgets what is pending without booking it (a level end whose chain books no gold).
  static void Drop();
};
