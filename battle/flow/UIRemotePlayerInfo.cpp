/*
 * Runs the panel that shows a remote player's name, stars, health bar and attack warning. Awake
 * binds the handlers to the panel's messages; the aim, warning and death handlers change flags and
 * call Init, which derives visibility from aimClick and isWarning. Update serves friends only,
 * keeping their panel at a steady size on screen and checking the rescue distance. RendererEvent
 * finds the panel from a renderer and enables it when that renderer becomes visible.
 */
#include "battle/flow/UIRemotePlayerInfo.h"

#include <cmath>

#include "battle/flow/BulletCamera.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

using VelmorFW::EventDriven::Bind;

Ref<Camera> UIRemotePlayerInfo::CurrentCamera() {
  if (!camera_) camera_ = Camera::Main();
  return camera_;
}

Ref<CanvasGroup> UIRemotePlayerInfo::CanvasGroup() {
  if (!canvasGroup_ && infoGroup) canvasGroup_ = infoGroup->GetComponent<::CanvasGroup>();
  return canvasGroup_;
}

Ref<Canvas> UIRemotePlayerInfo::Canvas() {
  if (!canvas_) canvas_ = GetComponent<::Canvas>();
  return canvas_;
}

void UIRemotePlayerInfo::Awake() {
  if (!isFriend) GetGameObject()->SetActive(false);
  SocketO_Aim.Register(Bind<&UIRemotePlayerInfo::Aim>(this));
  SocketO_Warning.Register(Bind<&UIRemotePlayerInfo::Warning>(this));
  SocketO_LocalPlayerDead.Register(Bind<&UIRemotePlayerInfo::LocalPLayerDead>(this));
  SocketO_RemotePlayerDead.Register(Bind<&UIRemotePlayerInfo::RemotePLayerDead>(this));
  SocketO_RemotePlayerDBNO.Register(Bind<&UIRemotePlayerInfo::RemotePlayerDBNO>(this));
  using Health = void (UIRemotePlayerInfo::*)(int);
  SocketO_DefaultHealth.Register(Bind<&UIRemotePlayerInfo::DefaultHealth>(this));
  // UpdateHealth has an int and a float overload, so the cast names the one that takes raw health.
  SocketO_HealthChange.Register(Bind<static_cast<Health>(&UIRemotePlayerInfo::UpdateHealth)>(this));
}

void UIRemotePlayerInfo::OnDestroy() {
  // The handlers are bound to this object and must be removed before it goes. The two health
  // messages carry an int, so they have another type and cannot join this list.
  for (auto* m :
       {&SocketO_Aim, &SocketO_Warning, &SocketO_LocalPlayerDead, &SocketO_RemotePlayerDead, &SocketO_RemotePlayerDBNO})
    m->UnRegister();
  SocketO_DefaultHealth.UnRegister();
  SocketO_HealthChange.UnRegister();
}

void UIRemotePlayerInfo::Init(bool) {
  height = static_cast<float>(Screen::Height());
  const bool visible = aimClick || isWarning;
  // Opacity is preferred because it hides the panel while its objects stay active; switching
  // infoGroup off is the fallback without a group.
  if (Ref<::CanvasGroup> group = CanvasGroup())
    group->SetAlpha(visible ? 1 : 0);
  else if (infoGroup)
    infoGroup->SetActive(visible);
  if (playerName) playerName->SetText(SocketI_PlayerName.Call());
  if (attackWarningImg) attackWarningImg->SetEnabled(isWarning);
  if (!starObjs.empty() && gridLayoutGroup && GetGameObject()->ActiveInHierarchy()) StartCoroutine(UpdateStarAsync());
}

Routine UIRemotePlayerInfo::UpdateStarAsync() {
  const float stars = SocketI_PlayerStar.Call();
  if (stars == 0) co_return;
  gridLayoutGroup->GetGameObject()->SetActive(true);
  gridLayoutGroup->SetEnabled(true);
  // A fraction lights one more star: 2.5 turns on indices 0, 1 and 2.
  for (size_t i = 0; i < starObjs.size(); ++i)
    if (starObjs[i]) starObjs[i]->SetActive(static_cast<float>(i) < stars);
  co_await WaitForNextFrame();
  // The stars stay where the layout put them.
  if (gridLayoutGroup) gridLayoutGroup->SetEnabled(false);
}

void UIRemotePlayerInfo::SetScale(float factor) {
  GetTransform()->SetLocalScale(Vector3::One() * std::clamp(factor, m_MinScaleFactor, m_MaxScaleFactor));
}

void UIRemotePlayerInfo::Update() {
  if (!isFriend) return;
  Ref<::Camera> camera = CurrentCamera();
  if (!camera) return;
  const float d = Vector3::Distance(camera->GetTransform()->Position(), GetTransform()->Position());
  distanceToMain = d;
  // The same size on screen at any distance.
  const float fov = camera->FieldOfView() * Mathf::Deg2Rad;
  // 2 * d * tan(fov / 2) is the height the camera sees at distance d, and dividing by the screen
  // height gives world units per pixel. At 60 degrees, 100 units and 1080 pixels that is about
  // 0.107, before m_ScaleFactor and the clamp in SetScale. Until Init has read the height, no
  // scaling happens.
  if (height > 0) SetScale(2 * d * std::tan(fov / 2) / height * m_ScaleFactor);
  isShowButtonRescue = isDBNO && d < ConfigDataHelper::GetDistanceRescue();
}

