/*
 * Shows what happens to the local player as screen effects, and damage dealt as floating numbers.
 * The damage layer builds its own widgets, registers handlers on its own messages and then links
 * the player manager and the spawned player's health to those messages. Hits start the overlays, a
 * fading flash and a direction arrow; slow, poison and timed pick-ups take icons from small fixed
 * pools, where an active icon means a slot in use. The number renderer is separate: it reuses a
 * ring of texts and fades each one out in Update.
 */
#include "battle/hud/UIDamageEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Random.h"
#include "battle/CodeBuiltRects.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/S_MathHelper.h"
#include "battle/hud/UIControl.h"
#include "battle/player/PlayerHealth.h"
#include "battle/player/UIItemLoading.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "framework/TimeManager.h"

using VelmorFW::EventDriven::Bind;

namespace {
// A fraction of full health, compared inclusively in OnHealthLow.
constexpr float kLowHealth = 0.3f;
// Six status icons make three pairs, a first and a spare for each effect: 0 and 3, 1 and 4, 2 and
// 5. The two pick-up icons are shared by three kinds of pick-up.
constexpr size_t kStatusIcons = 6, kPickupIcons = 2;
constexpr Vector2 kScreen{1920, 1080};

// An enemy's slow and poison marks take this layer's icons; its widget goes off as it comes back.
class SkillWidgetOnScreen : public BotSkillWidget {
 public:
  void LinkSource(BotNetwork& bot) override {
    // The search includes inactive objects, so a layer that is switched off is still found;
    // without one, nothing is registered.
    if (Ref<UIDamageEffect> effect = Component::FindObjectOfType<UIDamageEffect>(true))
      bot.SocketO_GetSourceByType.Register(Bind<&UIDamageEffect::GetSourceByType>(effect));
  }
  void Hide(BotNetwork& bot) override {
    if (bot.UITakeSkillInfo) bot.UITakeSkillInfo->GetGameObject()->SetActive(false);
  }
};
// Served from the program's start: a program that has the battle screen links this file.
[[maybe_unused]] const bool g_served = (BotSkillWidget::Install(std::make_shared<SkillWidgetOnScreen>()), true);

template <class T>
const T* At(const std::vector<T>& items, size_t index) {
  // Null for an index past the end and for an empty entry alike, so callers need one test. The
  // pointer leads into the vector and is good only while that is not resized.
  return index < items.size() && items[index] ? &items[index] : nullptr;
}

// An icon with its own countdown widget: the icon itself, with a radial fill and the seconds.
Ref<UITakeSkillInfo> MakeIcon(const std::string& name, const Ref<GameObject>& parent, Vector2 at) {
  using code_built::MakeRect;
  Ref<GameObject> g = MakeRect(name, parent, at, {64, 64});
  auto icon = g->AddComponent<UITakeSkillInfo>();
  icon->mySource = g->AddComponent<Image>();
  icon->mySource->raycastTarget = false;
  // The icon is its own ItemLoading object, so hiding the countdown hides the icon and frees its
  // slot.
  icon->ItemLoading = g;
  auto fill = MakeRect("fill", g, {0, 0}, {64, 64})->AddComponent<Image>();
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Radial360;
  fill->raycastTarget = false;
  icon->sp_ItemLoading = fill;
  icon->txt_Countdown = code_built::Caption("countdown", g, {0, -40}, {64, 24}, Str(""));
  g->SetActive(false);
  return icon;
}

Ref<Image> FullScreen(const std::string& name, const Ref<GameObject>& parent, Color color) {
  auto image = code_built::MakeRect(name, parent, {0, 0}, kScreen)->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = false;
  return image;
}
}  // namespace

// ---- the layer

