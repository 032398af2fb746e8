/*
 * Keeps the skill buttons of the weapon in hand: which are offered, how many charges each has,
 * which one is armed and what it adds to a shot. OnWeaponSkillConfig builds the set and has to
 * come before OnSkillAdd can add charges; SkillActive then keeps the armed type in skillIndex, and
 * the shot's questions go through ArmedEffect, which reads that index and spends a charge. Thermal
 * skills go another way: their amount is the whole seconds left, and switching them on leaves
 * skillIndex alone. Changes of charges are redrawn through DrawSkill.
 */
#include "battle/hud/UISkill.h"

#include <exception>
#include <string>

#include "battle/flow/UIBattleMedalManager.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "framework/SoundManager.h"

using VelmorFW::EventDriven::Bind;
using SkillType = UISkill::SkillType;
namespace M = Korvane::ConfigData::Models;

namespace {
constexpr int kTypes = 12;
// Slots count from 0 and types from 1: slot 0 is type 1 and slot 11 is type 12.
SkillType TypeAt(size_t slot) { return static_cast<SkillType>(static_cast<int32_t>(slot) + 1); }

// An index past the end gives an empty reference, so a screen that binds fewer parts leaves them
// undrawn instead of failing.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i] : Ref<T>();
}
void Show(const Ref<GameObject>& g, bool show) {
  if (g && g->ActiveSelf() != show) g->SetActive(show);
}

// These four are the tests handed to ArmedEffect. A scale of 0 means that the effect carries no
// damage scale, not that it cancels the damage.
bool HasScale(const M::SkillEffect& e) { return e.DamageScale != 0; }
bool HasSlow(const M::SkillEffect& e) { return static_cast<bool>(e.SkillSlow); }
bool HasPoison(const M::SkillEffect& e) { return static_cast<bool>(e.SkillPoison); }
bool HasExplosion(const M::SkillEffect& e) { return static_cast<bool>(e.SkillExplosion); }
}  // namespace

// ---- set-up

void UISkill::Awake() {
  // Taken before any skill replaces the fire button's picture; RestoreFirePictures falls back on
  // it.
  currentSprite = sourceImage ? sourceImage->sprite : Ref<UiSprite>();
  // The handlers are bound to a plain `this`, so each registration here needs its UnRegister in
  // OnDestroy.
  SocketO_MedalAdd.Register(Bind<&UISkill::OnMedalAdd>(this));
  SocketO_SkillAdd.Register(Bind<&UISkill::OnSkillAdd>(this));
  SocketO_WeaponSkillConfig.Register(Bind<&UISkill::OnWeaponSkillConfig>(this));
  SocketO_UpdateThermal.Register(Bind<&UISkill::OnUpdateThermal>(this));
  SocketO_GetDamageScale.Register(Bind<&UISkill::GetDamageScale>(this));
  SocketO_GetSkillSlow.Register(Bind<&UISkill::GetSkillSlow>(this));
  SocketO_GetSkillPoison.Register(Bind<&UISkill::GetSkillPoison>(this));
  SocketO_GetSkillExplosion.Register(Bind<&UISkill::GetSkillExplosion>(this));
  SocketO_HaveSkillExplosion.Register(Bind<&UISkill::IsSkillExplosion>(this));
  SocketO_ChangeWeaponClicked.Register(Bind<&UISkill::ChangeWeaponClicked>(this));
  SocketO_ChangeWeapon.Register(Bind<&UISkill::HandleChangeWeapon>(this));
  SocketO_PickupAmmo.Register(Bind<&UISkill::OnPickupAmmo>(this));
  SocketO_PickupZoomXWithTime.Register(Bind<&UISkill::OnPickupZoomXWithTime>(this));
  SocketO_PickupHeadArmorWithTime.Register(Bind<&UISkill::OnPickupHeadArmorWithTime>(this));
  SocketO_PickupBodyArmorWithTime.Register(Bind<&UISkill::OnPickupBodyArmorWithTime>(this));
  SocketO_WeaponReload.Register(Bind<&UISkill::OnWeaponReload>(this));
  SocketO_ZoomXClose.Register(Bind<&UISkill::OnZoomXClose>(this));
  SocketO_ResetArmor.Register(Bind<&UISkill::OnResetArmor>(this));
  SocketO_LocalPlayerDead.Register(Bind<&UISkill::OnLocalPlayerDead>(this));
}

