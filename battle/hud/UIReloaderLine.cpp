/*
 * Drives three battle screen pieces from messages: the reload arc, the hit marker and the bullet
 * camera's panel. The arc and the marker follow the local player's spawns and move their links
 * from the old rig to the new one. The arc shows the rounds left until a reload starts; from then
 * on Refill moves it and ammo messages are ignored until it ends. The panel listens to the camera
 * manager instead and hides the other screen groups while the bullet camera is on.
 */
#include "battle/hud/UIReloaderLine.h"

#include "battle/flow/BattleRandom.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/UIDynamicCrosshair.h"
#include "battle/player/CameraManager.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/PlayerShooter.h"
#include "config/helper/Config.h"

using VelmorFW::EventDriven::Bind;

namespace {
const Color kLow{1, 0, 0, 1};
const Color kFull{0, 1, 0, 1};
}  // namespace

// ---- the reload arc -----------------------------------------------------------------------------

UIReloaderLine::UIReloaderLine(const UIReloaderLine& other)
    : Component(other),
      reloadLineImg(other.reloadLineImg),
      circalfillcolor(other.circalfillcolor),
      circleContainer(other.circleContainer) {}

// The receivers are registered only while the arc is enabled, but the spawn and rig links outlive
// a disable and go in OnDestroy. The two flags keep a second enable from linking again.
void UIReloaderLine::OnEnable() {
  SocketO_UpdateAmmo.Register(Bind<&UIReloaderLine::HandleUpdateAmmo>(this));
  SocketO_MachineGunReload.Register(Bind<&UIReloaderLine::HandleMachineGunReload>(this));
  if (!spawnLinked_) {
    HudRig::FollowSpawns(Bind<&UIReloaderLine::OnLocalSpawn>(this), true);
    spawnLinked_ = true;
  }
  if (!rigLinked_ && PlayerManager::GetLocalPlayer()) OnLocalSpawn(PlayerManager::myPlayer);
}

void UIReloaderLine::OnDisable() {
  SocketO_UpdateAmmo.UnRegister();
  SocketO_MachineGunReload.UnRegister();
}

void UIReloaderLine::OnDestroy() {
  LinkRig(false);
  if (spawnLinked_) HudRig::FollowSpawns(Bind<&UIReloaderLine::OnLocalSpawn>(this), false);
  spawnLinked_ = false;
}

void UIReloaderLine::OnLocalSpawn(Ref<Transform>) {
  // Must come before rig_ is replaced: the listeners have to be removed from the rig they were
  // added to, and LinkRig(true) does nothing while rigLinked_ is set.
  LinkRig(false);
  rig_ = HudRig::Current();
  LinkRig(true);
}

void UIReloaderLine::LinkRig(bool on) {
  if (on == rigLinked_ || !rig_) return;
  using Ammo = Call<int32_t, int32_t, int32_t, bool>;
  PlayerInventory& inventory = *rig_.inventory;
  if (on) {
    inventory.SocketO_UpdateAmmo.AddListener(Bind<&Ammo::Call>(&SocketO_UpdateAmmo));
    inventory.SocketO_MachineGunReload.AddListener(Bind<&Call<float>::Call>(&SocketO_MachineGunReload));
  } else {
    inventory.SocketO_UpdateAmmo.RemoveListener(Bind<&Ammo::Call>(&SocketO_UpdateAmmo));
    inventory.SocketO_MachineGunReload.RemoveListener(Bind<&Call<float>::Call>(&SocketO_MachineGunReload));
    rig_ = {};
  }
  rigLinked_ = on;
}

float UIReloaderLine::Fill() const { return reloadLineImg ? reloadLineImg->FillAmount() : 0.0f; }

void UIReloaderLine::Draw(float fill) {
  if (reloadLineImg) reloadLineImg->SetFillAmount(fill);
  // Reads the fill back from the image, so colour and angle match what is shown; without an image
  // the arc counts as empty.
  const float shown = Fill();
  const Color colour = shown <= 0.45f ? kLow : kFull;
  if (reloadLineImg) reloadLineImg->color = colour;
  if (circalfillcolor) circalfillcolor->color = colour;
  // Turns the holder from -58 degrees when empty to 0 when full. A fill of 0.5 gives 29 - 58 = -29
  // degrees, in green since it is above 0.45.
  circleContainerEulerAngles = {0, 0, shown * 58 - 58};
  if (circleContainer) circleContainer->SetLocalEulerAngles(circleContainerEulerAngles);
}