Ref<UIDamageEffect> UIDamageEffect::CreatePanel(const Ref<Transform>& parent) {
  using code_built::MakeRect;
  Ref<GameObject> root = RectTransform::Create("UIDamageEffect", parent);
  RectTransform::Of(root->GetTransform().Get())->Stretch();
  // Asleep until every list and reference is filled, because waking the layer runs OnEnable and
  // with it the links.
  root->SetActive(false);
  Ref<UIDamageEffect> e = root->AddComponent<UIDamageEffect>();
  for (const char* name : {"overlayTop", "overlayBottom"}) {
    Ref<Image> overlay = FullScreen(name, root, Color(1, 0, 0, 0.35f));
    // The overlays are switched by the component's enabled flag, not by their objects; GetActive
    // reads the same flag.
    overlay->SetEnabled(false);
    e->effectImages.push_back(overlay);
  }
  e->myAnimator = root->AddComponent<Animator>();
  e->myAnimator->SetEnabled(false);
  for (const char* name : {"flashLeft", "flashRight"}) {
    // The flashes begin fully transparent, and Update changes nothing but their alpha.
    Ref<Image> flash = FullScreen(name, root, Color(1, 0, 0, 0));
    flash->SetEnabled(false);
    e->ImageDamageEffects.push_back(flash);
  }
  Ref<GameObject> arrow = MakeRect("Direction", root, {0, 0}, {200, 200});
  e->Direction = arrow->GetTransform();
  e->animatorDirection = arrow->AddComponent<Animator>();
  e->_lowHealthEff = FullScreen("lowHealth", root, Color(0.6f, 0, 0, 0.4f));
  e->_lowHealthEff->GetGameObject()->SetActive(false);
  e->blackEff = FullScreen("black", root, Color(0, 0, 0, 0));
  e->blackEff->GetGameObject()->SetActive(false);
  e->lowHPWarning = code_built::Caption("lowHPWarning", root, {0, 300}, {600, 60}, Str("LOW HP"))->GetGameObject();
  e->lowHPWarning->SetActive(false);
  Ref<GameObject> status = MakeRect("uiTakeSkillInfos", root, {-600, 380}, {480, 64});
  for (size_t i = 0; i < kStatusIcons; ++i)
    e->uiTakeSkillInfos.push_back(MakeIcon("take" + std::to_string(i), status, {80.0f * i, 0}));
  Ref<GameObject> pickups = MakeRect("uiGetSkillInfos", root, {600, 380}, {160, 64});
  for (size_t i = 0; i < kPickupIcons; ++i)
    e->uiGetSkillInfos.push_back(MakeIcon("get" + std::to_string(i), pickups, {80.0f * i, 0}));
  // The order is a contract: GetSourceByType uses 0 to 2 (poison, slow, slow_down) and the pick-up
  // handlers pass 3 to 5 (zoom, health, armour). Insert new names at the end.
  for (const char* name : {"poison", "slow", "slow_down", "pickup_zoom", "pickup_health", "pickup_armor"})
    e->skillSources.push_back(std::make_shared<Sprite>(name, nullptr, Rect(0, 0, 64, 64)));
  root->SetActive(true);
  return e;
}

// ---- life

void UIDamageEffect::Start() {
  // Of the two flash images only the second is enabled; Update writes the alpha of both, but a
  // disabled one stays unseen.
  if (const auto* flash = At(ImageDamageEffects, 1)) (*flash)->SetEnabled(true);
}

void UIDamageEffect::OnEnable() {
  // Handlers are registered before the publishers are linked, and OnDisable undoes this in
  // reverse, so a linked publisher does not reach a message without its handler.
  Listen(true);
  Link(true);
}

void UIDamageEffect::OnDisable() {
  Link(false);
  Listen(false);
}

void UIDamageEffect::OnDestroy() {
  // Repeats OnDisable for safety of order; the listening_ and linked_ flags turn the second pass
  // into nothing.
  Link(false);
  Listen(false);
}

