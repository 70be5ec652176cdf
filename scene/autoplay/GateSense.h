#pragma once
// What the bot knows as a player: which of two gate labels is the better choice. A choice gate is
// judged by its labels alone (a signed amount such as "+1" or "-3" if there is one, else by the
// basketball sense of the words); a quiz gate by its question and its two labels, from what a fan
// knows of the league's players (the roster's published figures: height, dunks, worth, points,
// shirt colour and number). It never sees which gate the level's author marked right.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/track/BasketPlayerData.h"
#include "game/track/BasketPlayerQuestion.h"

/// Which of two labels to take.
enum class GatePick { First, Second, Unknown };

class GateSense {
 public:
  GateSense() = default;
  /// `players`: the league as a fan knows it; `questions`: the quiz's question texts, each with
  /// its kind ({player} and {number} stand for a name and a shirt number).
  GateSense(std::vector<std::shared_ptr<const BasketPlayerData>> players, std::vector<BasketPlayerQuestion> questions);

  /// A choice gate's labels, `first` and `second`.
  static GatePick JudgeChoice(std::string_view first, std::string_view second);
  /// A quiz gate: its question (as the question panel shows it) and the two labels.
  GatePick JudgeQuiz(std::string_view question, std::string_view first, std::string_view second) const;

  /// The signed amount written in a label ("+1", "-3", "＋2", "－5"), if there is exactly one kind.
  static bool SignedAmount(std::string_view label, int& amount);
  /// Words that read as good (positive) or bad (negative) play: the sum over the label.
  static int WordSense(std::string_view label);

 private:
  const BasketPlayerData* Player(std::string_view name) const;
  std::vector<std::shared_ptr<const BasketPlayerData>> players_;
  std::vector<BasketPlayerQuestion> questions_;
};
