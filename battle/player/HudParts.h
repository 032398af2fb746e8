#pragma once
// Small parts of the battle screen and of scene objects with sound: a special-accessory button's
// charge display record, the fire-assist lamp, a text holder, and the audio routing of a
// scene object's sounds (into the effects group, silent while the bullet camera runs or enemy
// sounds are muted). Main loop only.
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Ui.h"

class AudioSource;
class PlayerFireAssist;

// What a special-accessory fire button shows of its charge.
class ChargeUI {
 public:
  ChargeUI(Ref<Image> loadBackImage, Ref<Image> lineImage, Ref<RectTransform> circleCharge,
           Ref<Image> chargePositionImage, float timeCharge)
      : loadBackImage(std::move(loadBackImage)),
        lineImage(std::move(lineImage)),
        circleCharge(std::move(circleCharge)),
        chargePositionImage(std::move(chargePositionImage)),
        timeCharge(timeCharge) {}
  Ref<Image> loadBackImage, lineImage;
  Ref<RectTransform> circleCharge;
  Ref<Image> chargePositionImage;
  float timeCharge = 0;
};

// Red while the player's fire assist holds a target, white otherwise. It hears the fire assist of
// each local player that stands up in the battle.
class UIFireAssist : public Component, public BattleMessageKinds {
 public:
  Ref<Image> myImage;
  Call<bool> SocketO_FireAssist;

  void OnFireAssist(bool active);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLocalPlayerSpawn(Ref<Transform> player);
  void LinkRig(bool on);
  Ref<PlayerFireAssist> assist_;
  bool spawnLinked_ = false;
};

// A text holder; its delay task waits one frame and ends.
class UIText : public Component {
 public:
  Ref<Text> txtContent;
  Routine Delay();
};

class HandleAudioSourceOutput : public Component {
 public:
  std::vector<Ref<AudioSource>> audioSources;

  // Every audio source under the object, inactive ones included.
  void GetAudioSources();
  // The sources off while the bullet camera runs or enemy sounds are muted, on otherwise.
  void OnActionCameraEnable(bool isEnable);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool listening_ = false;
};