void UIDamageEffect::Listen(bool on) {
  // Makes repeated calls harmless: handlers are registered once and removed once.
  if (on == listening_) return;
  listening_ = on;
  Ref<UIDamageEffect> self = GetComponent<UIDamageEffect>();
  if (on) {
    SocketO_PlayerBeShot.Register(Bind<&UIDamageEffect::OnPlayerBeShot>(self));
    SocketO_TakeSlow.Register(Bind<&UIDamageEffect::OnPlayerTakeSlow>(self));
    SocketO_TakePoison.Register(Bind<&UIDamageEffect::OnPlayerTakePoison>(self));
    SocketO_PickupZoomXWithTime.Register(Bind<&UIDamageEffect::PickupZoomXWithTime>(self));
    SocketO_PickupHealthWithTime.Register(Bind<&UIDamageEffect::OnPickupHealthWithTime>(self));
    SocketO_PickupBodyArmorWithTime.Register(Bind<&UIDamageEffect::OnPickupBodyArmorWithTime>(self));
    SocketO_LocalPlayerDead.Register(Bind<&UIDamageEffect::OnLocalPlayerDead>(self));
    SocketO_GetSourceByType.Register(Bind<&UIDamageEffect::GetSourceByType>(self));
    SocketO_HealthVal.Register(Bind<&UIDamageEffect::OnHealthLow>(self));
    return;
  }
  SocketO_PlayerBeShot.UnRegister();
  SocketO_TakeSlow.UnRegister();
  SocketO_TakePoison.UnRegister();
  for (auto* m : {&SocketO_PickupZoomXWithTime, &SocketO_PickupHealthWithTime, &SocketO_PickupBodyArmorWithTime})
    m->UnRegister();
  SocketO_LocalPlayerDead.UnRegister();
  SocketO_GetSourceByType.UnRegister();
  SocketO_HealthVal.UnRegister();
}

// The battle's publishers: the player manager's hits and spawns, the controls' health fraction
// and, once the player stands, its health's death.
void UIDamageEffect::Link(bool on) {
  if (on == linked_) return;
  linked_ = on;
  using Shot = Call<Ref<Transform>, Ref<Transform>>;
  if (Ref<PlayerManager> players = FindObjectOfType<PlayerManager>(true)) {
    if (on) {
      // The manager's message is passed on to this layer's message of the same name. Removal below
      // has to build the same binding, or the listener would stay.
      players->SocketO_PlayerBeShot.AddListener(Bind<&Shot::Call>(&SocketO_PlayerBeShot));
      players->SocketO_LocalSpawn.AddListener(Bind<&UIDamageEffect::OnLocalPlayerSpawn>(this));
    } else {
      players->SocketO_PlayerBeShot.RemoveListener(Bind<&Shot::Call>(&SocketO_PlayerBeShot));
      players->SocketO_LocalSpawn.RemoveListener(Bind<&UIDamageEffect::OnLocalPlayerSpawn>(this));
    }
  }
  // Linking leaves the health alone, since it is known only after a spawn; unlinking has to
  // release it here.
  if (!on) LinkHealth(false);
}

void UIDamageEffect::OnLocalPlayerSpawn(Ref<Transform> player) {
  // On a respawn the old health is unlinked before health_ is replaced, since afterwards nothing
  // would lead back to its listener. A null player leaves health_ null, and the second call then
  // does nothing.
  LinkHealth(false);
  health_ = player ? player->GetGameObject()->GetComponentInChildren<PlayerHealth>(true) : nullptr;
  LinkHealth(true);
}

void UIDamageEffect::LinkHealth(bool on) {
  if (!health_) return;
  if (on) {
    health_->SocketO_Dead.AddListener(Bind<&Call<bool>::Call>(&SocketO_LocalPlayerDead));
    return;
  }
  health_->SocketO_Dead.RemoveListener(Bind<&Call<bool>::Call>(&SocketO_LocalPlayerDead));
  // Unlinking also lets go of the reference, so a second unlink returns at the first line.
  health_ = nullptr;
}

// ---- hits

