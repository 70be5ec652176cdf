/*
 * Keeps typed values in the preference store and in the `defaults` cache. A save encodes the
 * value, writes it, refreshes the cache unless it is a default write, and flushes. On a read,
 * GetData first asks the store whether the key exists, then prefers the cached value, and reaches
 * the ReadStored overloads here only when the cache has none. A stored entry that does not fit is
 * described in a `problem` text, which the caller logs through LogReplaced. All of this goes
 * through the current PreferenceStore, so one must be open first.
 */
#include "sdk/data/DataManipulation.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "sdk/data/CultureText.h"
#include "sdk/data/ParseError.h"
#include "sdk/data/StoredValueText.h"

namespace KiteSDK {
namespace {

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

/// Splits on `separator`, keeping empty pieces ("1,,2" is three pieces); empty text is no pieces.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // The pieces are views into `text`, which must outlive them; the readers below hold the stored
  // string in a local for that reason.
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    // After a trailing separator `start` equals the size, and the next round adds one empty piece:
    // "1," gives "1" and "".
    start = end + 1;
  }
}

template <class T, class Format>
std::string Join(const std::vector<T>& values, char separator, Format format) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text.push_back(separator);
    text += format(values[i]);
  }
  return text;
}

std::string IntText(int v) { return std::to_string(v); }
std::string FloatText(float v) { return CultureText::ToText(v); }
std::string BoolText(bool v) { return v ? "1" : "0"; }
std::string DateTimeText(DateTime v) { return CultureText::ToText(v); }
std::string SameText(const std::string& v) { return v; }

// Lets a ParseError pass through; the reader for lists of int arrays catches it for the whole
// entry.
std::vector<int> ParseInts(std::string_view text) {
  std::vector<int> values;
  for (std::string_view piece : Split(text, ',')) values.push_back(CultureText::ToInt(piece));
  return values;
}

using Kind = engine::PreferenceStore::EntryKind;

/// The stored entry of `key` as a log line shows it.
std::string ShownEntryOf(const std::string& key) {
  const engine::PreferenceStore& store = Store();
  switch (store.KindOf(key)) {
    case Kind::Integer:
      return "the integer " + store.EntryText(key);
    case Kind::Float:
      return "the float " + store.EntryText(key);
    case Kind::Text:
      return "the text " + StoredValueText::Quoted(store.EntryText(key));
    case Kind::Other:
      return store.EntryText(key);
    case Kind::Missing:
      break;
  }
  return "missing";
}

/// "is the text 'abc', not an integer" when the entry of `key` is not of the kind `expected`.
bool IsOtherKind(const std::string& key, Kind expected, const char* wanted, std::string& problem) {
  // A missing entry counts as another kind too, so ReadValue and StoredNumber check that the key
  // exists before they call a reader. On a match `problem` is left untouched.
  if (Store().KindOf(key) == expected) return false;
  problem = "is " + ShownEntryOf(key) + ", not " + wanted;
  return true;
}

std::string CannotRead(const std::string& key, const ParseError& e) {
  return "is " + ShownEntryOf(key) + ", which cannot be read (" + e.what() + ")";
}

/// Reads the text entry of `key` into an array with `parse` per piece. False, with one log line
/// naming the key, when a piece does not parse.
template <class T, class Parse>
bool ReadArray(const std::string& key, SharedArray<T>& out, std::string& problem, Parse parse) {
  // The two failures end differently. An integer entry gives an empty array and true, so the
  // caller's default is not used; a text such as "1,x" read as ints gives false, and ReadValue
  // returns the default.
  if (IsOtherKind(key, Kind::Text, "a text", problem)) {
    out = std::make_shared<std::vector<T>>();  // what the empty text of a missing entry reads as
    return true;
  }
  const std::string text = Store().GetString(key);
  try {
    // Filled apart from `out`, so a bad piece late in the text leaves no half-read array behind.
    auto values = std::make_shared<std::vector<T>>();
    for (std::string_view piece : Split(text, ',')) values->push_back(parse(piece));
    out = std::move(values);
    return true;
  } catch (const ParseError& e) {
    problem = CannotRead(key, e);
    return false;
  }
}

void Flush() { Store().Flush(); }

