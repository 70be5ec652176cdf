#pragma once
// One persisted scalar value bound to one store key, and its five named forms.
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "sdk/data/CultureText.h"
#include "sdk/data/DataManipulation.h"
#include "sdk/data/DateTime.h"
#include "sdk/data/StoredValueText.h"

namespace KiteSDK {

/// A persisted scalar of kind T (int, float, text, bool or date-time).
///
/// NOTE: creating one writes its value back to the store at once (the stored value, or the
/// default when the key is new), so every scalar has an entry after its first construction. A
/// stored entry it could not take as it is (see DataManipulation) is replaced by that write, and
/// the log line says so.
template <class T>
class KiteData : public DataManipulation {
 public:
  KiteData(T defaultValue, std::string propertyName) : _key(GetName(std::move(propertyName))), _type(typeid(T)) {
    if constexpr (IsArrayKind<T>::value) {
      throw std::invalid_argument(_err_msg);
    } else {
      std::string problem;
      SetValue(ReadValue<T>(_key, std::move(defaultValue), problem));
      // Logged once the write is done, because the line says it was.
      if (!problem.empty()) {
        LogReplaced(_key, problem, StoredValueText::Show(_data), ", which has been written back in its place");
      }
    }
  }

  /// The read algorithm with the in-memory value as the default: the cached value while the key
  /// is stored, the in-memory one after the key was deleted (Clear/ClearAll).
  T Value() const { return GetData<T>(_key, _data); }
  /// A write the store refuses (a NaN float, a disk that refuses it) throws and leaves the
  /// in-memory value as it was, so memory never claims what the disk does not hold.
  void SetValue(T value) {
    T previous = std::move(_data);
    _data = std::move(value);
    try {
      SaveIt(_data);
    } catch (...) {
      _data = std::move(previous);
      throw;
    }
  }

  /// The plain save of T under this key (no increment, not a default write).
  void SaveIt(const T& value) {
    if constexpr (IsArrayKind<T>::value) {
      throw std::invalid_argument(_err_msg);
    } else if constexpr (IsScalarKind<T>) {
      Save(_key, value);
    }
    // Any other kind writes nothing.
  }

  /// The in-memory value, without a read.
  explicit operator T() const { return _data; }

  /// Ints in decimal, bools "True"/"False", floats and date-times in CultureText's forms.
  std::string ToString() const {
    if constexpr (std::is_same_v<T, bool>) {
      return _data ? "True" : "False";
    } else if constexpr (std::is_same_v<T, int>) {
      return std::to_string(_data);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, DateTime>) {
      return CultureText::ToText(_data);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return _data;
    } else {
      return _type.name();
    }
  }

  const std::string& Key() const { return _key; }
  std::type_index Type() const { return _type; }

 private:
  T _data{};
  std::string _key;
  std::type_index _type;
  std::string _err_msg = "Wrong Data Type, please use [KiteDataArray] class";
};

// The named forms: each constructor takes the default first and the key second, nothing else.

class KiteInt : public KiteData<int> {
 public:
  KiteInt(int defaultValue, std::string propertyName) : KiteData(defaultValue, std::move(propertyName)) {}
};

class KiteFloat : public KiteData<float> {
 public:
  KiteFloat(float defaultValue, std::string propertyName) : KiteData(defaultValue, std::move(propertyName)) {}
};

class KiteString : public KiteData<std::string> {
 public:
  KiteString(std::string defaultValue, std::string propertyName)
      : KiteData(std::move(defaultValue), std::move(propertyName)) {}
};

class KiteBool : public KiteData<bool> {
 public:
  KiteBool(bool defaultValue, std::string propertyName) : KiteData(defaultValue, std::move(propertyName)) {}
};

class KiteDateTime : public KiteData<DateTime> {
 public:
  KiteDateTime(DateTime defaultValue, std::string propertyName) : KiteData(defaultValue, std::move(propertyName)) {}
};

}  // namespace KiteSDK