void UIDamageEffect::OnPlayerBeShot(Ref<Transform> localPlayer, Ref<Transform> remotePlayer) {
  ShowEffect(0);
  // A hit during a fading flash turns it upward again from its present alpha, with no jump to
  // zero.
  _isFlash = true;
  _isUp = true;
  // The overlays and flash above need no shooter; only the arrow does, so an unknown one leaves
  // the arrow at its last angle.
  if (!localPlayer || !remotePlayer || !Direction) return;
  const Vector3 forward = localPlayer->Forward();
  const Vector3 to = (remotePlayer->Position() - localPlayer->Position()).Normalized();
  // Only x and z are used, so a height difference does not affect the arrow. The angle comes in
  // radians and is turned into degrees: 1.5708 becomes 90.
  const float radians = S_MathHelper::GetRadiansFromBetweenVector({forward.x, forward.z}, {to.x, to.z});
  Direction->SetLocalEulerAngles(Vector3(0, 0, radians * 180 / 3.1415927f));
}

// Any index restarts the animator with the latest health fraction, but only 0, a hit, also enables
// the overlays; slow and poison pass 1 to 3. With no overlay images even the animator is left
// alone.
void UIDamageEffect::ShowEffect(int32_t index) {
  if (effectImages.empty()) return;
  if (myAnimator) {
    myAnimator->SetFloat("AlphaValue", currentHp);
    myAnimator->SetEnabled(true);
  }
  if (index == 0)
    for (const Ref<Image>& image : effectImages)
      if (image) image->SetEnabled(true);
}

void UIDamageEffect::DeactiveEffect() {
  for (const Ref<Image>& image : effectImages)
    if (image) image->SetEnabled(false);
  if (myAnimator) myAnimator->SetEnabled(false);
}

bool UIDamageEffect::GetActive() const {
  return std::any_of(effectImages.begin(), effectImages.end(), [](const Ref<Image>& i) { return i && i->Enabled(); });
}

// The flash rises to full, falls back to nothing and waits for the next hit.
void UIDamageEffect::Update() {
  if (!_isFlash) return;
  // SpeedFlash is alpha per second: at 4, the rise takes 0.25 s and the fall as long again.
  const float step = SpeedFlash * Time::DeltaTime();
  if (_isUp) {
    _alpha += step;
    if (_alpha >= 1) {
      _alpha = 1;
      _isUp = false;
    }
  } else {
    _alpha -= step;
    if (_alpha <= 0) {
      _alpha = 0;
      // The loop below still runs in this frame and writes the final zero; from the next frame on
      // Update returns at once.
      _isFlash = false;
      _isUp = true;
    }
  }
  for (const Ref<Image>& image : ImageDamageEffects) {
    if (!image) continue;
    Color c = image->color;
    c.a = _alpha;
    image->color = c;
  }
}

// ---- status icons

void UIDamageEffect::OnPlayerTakeSlow(float down, float time) {
  // A non-zero down picks its own pair of icons, 1 and 4, apart from the plain slow's 0 and 3, so
  // both kinds can show together.
  ShowEffect(down != 0 ? 3 : 2);
  if (down != 0)
    StatusIcon(1, 4, time);
  else
    StatusIcon(0, 3, time);
}

void UIDamageEffect::OnPlayerTakePoison(int32_t, int32_t, float time) {
  ShowEffect(1);
  StatusIcon(2, 5, time);
}

// The first slot unless it is in use, then the second; the countdown runs on this layer.
void UIDamageEffect::StatusIcon(size_t first, size_t second, float time) {
  const Icon* slot = At(uiTakeSkillInfos, first);
  if (slot && (*slot)->GetGameObject()->ActiveSelf()) slot = At(uiTakeSkillInfos, second);
  if (!slot) return;
  const Icon& icon = *slot;
  // Activated before the countdown starts; the active state is also what sends the next effect of
  // this kind to the spare slot.
  icon->GetGameObject()->SetActive(true);
  icon->GetTransform()->SetAsFirstSibling();
  // When the countdown ends, SwitchOff hides the icon. As the routine belongs to this layer,
  // StopAllCoroutines in OnLocalPlayerDead ends it too.
  StartCoroutine(icon->CoolingDown(time, Bind<&UITakeSkillInfo::SwitchOff>(icon), ""));
}

