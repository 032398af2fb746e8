#pragma once
// The notice of a killed star enemy: when its object is activated it fades in, grows and widens,
// then reveals the enemy's name and the star, each with a short flare, and shows a kill counter
// ("x" and the count from 2 on). The star panel reopens it while kills keep coming and closes it
// when they stop. Main loop only.
#include <cstdint>

#include "base/Base.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class C_UIKillBot : public Component {
 public:
  static constexpr float kOpenFade = 0.17f, kWiden = 0.15f, kReopen = 0.1f;
  static constexpr float kDescriptionFade = 0.1f, kStarAfter = 0.04f, kStarFlareAfter = 0.1f, kFlare = 0.5f;
  static constexpr float kCloseFade = 0.5f, kCloseInfo = 0.2f, kCloseShrink = 0.2f;

  Ref<RectTransform> rectUIKillBot;
  Ref<CanvasGroup> canvasUIKillBot;
  Ref<GameObject> botNameObj, starImgObj;
  Ref<RectTransform> rectBotNameFlare, rectStarImgFlare;
  Ref<CanvasGroup> canvasBotNameFlare, canvasStarImgFlare, canvasDescription, canvasKillBotInfor;
  float startWidthValue = 108, endWidthValue = 300;
  Ref<Text> botNameTxt, botNameFlare, numberBotKillTxt;
  int32_t numberBotKillShow = 0;
  bool isOpenKillBotDone = false;

  // The code-built notice, inactive.
  static Ref<C_UIKillBot> Create(const Ref<Transform>& parent);

  void CheckReOpenUIKillBot(int32_t botCount);
  void SetNumberBotKill(int32_t botCount);
  void SetPerNumberBotKill();
  void SetBotName(Str botName);
  Str GetBotName() const;
  void CloseUIKillBot();
  bool OpenUICompleted() const { return isOpenKillBotDone; }
  // The reveal after the opening, and the flare of one flare copy.
  void ShowInfor();
  void ShowStarOrBotName(const Ref<RectTransform>& rectFlare, const Ref<CanvasGroup>& canvasFlare);
  void SetWidth(float width);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Open(float fade);
  Routine Reveal();
  Routine Close();
  void FadeGroup(const Ref<CanvasGroup>& group, float to, float seconds);
  Coroutine opening_, reveal_, closing_;
};