void UISkill::OnDestroy() {
  // The braced list needs elements of one type, which these four messages share.
  for (auto* m : {&SocketO_ChangeWeaponClicked, &SocketO_WeaponReload, &SocketO_ZoomXClose, &SocketO_ResetArmor})
    m->UnRegister();
  SocketO_MedalAdd.UnRegister();
  SocketO_SkillAdd.UnRegister();
  SocketO_WeaponSkillConfig.UnRegister();
  SocketO_UpdateThermal.UnRegister();
  SocketO_GetDamageScale.UnRegister();
  SocketO_GetSkillSlow.UnRegister();
  SocketO_GetSkillPoison.UnRegister();
  SocketO_GetSkillExplosion.UnRegister();
  SocketO_HaveSkillExplosion.UnRegister();
  SocketO_ChangeWeapon.UnRegister();
  SocketO_PickupAmmo.UnRegister();
  SocketO_PickupZoomXWithTime.UnRegister();
  SocketO_PickupHeadArmorWithTime.UnRegister();
  SocketO_PickupBodyArmorWithTime.UnRegister();
  SocketO_LocalPlayerDead.UnRegister();
  // These three go the other way: the panel publishes them, so here it drops whoever was
  // listening.
  SocketO_ThermalClicked.RemoveAllListener();
  SocketO_SetWeaponClicked.RemoveAllListener();
  SocketO_ExplosionClicked.RemoveAllListener();
}

// ---- the weapon's skills

void UISkill::OnWeaponSkillConfig(Ref<WeaponSkillConfigRecord> obj) {
  // The `at` calls below throw when the screen lacks a part. The handler then shows the fire
  // object and hides this whole panel, rather than leaving half a set of buttons.
  try {
    // A null argument keeps the earlier configuration and lays the buttons out from it again.
    if (obj)
      WeaponSkillConfig = New<WeaponSkillConfigRecord>(obj->SkillConfigs, obj->ThermalSkills, obj->SlowSkills,
                                                       obj->PoisonSkills, obj->ExplosionSkills);
    const auto& levels = WeaponSkillConfig ? WeaponSkillConfig->SkillConfigs : nullptr;
    if (levels && !levels->Empty()) {
      // A new map drops the charges gathered so far. With no levels configured, the old map stays.
      skillAmounts = NewMap<SkillType, Ref<SkillAmount>>();
      for (SkillType type : levels->Keys()) skillAmounts->Set(type, New<SkillAmount>());
      for (SkillType type : levels->Keys()) CheckActive(type);
    }
    size_t place = 0;
    for (size_t i = 0; i < skillImages.size(); ++i) {
      const SkillType type = TypeAt(i);
      Ref<Toggle> toggle = skillImages[i];
      if (levels && levels->ContainsKey(type)) {
        if (listeners_.size() <= i) listeners_.resize(i + 1);
        // One listener object per slot is kept, so the call built from it matches the one added
        // last time and RemoveListener can find it.
        if (!listeners_[i]) listeners_[i] = std::make_shared<ToggleListener>(ToggleListener{this, type});
        const auto call = UiCall<bool>::Bind<&ToggleListener::Changed>(Ref<ToggleListener>(listeners_[i]));
        // Listening once, however often the weapon's skills arrive.
        toggle->onValueChanged.RemoveListener(call);
        toggle->onValueChanged.AddListener(call);
        // Comes after CheckActive and closes the button again; it opens when DrawSkill next finds
        // charges for it.
        toggle->interactable = false;
        if (!canvasGroups.empty()) canvasGroups.at(i)->SetAlpha(0.1f);
        if (!subObjects.empty()) Show(subObjects.at(i), false);
        Show(symbols.at(i), true);
        Show(symbolSkillImages.at(i)->GetGameObject(), true);
        // These five keep their place on screen. The others take the free positions in slot order:
        // if the first and third offered skills move and the second stays, they get positions 0
        // and 1.
        const bool stays = type == SkillType::Eye || type == SkillType::Bird || type == SkillType::Heart ||
                           type == SkillType::Top3 || type == SkillType::Wall;
        if (!stays && place < skillPositions.size())
          toggle->GetTransform()->SetPosition(skillPositions[place++]->Position());
      } else {
        // A hidden symbol also marks the skill as not offered: OnMedalAdd leaves such symbols
        // alone.
        Show(symbols.at(i), false);
        Show(symbolSkillImages.at(i)->GetGameObject(), false);
      }
    }
  } catch (const std::exception& e) {
    Debug::LogError(e.what());
    Show(fireObj, true);
    GetGameObject()->SetActive(false);
  }
}