void UIReloaderLine::HandleUpdateAmmo(int32_t weaponId, int32_t currentAmmo, int32_t, bool) {
  // During a reload the arc belongs to Refill; a rounds message would make it jump.
  if (realoading) return;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player || weaponId != player->GetCurrentWeaponId()) return;
  // The first magazine seen is the full one.
  if (maxAmmo < 0) maxAmmo = static_cast<float>(currentAmmo);
  // With 200 rounds seen first, 50 left give 0.25: a red arc at -43.5 degrees. A maximum of 0
  // draws an empty arc instead of dividing by zero.
  Draw(maxAmmo > 0 ? static_cast<float>(currentAmmo) / maxAmmo : 0.0f);
}

void UIReloaderLine::ShowCrosshair(bool show) {
  // The crosshair sits beside the arc's holder; a weapon change makes a new one.
  if (!uICrosshairItem) {
    Ref<Transform> holder = GetTransform()->Parent();
    Ref<Transform> around = holder ? holder->Parent() : nullptr;
    for (int i = 0; around && !uICrosshairItem && i < around->ChildCount(); ++i)
      uICrosshairItem = around->GetChild(i)->GetGameObject()->GetComponent<UICrosshairItem>();
  }
  if (uICrosshairItem) uICrosshairItem->GetGameObject()->SetActive(show);
}

void UIReloaderLine::HandleMachineGunReload(float seconds) {
  // Leaves before the crosshair is hidden, because an inactive component would run no Refill to
  // show it again.
  if (!IsActiveAndEnabled()) return;
  // Hidden first: a refill of a full arc ends at once and shows it again.
  ShowCrosshair(false);
  StartCoroutine(Refill(seconds));
}

Routine UIReloaderLine::Refill(float seconds) {
  // Measured once, so the arc fills at a steady speed: from 0.25 with a reload of 3 seconds it
  // gains 0.75 / 3 = 0.25 a second.
  const float needFill = 1 - Fill();
  if (reloadLineImg) reloadLineImg->color = kFull;
  if (circalfillcolor) circalfillcolor->color = kFull;
  // Set before the first wait, so no rounds message can redraw the arc between the start of the
  // reload and its first frame.
  realoading = true;
  if (needFill != 0) {
    while (reloadLineImg) {
      co_await endOfFrame_;
      // The image can go away during the wait, so it is checked again. The loop ends on a fill of
      // exactly 1, which depends on the image holding an overshoot at 1.
      if (!reloadLineImg || Fill() == 1) break;
      Draw(Fill() + needFill / seconds * Time::DeltaTime());
    }
  }
  ShowCrosshair(true);
  realoading = false;
}

// ---- the hit marker -----------------------------------------------------------------------------

UIBulletDropHit::UIBulletDropHit(const UIBulletDropHit& other)
    : Component(other),
      bulletDropHitAnimator(other.bulletDropHitAnimator),
      myAudio(other.myAudio),
      myClips(other.myClips) {}

// Unlike the arc, the marker registers once and stays registered until it is destroyed, whether
// enabled or not.
void UIBulletDropHit::Start() {
  SocketO_BulletDropHit.Register(Bind<&UIBulletDropHit::OnBulletDropHit>(this));
  HudRig::FollowSpawns(Bind<&UIBulletDropHit::OnLocalSpawn>(this), true);
  spawnLinked_ = true;
  if (PlayerManager::GetLocalPlayer()) OnLocalSpawn(PlayerManager::myPlayer);
}

void UIBulletDropHit::OnDestroy() {
  SocketO_BulletDropHit.UnRegister();
  LinkRig(false);
  if (spawnLinked_) HudRig::FollowSpawns(Bind<&UIBulletDropHit::OnLocalSpawn>(this), false);
  spawnLinked_ = false;
}

void UIBulletDropHit::OnLocalSpawn(Ref<Transform>) {
  // Same order as for the arc: the listener leaves the old shooter before rig_ changes.
  LinkRig(false);
  rig_ = HudRig::Current();
  LinkRig(true);
}

void UIBulletDropHit::LinkRig(bool on) {
  if (on == rigLinked_ || !rig_) return;
  if (on) {
    rig_.shooter->SocketO_BulletDropHit.AddListener(Bind<&Call<Vector3>::Call>(&SocketO_BulletDropHit));
  } else {
    rig_.shooter->SocketO_BulletDropHit.RemoveListener(Bind<&Call<Vector3>::Call>(&SocketO_BulletDropHit));
    rig_ = {};
  }
  rigLinked_ = on;
}

