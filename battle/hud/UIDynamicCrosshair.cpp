/*
 * Keeps one crosshair on screen that matches the weapon in hand. Weapon changes arrive through the
 * component's own sockets and lead to `InitWeaponCrosshair`, which replaces the crosshair object
 * and loads that weapon's spread numbers; `Update` then turns those numbers, input and counted
 * shots into a size every frame. Two links feed the sockets and live differently: the screen link
 * follows enable and disable, while the rig link is made at a spawn and lasts until another spawn
 * or destruction. `spreading` is the state that shots and frames share.
 */
#include "battle/hud/UIDynamicCrosshair.h"

#include <algorithm>

#include "battle/flow/PlayerManager.h"
#include "battle/hud/UIControl.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/PlayerShooter.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Input.h"
#include "services/download/AssetsManager.h"

using VelmorFW::EventDriven::Bind;

// ---- the template's scale holder -----------------------------------------------------------------

UICrosshairItem::UICrosshairItem(const UICrosshairItem& other)
    : Component(other),
      TopRectTransform(other.TopRectTransform),
      BottomRectTransform(other.BottomRectTransform),
      RightRectTransform(other.RightRectTransform),
      LeftRectTransform(other.LeftRectTransform),
      OriginalRectTransform(other.OriginalRectTransform),
      TopScale(other.TopScale),
      BottomScale(other.BottomScale),
      RightScale(other.RightScale),
      LeftScale(other.LeftScale),
      OriginalScale(other.OriginalScale) {}

namespace {
// A template may leave out arms or the centre; a missing part is skipped.
void ScalePart(const Ref<RectTransform>& part, Vector3 scale) {
  if (part) part->SetLocalScale(scale);
}
}  // namespace

void UICrosshairItem::AimScale() {
  ScalePart(TopRectTransform, TopScale);
  ScalePart(BottomRectTransform, BottomScale);
  ScalePart(RightRectTransform, RightScale);
  ScalePart(LeftRectTransform, LeftScale);
  ScalePart(OriginalRectTransform, OriginalScale);
}

// The scale returns to one whatever the template was built with, so a part given another resting
// scale loses it after the first aim.
void UICrosshairItem::NornalScale() {
  for (const Ref<RectTransform>* part :
       {&TopRectTransform, &BottomRectTransform, &RightRectTransform, &LeftRectTransform, &OriginalRectTransform})
    ScalePart(*part, Vector3::One());
}

// ---- the crosshair ------------------------------------------------------------------------------

UIDynamicCrosshair::UIDynamicCrosshair(const UIDynamicCrosshair& other)
    : Component(other),
      staticCrosshair(other.staticCrosshair),
      minSpread(other.minSpread),
      maxSpread(other.maxSpread),
      maxSpreadTemp(other.maxSpreadTemp),
      spreadPerSecond(other.spreadPerSecond),
      decreaseSpeed(other.decreaseSpeed),
      shootScale(other.shootScale),
      runScale(other.runScale),
      walkScale(other.walkScale) {}

// The handlers are registered before any link is made, because `OnLocalSpawn` may run at once
// below and start forwarding the rig's events to these sockets.
void UIDynamicCrosshair::OnEnable() {
  SocketO_Fire.Register(Bind<&UIDynamicCrosshair::OnFire>(this));
  SocketO_WeaponChanged.Register(Bind<&UIDynamicCrosshair::OnWeaponChanged>(this));
  SocketO_ChangeWeaponClicked.Register(Bind<&UIDynamicCrosshair::ChangeWeaponClicked>(this));
  SocketO_Aim.Register(Bind<&UIDynamicCrosshair::HandleAimClicked>(this));
  SocketO_ChangeWeapon.Register(Bind<&UIDynamicCrosshair::HandleChangeWeapon>(this));
  LinkScreen(true);
  // A player who spawned while this component was off was never announced to it, so the spawn is
  // replayed here. A rig linked earlier stays linked through a disable and is not linked twice.
  if (!rigLinked_ && PlayerManager::GetLocalPlayer()) OnLocalSpawn(PlayerManager::myPlayer);
}

void UIDynamicCrosshair::OnDisable() {
  SocketO_Fire.UnRegister();
  SocketO_WeaponChanged.UnRegister();
  SocketO_ChangeWeaponClicked.UnRegister();
  SocketO_Aim.UnRegister();
  SocketO_ChangeWeapon.UnRegister();
  LinkScreen(false);
}

// `OnDisable` leaves the rig link standing, so it has to come down here; otherwise the rig would
// keep listeners bound to sockets that are gone.
void UIDynamicCrosshair::OnDestroy() { LinkRig(false); }

void UIDynamicCrosshair::LinkScreen(bool on) {
  if (on == screenLinked_) return;
  Ref<PlayerManager> players = FindObjectOfType<PlayerManager>();
  if (on) {
    if (players) players->SocketO_LocalSpawn.AddListener(Bind<&UIDynamicCrosshair::OnLocalSpawn>(this));
  } else {
    if (players) players->SocketO_LocalSpawn.RemoveListener(Bind<&UIDynamicCrosshair::OnLocalSpawn>(this));
  }
  screenLinked_ = on;
}

