/*
 * Shows the banner between rounds, with its sound, rendered effect and fade. Round starts of the
 * running main mode are forwarded to SocketO_NewRound, whose handler picks a round number or a
 * match status; SocketO_RoundResult leads to the status directly. Both normally start Show, which
 * reveals the effect camera's picture for a while and then starts FadeOut. The handlers live from
 * enable to disable, but the forwarding and the render texture last until the object is destroyed.
 */
#include "battle/result/UIMatch.h"

#include <string>

#include "battle/result/MainModeMessages.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "framework/SoundManager.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::TED_CallMessage;
namespace E = Korvane::ConfigData::Enums;

namespace {
bool ModeIs(E::ModeType mode) {
  Ref<ExtendedPlayerData> p = Config::PlayerData;
  // Without player data no mode matches, so OnNewRound falls through to the numbered banner.
  return p && p->ModeType == mode;
}
}  // namespace

void UIMatch::OnEnable() {
  Ref<UIMatch> self = GetComponent<UIMatch>();
  SocketO_NewRound.Register(Bind<&UIMatch::OnNewRound>(self));
  SocketO_RoundResult.Register(Bind<&UIMatch::OnRoundResult>(self));
  Link(true);
  CreateRendRoundFx();
}

void UIMatch::OnDisable() {
  SocketO_NewRound.UnRegister();
  SocketO_RoundResult.UnRegister();
}

void UIMatch::OnDestroy() {
  Link(false);
  ReleaseRenderTexture();
}

// The banner follows the main mode's round starts; the mode's round result is never published.
void UIMatch::Link(bool on) {
  // OnEnable may run many times while the link persists, and this test stops the round start from
  // being forwarded twice.
  if (on == linked_) return;
  using Round = TED_CallMessage<int32_t>;
  MainModeMessages::Void<int32_t>* newRound = MainModeMessages::Running().newRound;
  // With no mode message yet, linked_ stays false and the next enable tries again.
  if (!newRound) return;
  if (on)
    newRound->AddListener(Bind<&Round::Call>(&SocketO_NewRound));
  else
    newRound->RemoveListener(Bind<&Round::Call>(&SocketO_NewRound));
  linked_ = on;
}

void UIMatch::CreateRendRoundFx() {
  if (!cameraRend || !rendImg || rendText) return;
  // Scales the picture to a width of 1920 and keeps the screen's proportions: 960 by 540 gives
  // factor 2 and a 1920 by 1080 texture.
  const float factor = 1920.0f / static_cast<float>(Screen::Width());
  const int width = TruncToInt32(factor * static_cast<float>(Screen::Width()));
  const int height = TruncToInt32(factor * static_cast<float>(Screen::Height()));
  rendText = std::make_shared<RenderTexture>(width, height, Config::GetRenderTextureDepth(), "RoundFx");
  rendText->Create();
  cameraRend->SetTargetTexture(rendText);
  // The image names the camera's target, which is how the round effect reaches the screen.
  rendImg->texture = New<UiTexture>(UiTexture{rendText->Name(), width, height});
  if (Ref<RectTransform> rect = rendImg->GetComponent<RectTransform>())
    rect->SetSizeDelta(Vector2(static_cast<float>(width), static_cast<float>(height)));
  rendImg->SetEnabled(false);
}

void UIMatch::ReleaseRenderTexture() {
  // The camera and image let go of the texture before it is released, so neither still refers to
  // it.
  if (cameraRend) cameraRend->SetTargetTexture(nullptr);
  if (rendImg) rendImg->texture = nullptr;
  if (rendText) rendText->Release();
  rendText = nullptr;
}

void UIMatch::OnNewRound(int32_t index) {
  if (ModeIs(E::ModeType::RankShoreHoldSolo))
    SetMatch(kStatusOnly);
  else
    SetRound(index);
}

void UIMatch::OnRoundResult(int32_t status) { SetMatch(status); }

void UIMatch::SetRound(int32_t index) {
  if (ModeIs(E::ModeType::Tutorial)) return;
  // The index counts from zero: index 0 reads ROUND 1.
  if (roundTxt) roundTxt->SetText(Str("ROUND " + std::to_string(index + 1)));
  if (roundNum) {
    roundNum->SetText(Str(std::to_string(index + 1)));
    if (roundCanvas) roundCanvas->SetAlpha(1);
  }
  if (IsActiveAndEnabled()) StartCoroutine(Show(true));
}

void UIMatch::SetMatch(int32_t status) {
  // Without a text field the status selects a sprite, and values outside the list are ignored.
  // With one, only status 0 changes the text.
  if (!roundTxt) {
    if (matchStatusImage && status >= 0 && status < static_cast<int32_t>(matchStatusSprite.size())) {
      matchStatusImage->sprite = matchStatusSprite[static_cast<size_t>(status)];
      shownStatus_ = status;
    }
  } else if (status == 0) {
    roundTxt->SetText(Str("NEXT ROUND"));
  }
  if (status != kStatusOnly && IsActiveAndEnabled()) StartCoroutine(Show(false));
}

Routine UIMatch::Show(bool isRound) {
  ++running_;
  // Both clips must be set for either to play.
  if (newRoundClip && matchResultClip) {
    const AudioClipRef& clip = isRound ? newRoundClip : matchResultClip;
    if (soundSource)
      soundSource->PlayOneShot(clip);
    else
      SoundManager::PlaySound(clip, 1);
  }
  co_await WaitForSeconds(0.5f);
  if (cameraRend) cameraRend->GetGameObject()->SetActive(true);
  if (rendImg) rendImg->SetEnabled(true);
  if (nextRoundObj) nextRoundObj->SetActive(true);
  co_await WaitForSeconds(2.5f);
  if (cameraRend) cameraRend->GetGameObject()->SetActive(false);
  if (rendImg) rendImg->SetEnabled(false);
  --running_;
  // The handle is kept so that OnShowEndGame can stop a fade still running.
  if (roundCanvas) fades_.push_back(StartCoroutine(FadeOut()));
}

Routine UIMatch::FadeOut() {
  constexpr float kFade = 0.5f;
  for (float t = 0; t < kFade; t += Time::DeltaTime()) {
    // Falls evenly from 1: after 0.25 of the 0.5 seconds the alpha is 0.5. The loop can end before
    // reaching 0, so 0 is set afterwards.
    if (roundCanvas) roundCanvas->SetAlpha(1 - t / kFade);
    co_await WaitForNextFrame();
  }
  if (roundCanvas) roundCanvas->SetAlpha(0);
  if (nextRoundObj) nextRoundObj->SetActive(false);
}

void UIMatch::OnShowEndGame() {
  if (!roundCanvas) return;
  // A running fade would write its own alpha again on the next frame, so fades are stopped before
  // the banner is hidden.
  for (const Coroutine& fade : fades_) StopCoroutine(fade);
  fades_.clear();
  roundCanvas->SetAlpha(0);
}