int32_t UISkill::Charges(SkillType type) const {
  const Ref<SkillAmount>* entry = skillAmounts ? skillAmounts->Find(type) : nullptr;
  return entry && *entry ? (*entry)->Amount : 0;
}

void UISkill::CheckActive(SkillType type) { DrawSkill(type, Charges(type) < 1); }

// Takes `empty` from the caller instead of working it out, because a thermal skill with under a
// second left has 0 charges and still counts as usable.
void UISkill::DrawSkill(SkillType type, bool empty) {
  const size_t i = Slot(type);
  const int32_t charges = Charges(type);
  Ref<Toggle> toggle = At(skillImages, i);
  if (toggle) toggle->interactable = !empty;
  if (!canvasGroups.empty())
    if (Ref<CanvasGroup> group = At(canvasGroups, i)) {
      group->blocksRaycasts = !empty;
      group->SetAlpha(empty ? 0.1f : 1.0f);
    }
  if (!subObjects.empty()) Show(At(subObjects, i), !empty);
  // Needs the new `interactable` from above. SetIsOn notifies, unlike SetIsOnWithoutNotify, so the
  // toggle's listeners learn that the emptied skill went off.
  if (toggle && !toggle->interactable && toggle->IsOn()) toggle->SetIsOn(false);
  if (Ref<Text> text = At(skillTexts, i)) text->SetText(std::to_string(charges));
  // Clears the progress text. It also sets the symbol's picture, so the choice of the picture has
  // to follow it.
  if (empty) OnMedalAdd(type, 0, 0);
  if (Ref<Image> symbol = At(symbolSkillImages, i))
    symbol->sprite = empty ? At(NoActives, i) : (toggle && toggle->IsOn() ? At(Uses, i) : At(Actives, i));
}

void UISkill::OnMedalAdd(SkillType type, int32_t amount, int32_t max) {
  if (static_cast<int32_t>(type) == 0 || symbolSkillAmounts.empty() || symbolSkillImages.empty() ||
      symbolSkillAnimators.empty())
    return;
  const size_t i = Slot(type);
  Ref<Image> symbol = At(symbolSkillImages, i);
  Ref<Text> progress = At(symbolSkillAmounts, i);
  if (!symbol || !symbol->GetGameObject()->ActiveSelf()) return;
  // A negative amount means that a charge has just been earned, as OnSkillAdd reports with -1: the
  // progress text goes, the symbol turns active and its animation starts over.
  if (amount < 0) {
    if (progress) progress->SetText("");
    symbol->sprite = At(Actives, i);
    if (Ref<Animator> animator = At(symbolSkillAnimators, i)) animator->Rebind();
    return;
  }
  // An amount of 3 with a maximum of 5 reads "3/5"; an amount of 0 leaves the text blank.
  if (progress) progress->SetText(amount == 0 ? std::string() : std::to_string(amount) + "/" + std::to_string(max));
  symbol->sprite = At(NoActives, i);
}

void UISkill::OnSkillAdd(SkillType type, int32_t amount, int32_t level) {
  const auto& levels = WeaponSkillConfig ? WeaponSkillConfig->SkillConfigs : nullptr;
  if (!levels || !levels->ContainsKey(type) || !skillAmounts || !skillAmounts->ContainsKey(type)) return;
  Ref<SkillAmount> entry = skillAmounts->Get(type);
  // A thermal amount is time, set by OnUpdateThermal, so nothing is added to it here.
  if (!IsThermal(type)) entry->Amount += amount;
  // The level can rise but not fall: with the index at 2, a charge of level 1 is added and still
  // fires at 2.
  if (level > entry->Index) entry->Index = level;
  CheckActive(type);
  // Has to follow CheckActive, because it turns the symbol active even if that has just drawn the
  // skill as empty.
  OnMedalAdd(type, -1, 0);
}