// The old rig is unlinked before `rig_` is overwritten. Without that its listeners could no longer
// be removed, and `LinkRig(true)` would return early because `rigLinked_` was still set.
void UIDynamicCrosshair::OnLocalSpawn(Ref<Transform>) {
  LinkRig(false);
  rig_ = HudRig::Current();
  if (!rig_) return;
  LinkRig(true);
  // The weapon the player stands with may have been equipped before the links were made.
  if (Ref<ExtendedPlayerData> player = Config::PlayerData)
    if (Ref<WeaponData> inHand = player->GetWeaponData()) OnWeaponChanged(inHand);
}

// The rig calls this component's sockets, not its handlers, so unregistering the handlers in
// `OnDisable` is enough to stop reactions while the link stays.
void UIDynamicCrosshair::LinkRig(bool on) {
  if (on == rigLinked_ || !rig_) return;
  if (on) {
    rig_.shooter->SocketO_Fire.AddListener(Bind<&Call<>::Call>(&SocketO_Fire));
    rig_.inventory->SocketO_WeaponChanged.AddListener(Bind<&Call<Ref<WeaponData>>::Call>(&SocketO_WeaponChanged));
  } else {
    rig_.shooter->SocketO_Fire.RemoveListener(Bind<&Call<>::Call>(&SocketO_Fire));
    rig_.inventory->SocketO_WeaponChanged.RemoveListener(Bind<&Call<Ref<WeaponData>>::Call>(&SocketO_WeaponChanged));
    // Cleared last, since both removals above need the same shooter and inventory that were
    // linked.
    rig_ = {};
  }
  rigLinked_ = on;
}

// The cached rectangle belongs to one crosshair object, so whoever replaces `CurrentCrosshair`
// must clear the cache too, as `InitWeaponCrosshair` does.
Ref<RectTransform> UIDynamicCrosshair::CrosshairRectTransform() {
  if (!m_CrosshairRectTransform && CurrentCrosshair)
    m_CrosshairRectTransform = CurrentCrosshair->GetTransform().As<RectTransform>();
  return m_CrosshairRectTransform;
}

void UIDynamicCrosshair::SetSize(float size) {
  if (Ref<RectTransform> rect = CrosshairRectTransform()) rect->SetSizeDelta({size, size});
}

// The old crosshair and the references into it go first, so every early return below leaves none
// behind. Without a record, or when the named prefab is not found, the method stops before the
// spread numbers and the previous weapon's values stay in force.
void UIDynamicCrosshair::InitWeaponCrosshair(const Ref<Weapon>& weaponDetail) {
  if (CurrentCrosshair) Destroy(CurrentCrosshair);
  CurrentCrosshair = nullptr;
  crosshairItem = nullptr;
  m_CrosshairRectTransform = nullptr;
  const Ref<Korvane::ConfigData::Models::DynamicCrosshair> record =
      weaponDetail ? weaponDetail->DynamicCrosshair : nullptr;
  const std::string name = record ? std::string(record->Crosshair.ValueOr("")) : std::string();
  // The static crosshair stands in when there is no record or the name is empty. The name "None"
  // hides it and also creates no other, so nothing is shown.
  if (staticCrosshair) staticCrosshair->SetActive(!record || name.empty());
  if (!record) return;
  if (!name.empty() && name != None) {
    Ref<GameObject> source = AssetsManager::GetPrefabCrosshairByName(name);
    if (!source) return;
    CurrentCrosshair = Instantiate(source, Vector3::Zero(), Quaternion::Identity());
    Ref<Transform> t = CurrentCrosshair->GetTransform();
    t->SetParent(GetTransform(), false);
    t->SetAsFirstSibling();
    if (Ref<RectTransform> rect = t.As<RectTransform>()) rect->SetAnchoredPosition({0, 0});
    t->SetLocalPosition(Vector3::Zero());
    t->SetLocalScale(Vector3::One());
    crosshairItem = CurrentCrosshair->GetComponent<UICrosshairItem>();
  }
  // Runs after the new object exists, because the size goes to its rectangle; with no crosshair
  // object it does nothing.
  SetSize(record->MinSpread);
  minSpread = record->MinSpread;
  maxSpread = record->MaxSpread;
  spreadPerSecond = record->SpreadPerSecond;
  decreaseSpeed = record->DecreaseSpeed;
  shootScale = record->ShootScale;
  runScale = record->RunScale;
  walkScale = record->WalkScale;
  FiringRate = record->TimeRecoil;
  // Shots fired with the previous weapon must not widen the new one.
  spreading = 0;
  crosshairType = record->CrosshairType;
}

