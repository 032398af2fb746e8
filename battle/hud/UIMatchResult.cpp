/*
 * Sets the title and banner for a step of the match's end, then starts its animation.
 */
#include "battle/hud/UIMatchResult.h"

#include "engine/ui/Graphic.h"
#include "ui/texts/UITextContent.h"

namespace {
constexpr const char* kFinalState = "anim_matchfinal";
// A fraction of the state's length: play begins 18 percent in.
constexpr float kFinalStart = 0.18f;

// Without a running animator the text and banner still change.
bool Running(const Ref<Animator>& anim) { return anim && anim->IsActiveAndEnabled(); }
}  // namespace

void UIMatchResult::SetMatchEnd5s() {
  if (youWinObj) youWinObj->SetActive(false);
  if (tileTxt) tileTxt->SetText(UITextContent::MATCH_END_IN());
  if (Running(anim)) anim->Play(kFinalState, 0, kFinalStart);
}

void UIMatchResult::SetMatchEnd1s() {
  if (youWinObj) youWinObj->SetActive(false);
  if (tileTxt) tileTxt->SetText(UITextContent::MATCH_END_PVE());
  if (Running(anim)) anim->SetTrigger(end);
}

void UIMatchResult::SetMissionFaile() {
  if (youWinObj) youWinObj->SetActive(true);
  if (Running(anim)) anim->SetTrigger(lose);
}