void UIRemotePlayerInfo::ScaleThis(bool on) {
  m_ScaleFactor = on ? m_ZoomScaleFactor : m_NormalScaleFactor;
  if (!isHideThis) SetScale(m_ScaleFactor);
}

void UIRemotePlayerInfo::SetEnable(bool enable) {
  SetEnabled(enable);
  if (Ref<::Canvas> c = Canvas()) c->SetEnabled(enable);
}

// Friends and players under a warning only change scale, since their visibility does not depend on
// aiming. For the others, isHideThis blocks enabling on aim and causes disabling when the aim
// ends.
void UIRemotePlayerInfo::Aim(bool on) {
  ScaleThis(on);
  if (isFriend || isWarning) return;
  aimClick = on;
  Init();
  if (on && !isHideThis) SetEnable(true);
  if (!on && isHideThis) SetEnable(false);
}

void UIRemotePlayerInfo::Warning(bool on) {
  ScaleThis(aimClick);
  isWarning = on;
  Init();
}

void UIRemotePlayerInfo::LocalPLayerDead(bool dead) {
  // Reuses the aim flag, so the panel shows while the local player is dead without being aimed at.
  aimClick = dead;
  Init();
}

void UIRemotePlayerInfo::RemotePLayerDead(bool) {
  Aim(false);
  if (!isFriend) return;
  GetGameObject()->SetActive(false);
  if (Ref<::CanvasGroup> group = CanvasGroup()) group->SetAlpha(0);
}

void UIRemotePlayerInfo::RemotePlayerDBNO(bool down) {
  if (!isFriend) return;
  isDBNO = down;
  if (playerAvatar) playerAvatar->GetGameObject()->SetActive(down);
  if (playerHeath) playerHeath->color = down ? Color::Red() : Color::Green();
}

void UIRemotePlayerInfo::DefaultHealth(int defaultHealth) {
  // maxHealth only grows: with it at 100, a default of 150 raises it and fills the bar, while a
  // default of 80 leaves it and shows 0.8.
  if (static_cast<float>(defaultHealth) > maxHealth) maxHealth = static_cast<float>(defaultHealth);
  UpdateHealth(static_cast<float>(defaultHealth) / maxHealth);
}

void UIRemotePlayerInfo::UpdateHealth(int currentHealth) {
  // Only a fatal update is delayed, and only on an active object, because the delay runs as a
  // coroutine; otherwise the bar changes at once.
  if (GetGameObject()->ActiveInHierarchy() && currentHealth <= 0 && isDelayUpdateHealth) {
    StartCoroutine(DelayUpdateHealth(currentHealth));
    return;
  }
  UpdateHealth(static_cast<float>(currentHealth) / maxHealth);
}

Routine UIRemotePlayerInfo::DelayUpdateHealth(int currentHealth) {
  // The kill shows once the bullet camera has followed the shot home.
  while (BulletCameraOn()) co_await WaitForNextFrame();
  UpdateHealth(static_cast<float>(currentHealth) / maxHealth);
}

void UIRemotePlayerInfo::UpdateHealth(float xValue) {
  // xMax is both the upper limit of the fill and the fixed scale of the other two axes.
  if (playerHeath) playerHeath->GetTransform()->SetLocalScale({std::clamp(xValue, xMin, xMax), xMax, xMax});
}

void UIRemotePlayerInfo::HandleBotFriend(bool friendly) {
  isFriend = friendly;
  // Keeps a friend's panel visible, because Init hides a panel with neither a warning nor an aim.
  isWarning = friendly;
  if (friendly && playerName) playerName->GetGameObject()->SetActive(false);
  if (Ref<::CanvasGroup> group = CanvasGroup()) group->SetAlpha(friendly ? 1 : 0);
  GetGameObject()->SetActive(friendly);
}

void RendererEvent::GetUIRemotePlayerInfo() {
  // Searches from the hierarchy's root, so the panel need not sit beneath this renderer.
  UIRemotePlayerInfo = GetTransform()->Root()->GetGameObject()->GetComponentInChildren<::UIRemotePlayerInfo>(true);
}

void RendererEvent::OnBecameVisible() {
  if (IsDebug) Debug::Log(GetGameObject()->Name() + " Renderer LODLevel: ");
  // Enables the component and its canvas only; the opacity set by Init still decides whether the
  // panel is seen.
  if (UIRemotePlayerInfo) UIRemotePlayerInfo->SetEnable(true);
}

bool RendererEvent::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<RendererEvent> table{{"OnBecameVisible", &RendererEvent::OnBecameVisible}};
  // Names outside this table fall through to the base class.
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