/// 32-bit addition that wraps like the game's arithmetic instead of overflowing.
int WrappingAdd(int a, int b) {
  // Unsigned addition wraps by definition, whereas signed overflow is undefined: 2147483647 + 1
  // becomes -2147483648.
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

template <class T>
void SaveAtIndexOf(const std::string& key, T value, int index) {
  // GetData does not cache what it decodes from the store, so having read a stored array is not
  // enough here; the key must have entered the cache, for instance by an ordinary save.
  auto it = DataManipulation::defaults.find(key);
  if (it == DataManipulation::defaults.end()) throw std::out_of_range("key not in the value cache: " + key);
  // The cast needs the exact cached type and throws std::bad_any_cast otherwise. It copies the
  // pointer, not the vector, so the assignment below is seen by every holder of this array.
  SharedArray<T> array = std::any_cast<SharedArray<T>>(it->second);
  if (index < 0) {
    throw std::out_of_range("persisted array " + key + "[" + std::to_string(index) +
                            "] does not exist: negative index");
  }
  if (static_cast<std::size_t>(index) >= array->size()) {
    // Nothing is written, as the stored format's rules ask, but a dropped save is never silent.
    engine::Log::Warning(StoredValueText::OneLine("persisted array " + key + "[" + std::to_string(index) +
                                                  "] does not exist (it has " + std::to_string(array->size()) +
                                                  " elements): the value was not saved"));
    return;
  }
  (*array)[static_cast<std::size_t>(index)] = value;
  // Rewrites the whole text entry, since the store has no entry per element, and puts the same
  // pointer back in the cache.
  DataManipulation::Save(key, array);
}

}  // namespace

void DataManipulation::Init() { Store(); }

void DataManipulation::SaveTogether(const std::function<void()>& writes) {
  // If `writes` throws, Commit is not reached and the transaction is destroyed uncommitted.
  engine::PreferenceStore::Transaction together(Store());
  writes();
  together.Commit();
}

bool DataManipulation::StoreHasKey(const std::string& key) { return Store().HasKey(key); }

// --- Saves. Each writes, updates the cache unless it is a default write, and flushes. ---

void DataManipulation::Save(const std::string& key, int value, bool isIncrement, bool isDefault) {
  engine::PreferenceStore& store = Store();
  // The sum starts from the store, not the cache: with 5 stored, saving 3 writes 8. After Clear it
  // starts from 0 again, even though the cache still holds the old number.
  if (isIncrement) value = WrappingAdd(value, StoredNumber<int>(key, ", which this save replaces"));
  store.SetInt(key, value);
  // Caches what the store now returns. A default write skips this, so a value already cached stays
  // in force for reads.
  if (!isDefault) defaults.insert_or_assign(key, std::any(store.GetInt(key)));
  Flush();
}

void DataManipulation::Save(const std::string& key, float value, bool isIncrement, bool isDefault) {
  engine::PreferenceStore& store = Store();
  if (isIncrement) value += StoredNumber<float>(key, ", which this save replaces");
  // For a NaN this throws, as the class notes say, before the cache line is reached, so the cached
  // value stays as it was.
  store.SetFloat(key, value);
  if (!isDefault) defaults.insert_or_assign(key, std::any(store.GetFloat(key)));
  Flush();
}

void DataManipulation::Save(const std::string& key, const std::string& value, bool isDefault) {
  engine::PreferenceStore& store = Store();
  store.SetString(key, value);
  if (!isDefault) defaults.insert_or_assign(key, std::any(store.GetString(key)));
  Flush();
}

void DataManipulation::Save(const std::string& key, bool value, bool isDefault) {
  Store().SetInt(key, value ? 1 : 0);
  // Cached as a bool although stored as an integer, because ReadValue casts the cached value to
  // the type asked for; asking for this key as an int would throw std::bad_any_cast.
  if (!isDefault) defaults.insert_or_assign(key, std::any(value));
  Flush();
}

void DataManipulation::Save(const std::string& key, DateTime value, bool isDefault) {
  Store().SetString(key, CultureText::ToText(value));
  // NOTE: the cache keeps the value as given, fraction of a second included; only a restart
  // (a read of the text) drops the fraction.
  if (!isDefault) defaults.insert_or_assign(key, std::any(value));
  Flush();
}

namespace {
template <class T, class Format>
void SaveArrayText(const std::string& key, const SharedArray<T>& value, bool isDefault, Format format,
                   char separator = ',') {
  // A null array is written as empty text, the same text an empty array gives.
  Store().SetString(key, value ? Join(*value, separator, format) : std::string());
  // The cache shares the caller's vector. Later changes to its elements show in cached reads at
  // once but reach the store only with the next save.
  if (!isDefault) DataManipulation::defaults.insert_or_assign(key, std::any(value));
  Flush();
}
}  // namespace