void UIDamageEffect::PickupZoomXWithTime(int32_t, int32_t time) {
  PickupIcon(3, coroutinePickupZoomX, static_cast<float>(time));
}
void UIDamageEffect::OnPickupHealthWithTime(int32_t, int32_t time) {
  PickupIcon(4, coroutinePickupHealth, static_cast<float>(time));
}
void UIDamageEffect::OnPickupBodyArmorWithTime(int32_t, int32_t time) {
  PickupIcon(5, coroutinePickupArmor, static_cast<float>(time));
}

// The icon already showing the pickup, else a free one; the countdown runs on the shared time
// manager (or, without one, on the icon), so that it outlives this layer's own sequences.
void UIDamageEffect::PickupIcon(size_t source, Coroutine& running, float time) {
  // `running` is the caller's own handle, one for each kind of pick-up, so renewing one kind does
  // not stop another's countdown.
  const std::shared_ptr<Sprite>* sprite = At(skillSources, source);
  if (!sprite) return;
  Icon icon;
  // Taking the same pick-up again renews its icon and does not use a second one.
  for (const Icon& i : uiGetSkillInfos)
    if (i && i->GetGameObject()->ActiveSelf() && i->EqualSource(*sprite)) {
      icon = i;
      break;
    }
  if (!icon)
    for (const Icon& i : uiGetSkillInfos)
      if (i && !i->GetGameObject()->ActiveSelf()) {
        icon = i;
        break;
      }
  // With two icons and three kinds, a third pick-up while both are busy gets no icon. Zoom and
  // health showing, for example, leave none for armour.
  if (!icon) return;
  icon->SetSource(*sprite);
  icon->GetGameObject()->SetActive(true);
  Routine countdown = icon->CoolingDown(time, Bind<&UITakeSkillInfo::SwitchOff>(icon), "");
  if (Ref<TimeManager> host = TimeManager::Instance) {
    // The old countdown must stop first, or its SwitchOff would hide the renewed icon too early.
    host->StopCoroutine(running);
    running = host->StartCoroutine(std::move(countdown));
  } else {
    icon->StopCoroutine(running);
    running = icon->StartCoroutine(std::move(countdown));
  }
}

void UIDamageEffect::OnLocalPlayerDead(bool) {
  // This also stops the status countdowns, which would have hidden their icons, so the loop below
  // hides them by hand. Pick-up icons are not touched here.
  StopAllCoroutines();
  if (myAnimator) myAnimator->SetEnabled(false);
  for (const Ref<Image>& image : effectImages)
    if (image) image->SetEnabled(false);
  for (const Icon& icon : uiTakeSkillInfos)
    if (icon) icon->GetGameObject()->SetActive(false);
}

std::shared_ptr<Sprite> UIDamageEffect::GetSourceByType(EffectSkillType type, float arg1) const {
  const std::shared_ptr<Sprite>* sprite = nullptr;
  if (type == EffectSkillType::Poison) sprite = At(skillSources, 0);
  // An arg1 of 0 gives the plain slow picture, any other value slow_down; poison ignores it, and
  // other types return null.
  if (type == EffectSkillType::Slow) sprite = At(skillSources, arg1 == 0 ? 1 : 2);
  return sprite ? *sprite : nullptr;
}

void UIDamageEffect::OnHealthLow(float curAmount) {
  // Kept for ShowEffect, which hands it to the animator at the next hit.
  currentHp = curAmount;
  // Exactly 0.3 already counts as low, so 30 of 100 turns the warning on.
  const bool low = curAmount <= kLowHealth;
  if (lowHPWarning && lowHPWarning->ActiveSelf() != low) lowHPWarning->SetActive(low);
  if (_lowHealthEff) _lowHealthEff->GetGameObject()->SetActive(low);
}

// ---- floating damage numbers