void UIDynamicCrosshair::Update() {
  if (crosshairType == CrosshairType::Rocket || crosshairType == CrosshairType::Machine)
    MovementAndRotation();
  else
    Movement();
}

// A rocket launcher's or machine gun's crosshair widens while the view turns or the body moves.
void UIDynamicCrosshair::MovementAndRotation() {
  touchX = Input::GetAxis("Touch X");
  touchY = Input::GetAxis("Touch Y");
  hor = Input::GetAxis("Horizontal");
  ver = Input::GetAxis("Vertical");
  const float dt = Time::DeltaTime();
  if (touchX != 0 || touchY != 0 || hor != 0 || ver != 0)
    spreading += spreadPerSecond * dt;
  else
    spreading -= decreaseSpeed * dt;
  // Here `spreading` is the whole size, not an addition, so after the reset to 0 the first frame
  // lifts it to `minSpread`. With the default numbers a 0.02 s frame of turning adds 150 * 0.02 =
  // 3, and going from 45 to 250 takes about 1.4 s.
  spreading = std::clamp(spreading, minSpread, maxSpread);
  if (!CrosshairRectTransform()) return;
  spread = spreading;
  SetSize(spread);
}

// Any other crosshair shows its shots' spread on top of the smallest size, plus a share for walking.
void UIDynamicCrosshair::Movement() {
  hor = Input::GetAxis("Horizontal");
  ver = Input::GetAxis("Vertical");
  // The target share for walking: with the defaults 45 * 0.5 = 22.5, so a walking crosshair
  // settles near 67.5.
  move = hor != 0 || ver != 0 ? minSpread * walkScale : 0;
  if (!CrosshairRectTransform()) return;
  const float dt = Time::DeltaTime();
  // Uses the values left by the previous frame plus any shots since; the clamp, the decay and the
  // walking share worked out below show in the next frame.
  spread = minSpread + spreading + moveMod;
  spreading = std::clamp(spreading, 0.0f, maxSpreadTemp);
  if (spreading > 0) spreading -= decreaseSpeed * dt;
  // Closes part of the gap each frame instead of jumping. At 0.02 s that is 16 %, so a target of
  // 22.5 gives 3.6, then about 6.6.
  moveMod = Mathf::Lerp(moveMod, move, dt * 8);
  SetSize(spread);
}

// Shots closer together than `FiringRate` count once. `m_NextShoot` holds the time of the last
// counted shot: with a rate of 0.1, shots at 1.00, 1.05 and 1.12 count the first and third. A
// counted shot adds all of `spreadPerSecond` at once, without frame time.
void UIDynamicCrosshair::OnFire() {
  const float now = Time::TimeSinceStart();
  if (now - m_NextShoot < FiringRate) return;
  m_NextShoot = now;
  spreading += spreadPerSecond;
}

// While aiming, the crosshair stays visible only if the weapon in hand has `AimCrosshair`; a
// missing player, weapon or record hides it. Releasing aim shows it again without asking the
// weapon. Only the weapon's own crosshair is touched, not the static one.
void UIDynamicCrosshair::HandleAimClicked(bool obj) {
  if (!CurrentCrosshair) return;
  if (obj) {
    bool shown = false;
    if (Ref<ExtendedPlayerData> player = Config::PlayerData)
      if (Ref<WeaponData> inHand = player->GetWeaponData())
        if (Ref<Weapon> weapon = ConfigDataHelper::GetWeaponById(inHand->WeaponId)) shown = weapon->AimCrosshair;
    CurrentCrosshair->SetActive(shown);
    if (crosshairItem) crosshairItem->AimScale();
    return;
  }
  CurrentCrosshair->SetActive(true);
  if (crosshairItem) crosshairItem->NornalScale();
}

// A further click cancels the pending change and restarts the wait, so quick switching rebuilds
// the crosshair once.
void UIDynamicCrosshair::ChangeWeaponClicked() {
  StopAllCoroutines();
  if (IsActiveAndEnabled()) StartCoroutine(DelayChangeCrosshair());
}

// The weapon is read after the wait, not at the click, so the crosshair follows what is in hand by
// then. With nothing in hand the present one stays.
Routine UIDynamicCrosshair::DelayChangeCrosshair() {
  co_await WaitForSeconds(0.1f);
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  Ref<WeaponData> inHand = player ? player->GetWeaponData() : nullptr;
  if (!inHand) co_return;
  InitWeaponCrosshair(ConfigDataHelper::GetWeaponById(inHand->WeaponId));
}

// Empty weapon data passes a null weapon on, which falls back to the static crosshair.
void UIDynamicCrosshair::OnWeaponChanged(Ref<WeaponData> weaponData) {
  InitWeaponCrosshair(weaponData ? ConfigDataHelper::GetWeaponById(weaponData->WeaponId) : nullptr);
}

void UIDynamicCrosshair::HandleChangeWeapon(int32_t obj) { InitWeaponCrosshair(ConfigDataHelper::GetWeaponById(obj)); }