void UIBulletDropHit::OnBulletDropHit(Vector3 bulletEnd) {
  // The camera is kept between hits and looked up again only when none is held.
  if (!mainCamera) mainCamera = Camera::Main();
  if (!mainCamera) return;
  viewportPoint = mainCamera->WorldToViewportPoint(bulletEnd);
  // The view spans 0 to 1 on both axes and z is the depth in front of the camera. A point at (0.5,
  // 0.5, -3) lies behind it and is rejected, though x and y fit.
  const bool inView = viewportPoint.x >= 0 && viewportPoint.x <= 1 && viewportPoint.y >= 0 && viewportPoint.y <= 1 &&
                      viewportPoint.z >= 0;
  if (inView && bulletDropHitAnimator) bulletDropHitAnimator->SetTrigger(hit);
}

void UIBulletDropHit::PlaySoundHit() {
  if (!myAudio || myClips.empty()) return;
  // Made at the first sound from the battle's current seed. The marker has its own generator, so
  // its picks take no numbers from another one.
  if (!soundPick_) soundPick_ = std::make_unique<Random>(BattleRandom::CurrentSeed());
  // The upper end is exclusive: three clips give 0, 1 or 2, which are valid indexes.
  const int pick = soundPick_->Range(0, static_cast<int>(myClips.size()));
  myAudio->PlayOneShot(myClips[static_cast<size_t>(pick)]);
}

// Lets PlaySoundHit be called by its name; a name not in the table goes on to the base component.
bool UIBulletDropHit::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<UIBulletDropHit> table{{"PlaySoundHit", &UIBulletDropHit::PlaySoundHit}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- the bullet camera's panel ------------------------------------------------------------------

UIBulletTrail::UIBulletTrail(const UIBulletTrail& other)
    : Component(other),
      skipButton(other.skipButton),
      uiLeaderBoard(other.uiLeaderBoard),
      uiControl(other.uiControl),
      uiShoreHold(other.uiShoreHold) {}

void UIBulletTrail::Start() {
  if (skipButton)
    skipButton->onClick.AddListener(UiCall<>::Bind<&UIBulletTrail::SkipClicked>(GetComponent<UIBulletTrail>()));
  // Without a camera manager at this point linked_ stays false, and the panel hears no camera
  // messages.
  if (Ref<CameraManager> cameras = CameraManager::Instance()) {
    cameras->SocketO_EnableBothCam.AddListener(Bind<&UIBulletTrail::OnEnableBothCam>(this));
    cameras->SocketO_HideUI.AddListener(Bind<&UIBulletTrail::OnHideUI>(this));
    linked_ = true;
  }
}

void UIBulletTrail::OnDestroy() {
  if (skipButton)
    skipButton->onClick.RemoveListener(UiCall<>::Bind<&UIBulletTrail::SkipClicked>(GetComponent<UIBulletTrail>()));
  if (!linked_) return;
  // The manager is asked for again instead of being kept, as it may be gone before the panel is.
  if (Ref<CameraManager> cameras = CameraManager::Instance()) {
    cameras->SocketO_EnableBothCam.RemoveListener(Bind<&UIBulletTrail::OnEnableBothCam>(this));
    cameras->SocketO_HideUI.RemoveListener(Bind<&UIBulletTrail::OnHideUI>(this));
  }
  linked_ = false;
}

// One flag does both: the skip button appears as the leaderboard, shore hold and control groups
// disappear, and the reverse.
void UIBulletTrail::OnEnableBothCam(bool on) {
  if (skipButton) skipButton->GetGameObject()->SetActive(on);
  OnHideUI(on);
}

// Alpha alone would leave invisible controls that still catch touches, so blocking is switched
// with it. Missing groups are skipped.
void UIBulletTrail::OnHideUI(bool hide) {
  for (const Ref<CanvasGroup>* group : {&uiLeaderBoard, &uiShoreHold, &uiControl}) {
    if (!*group) continue;
    (*group)->SetAlpha(hide ? 0.0f : 1.0f);
    (*group)->blocksRaycasts = !hide;
  }
}

// Only asks the manager to end the bullet camera; the button and the groups change when its
// messages arrive.
void UIBulletTrail::SkipClicked() {
  if (Ref<CameraManager> cameras = CameraManager::Instance()) cameras->Enable(false);
}