// ---- switching a skill

void UISkill::SkillActive(SkillType type, bool on) {
  try {
    const bool thermal = IsThermal(type);
    // Published before any drawing, so the thermal view switches even if a missing part ends this
    // method early.
    if (thermal) SocketO_ThermalClicked.Publish(on);
    const int32_t t = static_cast<int32_t>(type);
    const size_t i = Slot(type);
    Ref<Toggle> toggle = ToggleOf(type);
    Ref<Image> active = At(skillActiveImages, i);
    if (t != kNone) {
      if (Ref<Image> symbol = At(symbolSkillImages, i)) symbol->sprite = on ? At(Uses, i) : At(Actives, i);
      if (toggle && toggle->targetGraphic) toggle->targetGraphic->SetEnabled(!on);
      if (active) Show(active->GetGameObject(), on);
    }
    // The skill is already armed. On just puts its picture back on the fire button, which
    // DelayWeaponChange relies on; off disarms it.
    if (t == skillIndex) {
      if (on) {
        if (active) SetFirePictures(active->sprite);
      } else {
        RestoreFirePictures();
        skillIndex = kNone;
        PlayClip();
      }
      return;
    }
    // Sent before skillIndex changes, so its listeners still find the previously armed skill.
    if (on && IsExplosion(type)) SocketO_SetWeaponClicked.Publish();
    if (on) {
      if (!thermal) {
        skillIndex = t;
        if (active) SetFirePictures(active->sprite);
      }
      PlayClip();
    } else if (!thermal) {
      // This also runs when a different skill is armed and clears that one too. When one button
      // replaces another, the old one's off must therefore arrive before the new one's on.
      RestoreFirePictures();
      skillIndex = kNone;
    }
  } catch (const std::exception&) {
    // A missing part leaves the switch half drawn, as it stands.
  }
}

void UISkill::SetFirePictures(const Ref<UiSprite>& sprite) {
  if (sourceImage) sourceImage->sprite = sprite;
  for (const Ref<Image>& fire : sourceFireImage)
    if (fire) fire->sprite = sprite;
}

void UISkill::RestoreFirePictures() {
  Ref<UiSprite> normal = SocketI_GetFireSource.Call();
  SetFirePictures(normal ? normal : currentSprite);
}

void UISkill::PlayClip() {
  if (Clip) SoundManager::PlaySound(Clip, 1);
}

// ---- the shot's questions

Ref<UISkill::SkillEffectRecord> UISkill::ArmedEffect(bool (*has)(const SkillEffectRecord&), const List<SkillType>* list,
                                                     bool spend) {
  // Each missing link on the way from the armed type to its effect ends in null, which the callers
  // turn into a neutral answer: a scale of 1 or no effect.
  if (skillIndex == kNone || !skillAmounts || skillAmounts->Empty() || !WeaponSkillConfig) return nullptr;
  const SkillType type = static_cast<SkillType>(skillIndex);
  const Ref<SkillAmount>* entry = skillAmounts->Find(type);
  if (!entry || !*entry || (*entry)->Amount < 1) return nullptr;
  const auto& levels = WeaponSkillConfig->SkillConfigs;
  const List<Ref<M::WeaponSkillRequire>>* own = levels ? levels->Find(type) : nullptr;
  if (!own || !*own || (*own)->empty()) return nullptr;
  // Without a list, an armed skill of any type may answer, as for the damage scale.
  if (list && !InList(*list, type)) return nullptr;
  const int32_t index = (*entry)->Index;
  // The index picks the level: with three levels configured, 2 is the last that answers and 3
  // gives nothing.
  if (index < 0 || index >= static_cast<int32_t>((*own)->size())) return nullptr;
  const Ref<M::WeaponSkillRequire>& level = (**own)[static_cast<size_t>(index)];
  if (!level || !level->SkillEffects) return nullptr;
  for (const Ref<SkillEffectRecord>& effect : *level->SkillEffects) {
    // The first effect that passes the test wins. A question that the armed skill can't answer
    // gets past this loop without costing a charge.
    if (!effect || !has(*effect)) continue;
    if (spend) {
      // Going from 1 charge to 0 makes CheckActive draw the skill as empty and switch its toggle
      // off, so the shot that uses the last charge also ends the arming.
      --(*entry)->Amount;
      CheckActive(type);
    }
    return effect;
  }
  return nullptr;
}

