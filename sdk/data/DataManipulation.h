#pragma once
// The one layer that reads and writes the preference store for the game: encodes every value
// kind into the store's three entry kinds, keeps the cache of current values, and flushes after
// every write.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "sdk/data/DateTime.h"
#include "sdk/data/StoredValueText.h"

namespace KiteSDK {

/// An array value as the cache and the array wrappers share it: one object, no copies.
template <class T>
using SharedArray = std::shared_ptr<std::vector<T>>;

template <class T>
struct IsArrayKind : std::false_type {};
template <class T>
struct IsArrayKind<std::vector<T>> : std::true_type {};
template <class T>
struct IsArrayKind<std::shared_ptr<std::vector<T>>> : std::true_type {};

/// Element kinds an array value can have (and the scalar kinds a KiteData can have).
template <class T>
inline constexpr bool IsScalarKind =
    std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string> || std::is_same_v<T, bool> ||
    std::is_same_v<T, DateTime>;

/// Stored format (the store's entry kind, then how the value is written):
/// - int: integer entry. float: float entry. text: text entry as is.
/// - bool: integer entry 1 or 0; reads true only for exactly 1.
/// - date-time: text entry in CultureText's date-time form (seconds, no fraction).
/// - arrays: one text entry, elements joined with "," (ints in decimal, floats in CultureText's
///   float form, bools as "1"/"0", texts with no escaping, date-times as above); an empty array
///   is empty text and empty text reads as an empty array; splitting keeps empty pieces.
/// - a list of int arrays: inner arrays joined with ",", then joined with "|".
/// An entry of another kind than the one asked for reads as the store's missing-entry answer.
/// A NaN float is refused by the store (engine::PreferenceStoreError; the entry and the wrapper
/// keep their value); a NaN inside a float array is written as "NaN" and reads back as NaN.
///
/// NOTE: a stored entry that cannot be returned as it is (a text that does not parse, an entry of
/// another kind, a bool other than 1 or 0) reads as the rule above says (a text that does not
/// parse: the default the caller passes) and logs one line naming the key, the stored value
/// (escaped) and what replaces it. The line also says what becomes of the entry: a plain read
/// leaves it in the store until the value is next saved; a scalar wrapper writes its value back
/// when it is created, so there the replacement is written at once (KiteData); an array wrapper
/// leaves the entry until the array is next saved (KiteDataArray). Nothing crashes.
///
/// Main thread only; there are no locks.
class DataManipulation {
 public:
  /// Current values by key (case-sensitive). Despite the name: reads of a key not yet stored add
  /// its default here, and every ordinary save replaces the entry with the value just written.
  /// An array's entry is the array object itself, shared with the wrapper that saved it.
  static inline std::unordered_map<std::string, std::any> defaults;

  /// Makes the store ready: throws engine::PreferenceStoreError when no preference store is open.
  static void Init();

  /// The read: a stored key comes from the cache when cached, else decoded from the store (and
  /// not cached); a key not stored caches the default (if not cached yet) and returns it.
  template <class T>
  static T GetData(const std::string& key, T defaultValue);

  static void Save(const std::string& key, int value, bool isIncrement = false, bool isDefault = false);
  static void Save(const std::string& key, float value, bool isIncrement = false, bool isDefault = false);
  static void Save(const std::string& key, const std::string& value, bool isDefault = false);
  /// So that a string literal is saved as text and not converted to bool.
  static void Save(const std::string& key, const char* value, bool isDefault = false) {
    Save(key, std::string(value), isDefault);
  }
  static void Save(const std::string& key, bool value, bool isDefault = false);
  static void Save(const std::string& key, DateTime value, bool isDefault = false);
  static void Save(const std::string& key, const SharedArray<int>& value, bool isDefault = false);
  static void Save(const std::string& key, const SharedArray<float>& value, bool isDefault = false);
  static void Save(const std::string& key, const SharedArray<std::string>& value, bool isDefault = false);
  static void Save(const std::string& key, const SharedArray<bool>& value, bool isDefault = false);
  static void Save(const std::string& key, const SharedArray<DateTime>& value, bool isDefault = false);
  static void Save(const std::string& key, const SharedArray<std::vector<int>>& value, bool isDefault = false);

  /// Replaces one element of the array cached under `key` and saves the whole array; an index at
  /// or past the end writes nothing and logs one line naming the key and the index. Throws
  /// std::out_of_range when the key is not cached (and for a negative index).
  static void SaveAtIndex(const std::string& key, const std::string& value, int index = 0);
  static void SaveAtIndex(const std::string& key, const char* value, int index = 0) {
    SaveAtIndex(key, std::string(value), index);
  }
  static void SaveAtIndex(const std::string& key, int value, int index = 0);
  static void SaveAtIndex(const std::string& key, float value, int index = 0);
  static void SaveAtIndex(const std::string& key, bool value, int index = 0);

