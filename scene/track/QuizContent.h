#pragma once
// The quiz gates' content (content/quiz): a roster of fictional players, question texts for every
// QuestionType, the authored quizzes (which two players, which is right) and the choice gates'
// questions and labels.
//
// Loading never throws for bad entries: each one is reported in `problems` with its file and
// entry and left out, so one bad player costs that player (and the quizzes naming it), not the run.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/track/BasketPlayerData.h"
#include "game/track/BasketPlayerQuestion.h"
#include "game/track/QuestionType.h"

/// One authored quiz gate: the question and the two players, and which gate is the right answer.
struct QuizEntry {
  std::string id;
  QuestionType questionType = QuestionType::Height;
  std::string question;  // the final text, placeholders filled
  std::shared_ptr<const BasketPlayerData> greenPlayer, redPlayer;
  int greenAmount = 0;  // negative: the wrong answer and its penalty
  int redAmount = 0;
};

/// One authored choice gate.
struct ChoiceEntry {
  std::string id;
  std::string question;
  std::string greenGateName, redGateName;
  bool greenIsBad = false;  // else the red gate is the bad one
  int powerAmount = 0;      // shown for the good gate
};

class QuizContent {
 public:
  /// Reads players.json, questions.json, quizzes.json and choices.json from `folder`.
  static QuizContent Load(const std::string& folder);

  std::vector<std::shared_ptr<const BasketPlayerData>> players;
  std::vector<BasketPlayerQuestion> questions;
  std::vector<QuizEntry> quizzes;
  std::vector<ChoiceEntry> choices;
  /// Bad entries, each "file: entry: what is wrong".
  std::vector<std::string> problems;

  std::shared_ptr<const BasketPlayerData> FindPlayer(const std::string& name) const;
  const QuizEntry* FindQuiz(const std::string& id) const;
  const ChoiceEntry* FindChoice(const std::string& id) const;
  /// The question texts authored for `type`.
  std::vector<std::string> QuestionsOf(QuestionType type) const;
};
