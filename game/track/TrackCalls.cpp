/*
 * Forwards calls from track objects to the runner, UI, feedback, sound and end-game singletons, so
 * track code need not include their headers. Each call checks that its target exists and otherwise
 * does nothing; the queries then answer false. Nothing is queued, so a call made before its target
 * exists is lost.
 */
#include "game/track/TrackCalls.h"

#include "game/endgame/EndGameController.h"
#include "game/runner/CharController.h"
#include "game/runner/FailController.h"
#include "game/ui/FeedbackManager.h"
#include "game/ui/UICollectableController.h"
#include "game/ui/UIManager.h"
#include "sdk/sound/SoundManager.h"

void TrackCalls::AddPower(int amount, bool playSound, std::string_view cause) {
  if (CharController::Instance) CharController::Instance->AddPower(amount, playSound, cause);
}

// Display only: power changes through AddPower, so a penalty needs both calls.
void TrackCalls::ShowAmount(int amount) {
  if (UICollectableController::Instance) UICollectableController::Instance->UpdateCollectableUI(amount);
}

void TrackCalls::GateHit(bool isSuccess) {
  if (CharController::Instance) CharController::Instance->OnGateHit(isSuccess);
}

// A right gate calls this before GateHit(true); a wrong gate calls GateHit(false) alone.
void TrackCalls::GateHitEnded(bool isSuccess) {
  if (CharController::Instance) CharController::Instance->OnGateHitEnded(isSuccess);
}

// Needs both a runner and its FailController; if either is missing, the stumble is dropped.
void TrackCalls::Stumble() {
  if (!CharController::Instance) return;
  if (FailController* fail = CharController::Instance->GetFailController()) fail->OnFailHit();
}

void TrackCalls::EnemyHitSound() {
  if (KiteSDK::SoundManager::instance) KiteSDK::SoundManager::instance->Play(KiteSDK::WhichSound::Enemy_Hit, -1.0f);
}

void TrackCalls::PositiveFeedback() {
  if (FeedbackManager::instance) FeedbackManager::instance->GiveFeedback(FeedbackManager::Feedback::Positive);
}

void TrackCalls::NegativeFeedback() {
  if (FeedbackManager::instance) FeedbackManager::instance->GiveFeedback(FeedbackManager::Feedback::Negative);
}

void TrackCalls::OpenQuestionPanel(const std::string& question) {
  if (UIManager::Instance) UIManager::Instance->OpenQuestionPanel(question);
}

void TrackCalls::CloseQuestionPanel() {
  if (UIManager::Instance) UIManager::Instance->CloseQuestionPanel();
}

bool TrackCalls::IsUIActive() { return UIManager::Instance && UIManager::Instance->IsUIActive(); }

// The hoop is passed as a plain pointer without ownership, so it must still exist whenever the
// receiver uses it.
void TrackCalls::HoopHit(engine::Vector3 position, HoopController* hoop) {
  if (CharController::Instance) CharController::Instance->OnHoopHit(position, hoop);
}

void TrackCalls::JumpPointHit(const std::vector<engine::Vector3>& points, float dist) {
  if (CharController::Instance) CharController::Instance->OnJumpPointHit(points, dist);
}

// With no runner this reads as not over, so a hoop contact then leaves the end game running.
bool TrackCalls::RunnerGameOver() { return CharController::Instance && CharController::Instance->gameOver; }

// Only sets the flag; there is no matching unlock among these calls.
void TrackCalls::LockRunner() {
  if (CharController::Instance) CharController::Instance->isLocked = true;
}

void TrackCalls::StopEndGame() {
  if (EndGameController::Instance) EndGameController::Instance->isActive = false;
}