void DataManipulation::Save(const std::string& key, const SharedArray<int>& value, bool isDefault) {
  SaveArrayText(key, value, isDefault, IntText);
}
void DataManipulation::Save(const std::string& key, const SharedArray<float>& value, bool isDefault) {
  SaveArrayText(key, value, isDefault, FloatText);
}
void DataManipulation::Save(const std::string& key, const SharedArray<std::string>& value, bool isDefault) {
  SaveArrayText(key, value, isDefault, SameText);
}
void DataManipulation::Save(const std::string& key, const SharedArray<bool>& value, bool isDefault) {
  SaveArrayText(key, value, isDefault, BoolText);
}
void DataManipulation::Save(const std::string& key, const SharedArray<DateTime>& value, bool isDefault) {
  SaveArrayText(key, value, isDefault, DateTimeText);
}
void DataManipulation::Save(const std::string& key, const SharedArray<std::vector<int>>& value, bool isDefault) {
  // The lists {1,2}, {} and {3} become "1,2||3", which ReadStored splits on '|' first and on ','
  // second.
  SaveArrayText(
      key, value, isDefault, [](const std::vector<int>& inner) { return Join(inner, ',', IntText); }, '|');
}

void DataManipulation::SaveAtIndex(const std::string& key, const std::string& value, int index) {
  // The explicit argument must name the element type of the cached array, since SaveAtIndexOf
  // casts to exactly that.
  SaveAtIndexOf<std::string>(key, value, index);
}
void DataManipulation::SaveAtIndex(const std::string& key, int value, int index) {
  SaveAtIndexOf<int>(key, value, index);
}
void DataManipulation::SaveAtIndex(const std::string& key, float value, int index) {
  SaveAtIndexOf<float>(key, value, index);
}
void DataManipulation::SaveAtIndex(const std::string& key, bool value, int index) {
  SaveAtIndexOf<bool>(key, value, index);
}

// --- Reads of stored entries (the cache missed). ---

bool DataManipulation::ReadStored(const std::string& key, int& out, std::string& problem) {
  // The result is ignored on purpose: a wrong kind only fills `problem`, and the answer is still
  // the store's, not the caller's default.
  IsOtherKind(key, Kind::Integer, "an integer", problem);
  out = Store().GetInt(key);  // 0 for an entry of another kind
  return true;
}

bool DataManipulation::ReadStored(const std::string& key, float& out, std::string& problem) {
  IsOtherKind(key, Kind::Float, "a float", problem);
  out = Store().GetFloat(key);
  return true;
}

bool DataManipulation::ReadStored(const std::string& key, std::string& out, std::string& problem) {
  IsOtherKind(key, Kind::Text, "a text", problem);
  out = Store().GetString(key);
  return true;
}

bool DataManipulation::ReadStored(const std::string& key, bool& out, std::string& problem) {
  const int stored = Store().GetInt(key);
  // The order matters: the value is judged only when the kind is right, so a kind problem is not
  // overwritten. A stored 2 has the right kind, gets its own message and reads as false.
  if (!IsOtherKind(key, Kind::Integer, "a bool (1 or 0)", problem) && stored != 0 && stored != 1) {
    problem = "is " + ShownEntry(key) + ", not a bool (1 or 0)";
  }
  out = stored == 1;
  return true;
}

bool DataManipulation::ReadStored(const std::string& key, DateTime& out, std::string& problem) {
  // Unlike the scalar readers above, a wrong kind returns false here, so the caller's default is
  // used. Empty text would be no way out, as ToDateTime rejects it.
  if (IsOtherKind(key, Kind::Text, "a date-time text", problem)) return false;
  try {
    out = CultureText::ToDateTime(Store().GetString(key));
    return true;
  } catch (const ParseError& e) {
    problem = CannotRead(key, e);
    return false;
  }
}

