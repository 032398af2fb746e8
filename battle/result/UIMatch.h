#pragma once
// The battle screen's round banner: when a main-mode round starts it shows the round number with
// a sound and an effect rendered by its own camera for 3 s, then fades out over 0.5 s. The effect
// camera renders only while a banner plays. Main loop only.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"

class Text;
struct UiSprite;
class Image;
class RawImage;
class CanvasGroup;
class Camera;
class RenderTexture;
class AudioSource;

class UIMatch : public Component, public BattleMessageKinds {
 public:
  AudioClipRef newRoundClip, matchResultClip;
  Ref<Image> matchStatusImage;
  std::vector<Ref<UiSprite>> matchStatusSprite;
  Ref<Text> roundTxt, roundNum;
  Ref<CanvasGroup> roundCanvas;
  Ref<GameObject> nextRoundObj;
  Ref<Camera> cameraRend;
  Ref<RawImage> rendImg;
  std::shared_ptr<RenderTexture> rendText;
  Ref<AudioSource> soundSource;
  Call<int32_t> SocketO_NewRound, SocketO_RoundResult;

  // The match status that shows the status picture alone, with no banner.
  static constexpr int32_t kStatusOnly = 2;

  void OnNewRound(int32_t index);
  void OnRoundResult(int32_t status);
  void OnShowEndGame();
  void SetRound(int32_t index);
  void SetMatch(int32_t status);
  void CreateRendRoundFx();
  void ReleaseRenderTexture();
  // Banners started and still running.
  int32_t RunningBanners() const { return running_; }
  // The match status whose picture the status image shows, or -1.
  int32_t ShownStatus() const { return shownStatus_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine Show(bool isRound);
  Routine FadeOut();
  void Link(bool on);
  std::vector<Coroutine> fades_;
  int32_t running_ = 0;
  int32_t shownStatus_ = -1;
  bool linked_ = false;
};