float UISkill::GetDamageScale() {
  Ref<SkillEffectRecord> e = ArmedEffect(&HasScale, nullptr, true);
  return e ? e->DamageScale : 1.0f;
}

Ref<UISkill::SkillSlow> UISkill::GetSkillSlow() {
  Ref<SkillEffectRecord> e = WeaponSkillConfig ? ArmedEffect(&HasSlow, &WeaponSkillConfig->SlowSkills, true) : nullptr;
  return e ? e->SkillSlow : nullptr;
}

Ref<UISkill::SkillPoison> UISkill::GetSkillPoison() {
  Ref<SkillEffectRecord> e =
      WeaponSkillConfig ? ArmedEffect(&HasPoison, &WeaponSkillConfig->PoisonSkills, true) : nullptr;
  return e ? e->SkillPoison : nullptr;
}

float UISkill::GetSkillExplosion() {
  Ref<SkillEffectRecord> e =
      WeaponSkillConfig ? ArmedEffect(&HasExplosion, &WeaponSkillConfig->ExplosionSkills, true) : nullptr;
  return e ? e->SkillExplosion->Scale : 1.0f;
}

// Asks without spending, so it can be called any number of times before GetSkillExplosion takes
// the charge.
bool UISkill::IsSkillExplosion() {
  return WeaponSkillConfig && ArmedEffect(&HasExplosion, &WeaponSkillConfig->ExplosionSkills, false);
}

// ---- thermal charges, weapon changes, pickups

void UISkill::OnUpdateThermal(float seconds) {
  if (!WeaponSkillConfig || !WeaponSkillConfig->ThermalSkills) return;
  try {
    for (SkillType type : *WeaponSkillConfig->ThermalSkills) {
      Ref<SkillAmount> entry = skillAmounts->Get(type);
      Ref<Toggle> toggle = ToggleOf(type);
      if (seconds <= 0) {
        // The amount is cleared first, so that CheckActive sees the skill as empty.
        entry->Amount = 0;
        CheckActive(type);
        toggle->SetIsOn(false);
      } else {
        // Cut down, not rounded: 7.8 s shows as 7, and 0.4 s shows as 0 while the skill remains
        // usable.
        entry->Amount = TruncToInt32(seconds);
        toggle->interactable = true;
        // Drawn as a charged skill while any time is left, its last part second included: its group
        // takes touches again (the weapon's skills left it closed) and a switched-on thermal view
        // stays on until the time has run out.
        DrawSkill(type, false);
      }
      skillTexts.at(Slot(type))->SetText(std::to_string(entry->Amount));
    }
  } catch (const std::exception&) {
    // The loop stops at the first skill it cannot draw.
  }
}

void UISkill::ChangeWeaponClicked() {
  // A coroutine needs an active object; a change signalled while the panel is hidden is skipped.
  if (IsActiveAndEnabled()) StartCoroutine(DelayWeaponChange());
}

void UISkill::HandleChangeWeapon(int32_t) { ChangeWeaponClicked(); }

