/*
 * Judges two gate labels against each other and answers First, Second or Unknown. A choice gate is
 * settled by the signed amounts in its labels, and where those are absent or equal by counting
 * good and bad words. A quiz gate is first matched against the question list, which yields the
 * kind of question and the name or number filled into it, and the two labels are then looked up
 * among the players. A tie or a missing fact ends in Unknown rather than a guess. Judging changes
 * nothing in the object, so calls can come in any order.
 */
#include "scene/autoplay/GateSense.h"

#include <cstdlib>
#include <optional>

namespace {

// Basketball sense, as a player reads a gate: what helps the team, and what hurts it.
// clang-format off
constexpr std::string_view kGoodWords[] = {
    // on the court
    "投篮", "上篮", "扣篮", "传球", "助攻", "篮板", "回防", "防守", "卡位", "跑位", "挡拆", "快攻", "配合",
    "团队", "罚球",
    // practice and care
    "加练", "训练", "练习", "热身", "拉伸", "一百", "坚持", "专注", "努力", "认真", "听讲", "冰敷",
    // food, drink and sleep
    "清水", "喝水", "补水", "水果", "蔬菜", "牛奶", "早睡", "睡觉",
    "shoot", "pass", "train", "practice", "defend", "water", "assist", "rebound", "teamwork"};
// Each hit here takes one from the sum, so one bad word cancels one good word whatever the two
// are.
constexpr std::string_view kBadWords[] = {
    // on the court
    "犯规", "独吞", "单打", "走步", "失误", "看热闹", "发呆", "打架", "吵架", "顶嘴", "抱怨", "骄傲",
    // skipping the work
    "偷懒", "放弃", "跳过", "逃跑", "迟到", "翘课", "休息", "派对", "游戏", "手机",
    // food, drink and sleep
    "可乐", "汽水", "炸鸡", "薯片", "零食", "甜食", "垃圾", "熬夜", "懒觉",
    "foul", "hog", "stay up", "soda", "lazy", "quit", "skip", "fight", "junk", "late"};
// clang-format on

std::size_t Count(std::string_view text, std::string_view word) {
  // The search resumes after the end of each hit, so hits never overlap. `word` must not be empty,
  // or the search would find the same place forever.
  std::size_t n = 0;
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + word.size())) ++n;
  return n;
}

// The sign at `text[i]`: +1, -1, or 0, and how many bytes it takes (ASCII, full-width, minus sign).
int SignAt(std::string_view text, std::size_t i, std::size_t& length) {
  const auto c = static_cast<unsigned char>(text[i]);
  length = 1;
  if (c == '+') return 1;
  if (c == '-') return -1;
  if (i + 2 < text.size()) {
    const std::string_view three = text.substr(i, 3);
    // The length stays 3 even when none of the three signs matches; the caller reads it only for a
    // non-zero sign.
    length = 3;
    if (three == "\xEF\xBC\x8B") return 1;   // ＋
    if (three == "\xEF\xBC\x8D") return -1;  // －
    if (three == "\xE2\x88\x92") return -1;  // −
  }
  return 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text a one-placeholder template's placeholder stands for in `text`, when `text` fits it.
std::optional<std::string_view> Filler(std::string_view text, std::string_view pattern, std::string_view slot) {
  // With the pattern "Is {player} tall?" and the text "Is Bo tall?", the prefix "Is " and the
  // suffix " tall?" are cut away and "Bo" is left.
  const std::size_t at = pattern.find(slot);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view prefix = pattern.substr(0, at), suffix = pattern.substr(at + slot.size());
  // The slot must stand for at least one byte. This also keeps the prefix and suffix from
  // overlapping in a short text, and the subtractions below from wrapping round.
  if (text.size() <= prefix.size() + suffix.size()) return std::nullopt;
  if (text.substr(0, prefix.size()) != prefix || text.substr(text.size() - suffix.size()) != suffix)
    return std::nullopt;
  return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
}

GatePick ByMore(float first, float second) {
  // Equal figures favour neither label.
  if (first == second) return GatePick::Unknown;
  return first > second ? GatePick::First : GatePick::Second;
}

}  // namespace

GateSense::GateSense(std::vector<std::shared_ptr<const BasketPlayerData>> players,
                     std::vector<BasketPlayerQuestion> questions)
    : players_(std::move(players)), questions_(std::move(questions)) {}

