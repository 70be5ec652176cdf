#pragma once
// One persisted array bound to one store key, and its five named forms.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "sdk/data/DataManipulation.h"
#include "sdk/data/DateTime.h"
#include "sdk/data/StoredValueText.h"

namespace KiteSDK {

/// A persisted array of element kind T (int, float, text, bool or date-time).
///
/// The wrapper works on its live array: reads never go to the store after construction, and
/// creating one writes nothing (an array never changed has no entry). Every element write and
/// every whole-array write saves the whole array, earlier in-place changes included.
template <class T>
class KiteDataArray : public DataManipulation {
 public:
  /// `array[i]` on a non-const wrapper: reads element i, and assigning to it saves the array.
  class Element {
   public:
    Element(const Element&) = default;
    operator T() const { return owner_.Get(index_); }  // NOLINT(google-explicit-constructor)
    Element& operator=(T value) {
      owner_.Set(index_, std::move(value));
      return *this;
    }
    Element& operator=(const Element& other) { return *this = static_cast<T>(other); }
    friend bool operator==(const Element& element, const T& value) { return static_cast<T>(element) == value; }
    template <class U = T>
    requires(std::is_arithmetic_v<U> && !std::is_same_v<U, bool>) Element& operator+=(U delta) {
      return *this = static_cast<T>(owner_.Get(index_) + delta);
    }
    template <class U = T>
    requires(std::is_arithmetic_v<U> && !std::is_same_v<U, bool>) Element& operator-=(U delta) {
      return *this = static_cast<T>(owner_.Get(index_) - delta);
    }

   private:
    friend class KiteDataArray;
    Element(KiteDataArray& owner, int index) : owner_(owner), index_(index) {}
    KiteDataArray& owner_;
    int index_;
  };

  /// NOTE: a stored array shorter than `defaultArray` (an entry stored as "" or "1" for ten
  /// slots) is completed from the default's later elements, with one log line, so that the
  /// indices the game relies on exist; nothing is written until the array is next saved.
  KiteDataArray(std::vector<T> defaultArray, std::string propertyName)
      : _key(GetName(std::move(propertyName))), _type(typeid(T)) {
    const std::vector<T> fallback = defaultArray;
    std::string problem;
    _dataArray = ReadValue<SharedArray<T>>(_key, std::make_shared<std::vector<T>>(std::move(defaultArray)), problem);
    if (_dataArray->size() < fallback.size()) {
      const std::size_t had = _dataArray->size();
      if (problem.empty()) {
        problem = "is " + ShownEntry(_key) + ", which holds " + std::to_string(had) + " of the " +
                  std::to_string(fallback.size()) + " elements of its default";
      }
      problem += "; the missing " + std::to_string(fallback.size() - had) + " are taken from the default";
      _dataArray->insert(_dataArray->end(), fallback.begin() + static_cast<std::ptrdiff_t>(had), fallback.end());
    }
    if (!problem.empty()) {
      LogReplaced(_key, problem, StoredValueText::Show(*_dataArray),
                  "; the stored entry stays until the array is next saved");
    }
  }

  /// The live array itself (no copy, no read). Changing it in place saves nothing by itself.
  std::vector<T>& Value() { return *_dataArray; }
  const std::vector<T>& Value() const { return *_dataArray; }
  /// Takes a copy of `array` as the live array and saves it.
  void SetValue(const std::vector<T>& array) {
    SharedArray<T> previous = std::exchange(_dataArray, std::make_shared<std::vector<T>>(array));
    try {
      SaveArray();
    } catch (...) {
      _dataArray = std::move(previous);  // a refused save leaves the live array as it was
      throw;
    }
  }

  Element operator[](int index) { return Element(*this, index); }
  T operator[](int index) const { return Get(index); }
  /// Element i; outside the array, std::out_of_range naming the key and the index.
  T Get(int index) const { return (*_dataArray)[Checked(index)]; }
  /// Sets element i in the live array, then saves the whole array; outside the array,
  /// std::out_of_range naming the key and the index, and nothing changes.
  void Set(int index, T value) {
    const std::size_t i = Checked(index);
    T previous = (*_dataArray)[i];
    (*_dataArray)[i] = std::move(value);
    try {
      SaveArray();
    } catch (...) {
      (*_dataArray)[i] = std::move(previous);  // a refused save leaves the live array as it was
      throw;
    }
  }

  explicit operator std::vector<T>&() { return *_dataArray; }

  const std::string& Key() const { return _key; }
  /// The element kind.
  std::type_index Type() const { return _type; }

 private:
  std::size_t Checked(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _dataArray->size()) {
      throw std::out_of_range("persisted array " + _key + "[" + std::to_string(index) + "] does not exist: it has " +
                              std::to_string(_dataArray->size()) + " elements");
    }
    return static_cast<std::size_t>(index);
  }
  void SaveArray() {
    if constexpr (IsScalarKind<T>) Save(_key, _dataArray);
    // Any other element kind writes nothing.
  }

  SharedArray<T> _dataArray;
  std::string _key;
  std::type_index _type;
};

// The named forms: each constructor takes the default array first and the key second.

class KiteIntArray : public KiteDataArray<int> {
 public:
  KiteIntArray(std::vector<int> defaultArray, std::string propertyName)
      : KiteDataArray(std::move(defaultArray), std::move(propertyName)) {}
};

class KiteFloatArray : public KiteDataArray<float> {
 public:
  KiteFloatArray(std::vector<float> defaultArray, std::string propertyName)
      : KiteDataArray(std::move(defaultArray), std::move(propertyName)) {}
};

class KiteStringArray : public KiteDataArray<std::string> {
 public:
  KiteStringArray(std::vector<std::string> defaultArray, std::string propertyName)
      : KiteDataArray(std::move(defaultArray), std::move(propertyName)) {}
};

class KiteBoolArray : public KiteDataArray<bool> {
 public:
  KiteBoolArray(std::vector<bool> defaultArray, std::string propertyName)
      : KiteDataArray(std::move(defaultArray), std::move(propertyName)) {}
};

class KiteDateTimeArray : public KiteDataArray<DateTime> {
 public:
  KiteDateTimeArray(std::vector<DateTime> defaultArray, std::string propertyName)
      : KiteDataArray(std::move(defaultArray), std::move(propertyName)) {}
};

}  // namespace KiteSDK