  /// Runs `writes`, whose saves reach the store together: a process killed at any moment keeps
  /// all of them or none (each save alone is durable on its own; a level's result is several).
  /// Saves inside read back at once. One inside another joins it. An exception from `writes`
  /// rolls the store back and goes on to the caller. NOTE: the store is rolled back, not the
  /// values in memory: a wrapper set inside keeps its new value until the next start, as after
  /// any save the disk refused.
  static void SaveTogether(const std::function<void()>& writes);

  static bool HasKey(const std::string& key);
  /// Deletes the key from the store only; the cache keeps its value.
  static void Clear(const std::string& key);
  /// Deletes every key of the store; the cache keeps its values.
  static void ClearAll();
  /// Deletes the key from the store and drops it from the cache.
  static void ResetData(const std::string& name);

  static int GetLevelInfo(const std::string& name);
  /// The int under "msg_" + name (0 when absent).
  static int GetLevelMessage(const std::string& name);
  /// Flips the flag under "msg_" + name: saves 1 when it was 0, otherwise 0.
  static void SaveLevelMessage(const std::string& name);
  /// A property name as its store key: unchanged.
  static std::string GetName(std::string propertyName) { return propertyName; }

 protected:
  /// The read algorithm of GetData, without its log line: when a stored entry is not returned as
  /// it is, `problem` receives what was stored and why ("is the text 'abc', not an integer").
  template <class T>
  static T ReadValue(const std::string& key, T defaultValue, std::string& problem);
  /// The one line for a replaced entry: "stored value '<key>' <problem>: it reads as <shown>"
  /// followed by `fate`, what becomes of the stored entry.
  static void LogReplaced(const std::string& key, const std::string& problem, const std::string& shown,
                          std::string_view fate);
  /// The stored entry of `key` as the log shows it ("the text '1'", "the integer 2").
  static std::string ShownEntry(const std::string& key);

 private:
  static bool StoreHasKey(const std::string& key);
  /// The int or float stored under `key` (0 when absent or of another kind, which is logged
  /// with `fate`), for the operations that read the store directly.
  template <class T>
  static T StoredNumber(const std::string& key, std::string_view fate);
  // Decode the stored entry of `key`. True when `out` is the answer (the stored value, or the
  // missing-entry answer for an entry of another kind), false when the caller's default is;
  // `problem` is set whenever the stored entry is not returned as it is.
  static bool ReadStored(const std::string& key, int& out, std::string& problem);
  static bool ReadStored(const std::string& key, float& out, std::string& problem);
  static bool ReadStored(const std::string& key, std::string& out, std::string& problem);
  static bool ReadStored(const std::string& key, bool& out, std::string& problem);
  static bool ReadStored(const std::string& key, DateTime& out, std::string& problem);
  static bool ReadStored(const std::string& key, SharedArray<int>& out, std::string& problem);
  static bool ReadStored(const std::string& key, SharedArray<float>& out, std::string& problem);
  static bool ReadStored(const std::string& key, SharedArray<std::string>& out, std::string& problem);
  static bool ReadStored(const std::string& key, SharedArray<bool>& out, std::string& problem);
  static bool ReadStored(const std::string& key, SharedArray<DateTime>& out, std::string& problem);
  static bool ReadStored(const std::string& key, SharedArray<std::vector<int>>& out, std::string& problem);

  template <class T>
  static constexpr bool IsStorable =
      IsScalarKind<T> || std::is_same_v<T, SharedArray<int>> || std::is_same_v<T, SharedArray<float>> ||
      std::is_same_v<T, SharedArray<std::string>> || std::is_same_v<T, SharedArray<bool>> ||
      std::is_same_v<T, SharedArray<DateTime>> || std::is_same_v<T, SharedArray<std::vector<int>>>;
};

template <class T>
T DataManipulation::GetData(const std::string& key, T defaultValue) {
  std::string problem;
  T value = ReadValue(key, std::move(defaultValue), problem);
  if constexpr (IsStorable<T>) {
    if (!problem.empty()) {
      LogReplaced(key, problem, StoredValueText::Show(value), "; the stored entry stays until the value is next saved");
    }
  }
  return value;
}

template <class T>
T DataManipulation::ReadValue(const std::string& key, T defaultValue, std::string& problem) {
  if (StoreHasKey(key)) {
    if (auto it = defaults.find(key); it != defaults.end()) return std::any_cast<T>(it->second);
    if constexpr (IsStorable<T>) {
      T value{};
      if (ReadStored(key, value, problem)) return value;
      return defaultValue;
    } else {
      return T{};
    }
  }
  defaults.try_emplace(key, defaultValue);
  return defaultValue;
}

}  // namespace KiteSDK