bool DataManipulation::ReadStored(const std::string& key, SharedArray<int>& out, std::string& problem) {
  return ReadArray(key, out, problem, [](std::string_view p) { return CultureText::ToInt(p); });
}
bool DataManipulation::ReadStored(const std::string& key, SharedArray<float>& out, std::string& problem) {
  return ReadArray(key, out, problem, [](std::string_view p) { return CultureText::ToFloat(p); });
}
bool DataManipulation::ReadStored(const std::string& key, SharedArray<std::string>& out, std::string& problem) {
  // Copies each piece, because the views end with the stored text. No piece can fail here, so only
  // a wrong kind sets `problem`.
  return ReadArray(key, out, problem, [](std::string_view p) { return std::string(p); });
}
bool DataManipulation::ReadStored(const std::string& key, SharedArray<bool>& out, std::string& problem) {
  // An element "2" reads as false without a log line, whereas "x" is no integer and makes the
  // whole array fall back to the default.
  return ReadArray(key, out, problem, [](std::string_view p) { return CultureText::ToInt(p) == 1; });
}
bool DataManipulation::ReadStored(const std::string& key, SharedArray<DateTime>& out, std::string& problem) {
  // An empty piece is not a date-time, so "a,,b" style gaps fail the whole array, as they do for
  // ints and floats.
  return ReadArray(key, out, problem, [](std::string_view p) { return CultureText::ToDateTime(p); });
}

bool DataManipulation::ReadStored(const std::string& key, SharedArray<std::vector<int>>& out, std::string& problem) {
  // Repeats the steps of ReadArray, which splits on ',' only, while the outer separator here is
  // '|'.
  if (IsOtherKind(key, Kind::Text, "a text", problem)) {
    out = std::make_shared<std::vector<std::vector<int>>>();
    return true;
  }
  const std::string text = Store().GetString(key);
  try {
    auto lists = std::make_shared<std::vector<std::vector<int>>>();
    // NOTE: an empty piece between two "|" is an empty inner array (as an empty whole text is an
    // empty array); read as an integer it could never have come back at all.
    for (std::string_view piece : Split(text, '|')) lists->push_back(ParseInts(piece));
    out = std::move(lists);
    return true;
  } catch (const ParseError& e) {
    problem = CannotRead(key, e);
    return false;
  }
}

// --- The line for a replaced entry. ---

std::string DataManipulation::ShownEntry(const std::string& key) { return ShownEntryOf(key); }

// `problem` begins with "is" so that it reads on from the key, and `fate` brings its own leading
// punctuation: stored value 'x' is the text 'abc', not an integer: it reads as ..., and then the
// fate.
void DataManipulation::LogReplaced(const std::string& key, const std::string& problem, const std::string& shown,
                                   std::string_view fate) {
  engine::Log::Warning(
      StoredValueText::OneLine("stored value '" + key + "' " + problem + ": it reads as " + shown + std::string(fate)));
}

// --- Keys. ---

bool DataManipulation::HasKey(const std::string& key) { return Store().HasKey(key); }

// While the key is missing from the store, GetData returns the default passed to it, even though
// an older value is still cached; its try_emplace does not replace that value.
void DataManipulation::Clear(const std::string& key) {
  Store().DeleteKey(key);
  Flush();
}

void DataManipulation::ClearAll() {
  Store().DeleteAll();
  Flush();
}

void DataManipulation::ResetData(const std::string& name) {
  Store().DeleteKey(name);
  // With the cache entry gone as well, the next GetData treats the key as new and caches its
  // default.
  defaults.erase(name);
  Flush();
}

int DataManipulation::GetLevelInfo(const std::string& name) {
  // Reads the store directly: the cache is not consulted, and an absent key gives 0 without adding
  // a default to the cache, as GetData would.
  return StoredNumber<int>(name, "; the stored entry stays until the value is next saved");
}

int DataManipulation::GetLevelMessage(const std::string& name) {
  return StoredNumber<int>("msg_" + name, "; the stored entry stays until the value is next saved");
}

void DataManipulation::SaveLevelMessage(const std::string& name) {
  const std::string key = "msg_" + name;
  // A missing flag counts as 0 and becomes 1; 1 becomes 0, and so does another value such as 7.
  // The conditional yields an int, so the int overload caches it as an int.
  Save(key, StoredNumber<int>(key, ", which this save replaces") == 0 ? 1 : 0);
}

template <class T>
T DataManipulation::StoredNumber(const std::string& key, std::string_view fate) {
  // Stays empty when the entry is returned as stored or is missing, and that alone decides whether
  // a line is logged. `T` selects the int or the float reader.
  std::string problem;
  T value{};
  // A missing entry is simply 0; only an entry of another kind is worth a line.
  if (StoreHasKey(key)) ReadStored(key, value, problem);
  if (!problem.empty()) LogReplaced(key, problem, StoredValueText::Show(value), fate);
  return value;
}

}  // namespace KiteSDK
