#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

/// What a quiz gate asks about its two players. Only `Color` changes what the gates show (shirt
/// colours instead of names).
enum class QuestionType : std::int32_t {
  Height = 0,
  Dunk = 1,
  Money = 2,
  Points = 3,
  Color = 4,
  Number = 5,
};

inline constexpr int kQuestionTypeCount = 6;

constexpr std::string_view QuestionTypeName(QuestionType t) {
  switch (t) {
    case QuestionType::Height:
      return "Height";
    case QuestionType::Dunk:
      return "Dunk";
    case QuestionType::Money:
      return "Money";
    case QuestionType::Points:
      return "Points";
    case QuestionType::Color:
      return "Color";
    case QuestionType::Number:
      return "Number";
  }
  return "";
}

/// The type named `name` exactly as QuestionTypeName spells it, or nothing.
constexpr std::optional<QuestionType> QuestionTypeFromName(std::string_view name) {
  for (int i = 0; i < kQuestionTypeCount; ++i)
    if (QuestionTypeName(static_cast<QuestionType>(i)) == name) return static_cast<QuestionType>(i);
  return std::nullopt;
}
