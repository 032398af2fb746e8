#pragma once
// The battle screen's bar of weapon skills: charges earned by medals and spent by the shots of an
// armed skill. Per skill type it keeps the charges left and the level reached, shows them on a
// toggle and a medal symbol, swaps the fire button's picture while a skill is armed, and answers
// the shot's questions (damage scale, slow, poison, explosion), spending one charge on an answer
// that carries an effect. A thermal skill only reports its switch and never becomes the armed
// one. Each per-skill list is indexed by the skill type minus 1. Main loop only.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "config/gen/Forward.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Ui.h"

class Animator;

class UISkill : public Component, public BattleMessageKinds {
 public:
  using SkillType = Korvane::ConfigData::Enums::SkillType;
  using MedalType = Korvane::ConfigData::Enums::MedalType;
  using WeaponSkillConfigRecord = Korvane::ConfigData::Models::WeaponSkillConfig;
  using SkillAmount = Korvane::ConfigData::Models::SkillAmount;
  using SkillSlow = Korvane::ConfigData::Models::SkillSlow;
  using SkillPoison = Korvane::ConfigData::Models::SkillPoison;
  using SkillConfig = Korvane::ConfigData::Models::SkillConfig;
  using SkillEffectRecord = Korvane::ConfigData::Models::SkillEffect;
  // The armed skill's type when none is armed.
  static constexpr int32_t kNone = -1;

  // ---- scene parts
  std::vector<Ref<Toggle>> skillImages;
  // The picture shown over a toggle while its skill is on.
  std::vector<Ref<Image>> skillActiveImages;
  std::vector<Ref<Text>> skillTexts;
  std::vector<Ref<GameObject>> subObjects;
  std::vector<Ref<CanvasGroup>> canvasGroups;
  // The fire button's picture and the further pictures that copy it.
  Ref<Image> sourceImage;
  std::vector<Ref<Image>> sourceFireImage;
  Ref<GameObject> fireObj;
  std::vector<Ref<GameObject>> symbols;
  std::vector<Ref<Text>> symbolSkillAmounts;
  std::vector<Ref<Image>> symbolSkillImages;
  std::vector<Ref<Animator>> symbolSkillAnimators;
  std::vector<Ref<CanvasGroup>> parentCanvasGroups;
  // Free places for the toggles that move.
  std::vector<Ref<RectTransform>> skillPositions;
  AudioClipRef Clip;
  std::vector<Ref<UiSprite>> NoActives, Actives, Uses;
  // 0 ammunition, 1 zoom, 2 head armour, 3 body armour.
  std::vector<Ref<GameObject>> SkillEffect;

  // ---- state
  Ref<WeaponSkillConfigRecord> WeaponSkillConfig;
  Map<SkillType, Ref<SkillAmount>> skillAmounts = NewMap<SkillType, Ref<SkillAmount>>();
  int32_t skillIndex = kNone;
  Ref<UiSprite> currentSprite;
  bool zoomActive = false, reloadActive = false;
  Ref<SkillConfig> DataConfig;

  // ---- messages
  Call<SkillType, int32_t, int32_t> SocketO_MedalAdd;
  Call<SkillType, int32_t, int32_t> SocketO_SkillAdd;
  Call<Ref<WeaponSkillConfigRecord>> SocketO_WeaponSkillConfig;
  Call<float> SocketO_UpdateThermal;
  Query<float> SocketO_GetDamageScale;
  Query<Ref<SkillSlow>> SocketO_GetSkillSlow;
  Query<Ref<SkillPoison>> SocketO_GetSkillPoison;
  Query<float> SocketO_GetSkillExplosion;
  Query<bool> SocketO_HaveSkillExplosion;
  Call<> SocketO_ChangeWeaponClicked;
  Call<int32_t> SocketO_ChangeWeapon;
  Call<int32_t> SocketO_PickupAmmo;
  Call<int32_t, int32_t> SocketO_PickupZoomXWithTime, SocketO_PickupHeadArmorWithTime, SocketO_PickupBodyArmorWithTime;
  Call<> SocketO_WeaponReload, SocketO_ZoomXClose, SocketO_ResetArmor;
  Call<bool> SocketO_LocalPlayerDead;
  Query<Ref<UiSprite>> SocketI_GetFireSource;
  Void<bool> SocketO_ThermalClicked;
  Void<> SocketO_SetWeaponClicked;
  Call<MedalType> SocketO_MedalType;
  Call<> SocketO_Fire;
  Void<bool> SocketO_ExplosionClicked;

  UISkill() = default;
  UISkill(const UISkill&) = delete;

  void OnWeaponSkillConfig(Ref<WeaponSkillConfigRecord> obj);
  void CheckActive(SkillType type);
  // Draws the skill as holding charges (`empty` false) or none, whatever its count says.
  void DrawSkill(SkillType type, bool empty);
  void OnMedalAdd(SkillType type, int32_t amount, int32_t max);
  void OnSkillAdd(SkillType type, int32_t amount, int32_t level);
  void SkillActive(SkillType type, bool on);
  float GetDamageScale();
  Ref<SkillSlow> GetSkillSlow();
  Ref<SkillPoison> GetSkillPoison();
  float GetSkillExplosion();
  bool IsSkillExplosion();
  void OnUpdateThermal(float seconds);
  void ChangeWeaponClicked();
  void HandleChangeWeapon(int32_t weaponId);
  void OnPickupAmmo(int32_t);
  void OnPickupZoomXWithTime(int32_t, int32_t);
  void OnPickupHeadArmorWithTime(int32_t, int32_t);
  void OnPickupBodyArmorWithTime(int32_t, int32_t);
  void OnWeaponReload();
  void OnZoomXClose();
  void OnResetArmor();
  void OnLocalPlayerDead(bool dead);
  void ShowMedal(MedalType medalType, bool showMedal, float bonusScore);
  // The charges left of a type (0 without an entry).
  int32_t Charges(SkillType type) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Runs SkillActive for its toggle's type; the bar owns them and the toggles hold them weakly.
  struct ToggleListener {
    UISkill* bar = nullptr;
    SkillType type{};
    void Changed(bool on) { bar->SkillActive(type, on); }
  };
  static size_t Slot(SkillType type) { return static_cast<size_t>(static_cast<int32_t>(type) - 1); }
  bool InList(const List<SkillType>& list, SkillType type) const;
  bool IsThermal(SkillType type) const;
  bool IsExplosion(SkillType type) const;
  Ref<Toggle> ToggleOf(SkillType type) const;
  void SetOn(SkillType type, bool on);
  void SetFirePictures(const Ref<UiSprite>& sprite);
  void RestoreFirePictures();
  void PlayClip();
  void ShowEffect(size_t index, bool show);
  // The first effect of the armed skill's level that `has` accepts, or null; with `spend` one
  // charge is spent on a find. `list` further limits the armed types (null: any).
  Ref<SkillEffectRecord> ArmedEffect(bool (*has)(const SkillEffectRecord&), const List<SkillType>* list, bool spend);
  Routine DelayWeaponChange();
  std::vector<std::shared_ptr<ToggleListener>> listeners_;
};