// Adds up every signed number in the label: "+2 -3" gives -1. A number without a sign does not
// count, and `amount` is set to 0 when nothing is found.
bool GateSense::SignedAmount(std::string_view label, int& amount) {
  bool found = false;
  int sum = 0;
  for (std::size_t i = 0; i < label.size(); ++i) {
    std::size_t length = 1;
    const int sign = SignAt(label, i, length);
    if (sign == 0) continue;
    std::size_t j = i + length;
    // At most six digits are read, so one value stays at or below 999999 and cannot overflow an
    // int; further digits are passed over.
    int value = 0, digits = 0;
    while (j < label.size() && IsDigit(label[j]) && digits < 6) value = value * 10 + (label[j++] - '0'), ++digits;
    // A sign with no digit right after it, such as a hyphen between words, is not an amount.
    if (digits == 0) continue;
    sum += sign * value;
    found = true;
    // The loop's own increment then lands on the first byte not yet read.
    i = j - 1;
  }
  amount = sum;
  return found;
}

int GateSense::WordSense(std::string_view label) {
  int sense = 0;
  for (std::string_view w : kGoodWords) sense += static_cast<int>(Count(label, w));
  for (std::string_view w : kBadWords) sense -= static_cast<int>(Count(label, w));
  return sense;
}

GatePick GateSense::JudgeChoice(std::string_view first, std::string_view second) {
  int a = 0, b = 0;
  const bool hasA = SignedAmount(first, a), hasB = SignedAmount(second, b);
  // An amount on one label only: the other counts as nothing gained and nothing lost.
  if (hasA || hasB) {
    // With "-3" against a label without an amount, -3 is less than 0 and the other label wins.
    // Equal amounts fall through to the words.
    if (a != b) return a > b ? GatePick::First : GatePick::Second;
  }
  const int sa = WordSense(first), sb = WordSense(second);
  if (sa != sb) return sa > sb ? GatePick::First : GatePick::Second;
  return GatePick::Unknown;
}

// The name must match exactly, byte for byte. The pointer is borrowed from `players_`, so it must
// not outlive that list's hold on the player.
const BasketPlayerData* GateSense::Player(std::string_view name) const {
  for (const auto& p : players_)
    if (p && p->playerName == name) return p.get();
  return nullptr;
}

GatePick GateSense::JudgeQuiz(std::string_view question, std::string_view first, std::string_view second) const {
  // What is asked: the question texts the quiz uses, placeholders and all.
  std::optional<QuestionType> type;
  // A view into `question`, not a copy; it stays empty when the question matches a text word for
  // word.
  std::string_view filler;
  for (const BasketPlayerQuestion& q : questions_) {
    // The first entry that fits decides, so the order of `questions_` matters when two texts could
    // fit the same question.
    if (q.question == question) {
      type = q.questionType;
      break;
    }
    for (std::string_view slot : {std::string_view("{player}"), std::string_view("{number}")}) {
      if (auto f = Filler(question, q.question, slot)) {
        type = q.questionType;
        filler = *f;
        break;
      }
    }
    if (type) break;
  }
  if (!type) return GatePick::Unknown;

  const BasketPlayerData* a = Player(first);
  const BasketPlayerData* b = Player(second);
  switch (*type) {
    case QuestionType::Height:
      // Both labels must name known players; one known height alone proves nothing.
      return a && b ? ByMore(a->playerHeight, b->playerHeight) : GatePick::Unknown;
    case QuestionType::Dunk:
      return a && b ? ByMore(static_cast<float>(a->slamDunks), static_cast<float>(b->slamDunks)) : GatePick::Unknown;
    case QuestionType::Money:
      return a && b ? ByMore(a->playerWorth, b->playerWorth) : GatePick::Unknown;
    case QuestionType::Points:
      return a && b ? ByMore(a->playerPoint, b->playerPoint) : GatePick::Unknown;
    case QuestionType::Color: {
      // The gates show shirt colours; the question names the player.
      const BasketPlayerData* named = Player(filler);
      if (!named) return GatePick::Unknown;
      // The colour must match exactly one label; two labels with the same colour stay undecided.
      if (named->formColor == first && named->formColor != second) return GatePick::First;
      if (named->formColor == second && named->formColor != first) return GatePick::Second;
      return GatePick::Unknown;
    }
    case QuestionType::Number: {
      // Up to three digits are taken, so the number is at most 999.
      if (filler.empty() || filler.size() > 3) return GatePick::Unknown;
      int number = 0;
      for (char c : filler) {
        if (!IsDigit(c)) return GatePick::Unknown;
        number = number * 10 + (c - '0');
      }
      const bool aWears = a && a->playerNumber == number, bWears = b && b->playerNumber == number;
      // Decides only when exactly one of the two wears the number. An unknown player counts as not
      // wearing it.
      if (aWears != bWears) return aWears ? GatePick::First : GatePick::Second;
      return GatePick::Unknown;
    }
  }
  return GatePick::Unknown;
}
