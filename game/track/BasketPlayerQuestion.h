#pragma once
// An authored quiz question: its text and what it asks about.
#include <string>

#include "game/track/QuestionType.h"

struct BasketPlayerQuestion {
  std::string question;
  QuestionType questionType = QuestionType::Height;
};