Routine UISkill::DelayWeaponChange() {
  co_await WaitForSeconds(0.1f);
  // Read after the wait, so the routine goes by the weapon in hand at that moment and not by the
  // one at the signal.
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  Ref<M::WeaponData> inHand = player ? player->GetWeaponData() : nullptr;
  if (!inHand) co_return;
  const bool sniper = ConfigDataHelper::IsSniperPrimaryWeapon(inHand->WeaponId);
  if (Ref<CanvasGroup> first = At(parentCanvasGroups, 0)) first->blocksRaycasts = sniper;
  // Each group is faded, but just the first one has its touches switched along with it.
  for (const Ref<CanvasGroup>& group : parentCanvasGroups)
    if (group) group->SetAlpha(sniper ? 1.0f : 0.0f);
  if (sniper) {
    if (skillIndex != kNone) {
      const SkillType armed = static_cast<SkillType>(skillIndex);
      Ref<Toggle> toggle = ToggleOf(armed);
      // Repeats the armed skill's present state, which puts its picture back on the fire button
      // after the change.
      SkillActive(armed, toggle && toggle->IsOn());
      // An explosion skill doesn't survive the change to a sniper weapon: it is switched off right
      // after being redrawn.
      if (IsExplosion(armed)) SetOn(armed, false);
    }
    // The two flags remember the effects while another weapon hides them, so they reappear with
    // the sniper rifle.
    ShowEffect(0, zoomActive);
    ShowEffect(1, reloadActive);
  } else {
    // Thermal views go off with the sniper rifle. The other armed skill keeps its skillIndex and
    // is taken up again on the way back.
    if (WeaponSkillConfig && WeaponSkillConfig->ThermalSkills)
      for (SkillType type : *WeaponSkillConfig->ThermalSkills) SetOn(type, false);
    ShowEffect(0, false);
    ShowEffect(1, false);
  }
}

void UISkill::OnPickupAmmo(int32_t) {
  // Go by the use of the two flags, not by their names: zoomActive belongs to effect 0, lit by an
  // ammo pickup and cleared by a reload; reloadActive belongs to effect 1, lit by a zoom pickup
  // and cleared when the zoom closes.
  zoomActive = true;
  ShowEffect(0, true);
}
void UISkill::OnPickupZoomXWithTime(int32_t, int32_t) {
  reloadActive = true;
  ShowEffect(1, true);
}
// The two armour effects have no flag, so a weapon change leaves them as they are until
// OnResetArmor hides both.
void UISkill::OnPickupHeadArmorWithTime(int32_t, int32_t) { ShowEffect(2, true); }
void UISkill::OnPickupBodyArmorWithTime(int32_t, int32_t) { ShowEffect(3, true); }
void UISkill::OnWeaponReload() {
  zoomActive = false;
  ShowEffect(0, false);
}
void UISkill::OnZoomXClose() {
  reloadActive = false;
  ShowEffect(1, false);
}
void UISkill::OnResetArmor() {
  // An amount of 0 blanks the progress text and shows the inactive picture; the skill's charges
  // stay untouched.
  OnMedalAdd(SkillType::Wall, 0, 0);
  ShowEffect(2, false);
  ShowEffect(3, false);
}
void UISkill::OnLocalPlayerDead(bool dead) {
  if (dead) SetOn(SkillType::Top3, false);
}

void UISkill::ShowMedal(MedalType medalType, bool showMedal, float bonusScore) {
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  // The configuration serves as a gate here: none of its values reach the medal, but without it no
  // medal is shown.
  if (!DataConfig || !DataConfig->SkillConfigs || !medals) return;
  medals->ShowMedal(medalType, showMedal, bonusScore, 0, 0, 0, Str(""));
}

// ---- helpers

bool UISkill::InList(const List<SkillType>& list, SkillType type) const {
  if (!list) return false;
  for (SkillType t : *list)
    if (t == type) return true;
  return false;
}
// False until a configuration has arrived, so before that every skill is treated as an ordinary
// one.
bool UISkill::IsThermal(SkillType type) const {
  return WeaponSkillConfig && InList(WeaponSkillConfig->ThermalSkills, type);
}
bool UISkill::IsExplosion(SkillType type) const {
  return WeaponSkillConfig && InList(WeaponSkillConfig->ExplosionSkills, type);
}
Ref<Toggle> UISkill::ToggleOf(SkillType type) const {
  const int32_t t = static_cast<int32_t>(type);
  // The range is checked before Slot is used, since type 0 and the "none" value of skillIndex have
  // no button.
  return t >= 1 && t <= kTypes ? At(skillImages, Slot(type)) : Ref<Toggle>();
}
void UISkill::SetOn(SkillType type, bool on) {
  // Uses the notifying setter, so a change made from code reaches the toggle's listeners as a tap
  // would.
  if (Ref<Toggle> toggle = ToggleOf(type)) toggle->SetIsOn(on);
}
void UISkill::ShowEffect(size_t index, bool show) { Show(At(SkillEffect, index), show); }