void UIDamageRender::Start() {
  // An alpha of 0 marks a text as idle, and Update passes over it. Both arrays run parallel to
  // DamageRenderers and must keep its length.
  CurrentRendererColors.assign(DamageRenderers.size(), textColor);
  StartDirections.assign(DamageRenderers.size(), Vector2(0, 1));
  for (size_t i = 0; i < DamageRenderers.size(); ++i) {
    const Ref<Text>& text = DamageRenderers[i];
    if (!text) continue;
    CurrentRendererColors[i].a = 0;
    text->color = CurrentRendererColors[i];
    if (RectTransform* rt = RectTransform::Of(text->GetTransform().Get())) {
      // Anchored to the bottom left corner, so an anchored position counts from there, as the
      // viewport position in OnCall_Damage does.
      rt->SetAnchorMin(Vector2(0, 0));
      rt->SetAnchorMax(Vector2(0, 0));
    }
  }
}

void UIDamageRender::OnEnable() { SocketO_DamageRender.Register(Bind<&UIDamageRender::OnCall_Damage>(this)); }

void UIDamageRender::OnDisable() { SocketO_DamageRender.UnRegister(); }

void UIDamageRender::OnCall_Damage(Ref<Transform> target, float amount) {
  Ref<Camera> camera = fpsCamera ? fpsCamera : Camera::Main();
  if (!camera || !target || DamageRenderers.empty() || !canvasDamage) return;
  // Sets the parallel arrays up again when the list has changed length or Start has not run yet.
  if (CurrentRendererColors.size() != DamageRenderers.size()) Start();
  // Small hits still show as at least 1: an amount of 0.4 is raised to 1.
  amount = std::max(1.0f, amount);
  ++renderIndex;
  // The texts are used in turn, so a burst longer than the list takes over the oldest number. With
  // 4 texts, a renderIndex of 5 gives slot 1.
  const size_t slot = static_cast<size_t>(renderIndex) % DamageRenderers.size();
  const Ref<Text>& text = DamageRenderers[slot];
  if (!text) return;
  // Restoring the full colour is what starts the number; Update copies it to the text and then
  // fades it.
  CurrentRendererColors[slot] = textColor;
  text->SetText(HudNumber(amount));
  // The point lies 1.5 above the target's position. Viewport values are fractions of the screen:
  // (0.5, 0.75) on a canvas of 1920 by 1080 becomes (960, 810).
  const Vector3 v = camera->WorldToViewportPoint(target->Position() + Vector3::Up() * 1.5f);
  const Vector2 size = canvasDamage->GetRect().Size();
  if (RectTransform* rt = RectTransform::Of(text->GetTransform().Get()))
    rt->SetAnchoredPosition(Vector2(v.x * size.x, v.y * size.y));
  // Created at the first number, so the battle's seed is read then and not when the component is
  // made.
  if (!random_) random_ = std::make_unique<Random>(BattleRandom::CurrentSeed());
  // The sideways part is drawn between the two values of randomDirection, while the upward part
  // stays 1, so numbers spread out.
  StartDirections[slot] = Vector2(random_->Range(randomDirection.x, randomDirection.y), 1);
}

void UIDamageRender::Update() {
  for (size_t i = 0; i < DamageRenderers.size() && i < CurrentRendererColors.size(); ++i) {
    const Ref<Text>& text = DamageRenderers[i];
    if (!text || CurrentRendererColors[i].a <= 0) continue;
    // The alpha doubles as the clock: from 1, with a fadeSpeed of 2, a number lasts half a second.
    // It may end slightly below 0, which the test above also treats as idle.
    CurrentRendererColors[i].a -= Time::DeltaTime() * fadeSpeed;
    text->color = CurrentRendererColors[i];
    if (RectTransform* rt = RectTransform::Of(text->GetTransform().Get()))
      rt->SetAnchoredPosition(rt->AnchoredPosition() +
                              StartDirections[i] * velocityOverLifetime.Evaluate(1 - CurrentRendererColors[i].a));
  }
}
