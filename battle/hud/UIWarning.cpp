/*
 * Shows a timed text banner, and arrows with icons that point at whoever shoots the player. On the
 * banner side, messages start the effect coroutine, and an explicit hide stops it and opens a
 * short quiet period. On the arrow side, Start builds a pool from the scene's slots, ShowZDWarning
 * hands the slots out in turn, and Update moves the lit ones each frame. Arrows updated in one
 * frame share a single camera reading, whose number tells them whether earlier results still hold.
 */
#include "battle/hud/UIWarning.h"

#include "battle/flow/BotManager.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/S_MathHelper.h"
#include "engine/core/Debug.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"

using VelmorFW::EventDriven::Bind;

// ---- the banner ---------------------------------------------------------------------------------

void UIWarning::OnEnable() {
  SocketO_ShowBossWarning.Register(Bind<&UIWarning::ShowBossWarning>(this));
  SocketO_BossWarning.Register(Bind<&UIWarning::BossWarning>(this));
  SocketO_Warning.Register(Bind<&UIWarning::Warning>(this));
  SocketO_HideWarning.Register(Bind<&UIWarning::OnHideWarning>(this));
  SocketO_MissionResult.Register(Bind<&UIWarning::MissionResult>(this));
  SocketO_LocalSpawn.Register(Bind<&UIWarning::LocalSpawn>(this));
  if (Ref<BotManager> bots = BotManager::Instance()) {
    bots->SocketO_BossDie.AddListener(Bind<&UIWarning::BossDie>(this));
    // Remembers that a manager was there to link to, so OnDisable removes only a listener that was
    // added.
    bossLinked_ = true;
  }
  if (ToggleBossWarningBtn)
    ToggleBossWarningBtn->onClick.AddListener(
        UiCall<>::Bind<&UIWarning::ToggleBossWarningClicked>(GetComponent<UIWarning>()));
}

void UIWarning::OnDisable() {
  SocketO_ShowBossWarning.UnRegister();
  SocketO_BossWarning.UnRegister();
  SocketO_Warning.UnRegister();
  SocketO_HideWarning.UnRegister();
  SocketO_MissionResult.UnRegister();
  SocketO_LocalSpawn.UnRegister();
  if (bossLinked_) {
    // The manager may be gone by now; the flag is cleared either way, so the next enable starts
    // afresh.
    if (Ref<BotManager> bots = BotManager::Instance())
      bots->SocketO_BossDie.RemoveListener(Bind<&UIWarning::BossDie>(this));
    bossLinked_ = false;
  }
  if (ToggleBossWarningBtn)
    ToggleBossWarningBtn->onClick.RemoveListener(
        UiCall<>::Bind<&UIWarning::ToggleBossWarningClicked>(GetComponent<UIWarning>()));
}

void UIWarning::ShowBossWarning(bool show) {
  if (ToggleBossWarningObj) ToggleBossWarningObj->SetActive(show);
}

// Only stores the text. It reaches the banner when the player presses the toggle button.
void UIWarning::BossWarning(std::string text) { bossWarningCache = std::move(text); }

void UIWarning::Warning(std::string text) {
  if (IsActiveAndEnabled()) StartCoroutine(effect(std::move(text), false));
}

// Other results leave the button as it is.
void UIWarning::MissionResult(int result) {
  if (result == 1 && ToggleBossWarningObj) ToggleBossWarningObj->SetActive(false);
}

void UIWarning::LocalSpawn(Ref<Transform>) {
  if (IsActiveAndEnabled()) StartCoroutine(ShowTipLater());
}

// The tip goes through effect unforced, so a recent hide can drop it. A hide during the first wait
// cancels it entirely, because OnHideWarning stops all coroutines.
Routine UIWarning::ShowTipLater() {
  co_await wait5s;
  co_await effect(PopupContent::trevasko_bossprogress_tip().ValueOr(""), false);
}

void UIWarning::BossDie(Ref<Korvane::ConfigData::Models::EnemyStats>) { OnHideWarning(); }

// Coroutines stop first, so no waiting text or tip can bring the banner back. The time stored last
// starts the quiet period that effect checks.
void UIWarning::OnHideWarning() {
  StopAllCoroutines();
  if (uiWarningObj) uiWarningObj->SetActive(false);
  timeHideWarning = Time::TimeSinceStart();
}

// The limit itself still counts as quiet: after a hide at 20 s, an unforced text at 25 s is
// dropped and one at 25.1 s is shown. The toggle button passes forceShow, since the player asked
// for the text.
Routine UIWarning::effect(std::string text, bool forceShow) {
  // A text that comes less than five seconds after an explicit hide is dropped unless forced.
  if (!forceShow && Time::TimeSinceStart() <= timeHideWarning + 5) co_return;
  if (warningText) warningText->SetText(text);
  if (uiWarningObj) uiWarningObj->SetActive(true);
  co_await wait5s;
  if (uiWarningObj) uiWarningObj->SetActive(false);
}

void UIWarning::ToggleBossWarningClicked() {
  // Relies on Shown() being true only while uiWarningObj exists, as the object is used unchecked.
  // Closing here leaves timeHideWarning alone, so later messages are not held back.
  if (Shown()) {
    uiWarningObj->SetActive(false);
    return;
  }
  // The default text is kept in the cache and serves until a BossWarning message replaces it.
  if (bossWarningCache.empty()) bossWarningCache = InGameContent::BossSpawn().ValueOr("");
  if (IsActiveAndEnabled()) StartCoroutine(effect(bossWarningCache, true));
}

// ---- the arrows ---------------------------------------------------------------------------------

Ref<UIWarningManager> UIWarningManager::Instance() {
  // Serves callers that come before Awake, and searches again as long as nothing is found.
  if (!_instance) _instance = FindObjectOfType<UIWarningManager>();
  return _instance;
}

void UIWarningManager::Awake() {
  _instance = GetComponent<UIWarningManager>();
  // One group above all icons lets Show fade them together without touching each icon's own state.
  if (IconOnscreenGroup) canvasGroup = IconOnscreenGroup->GetGameObject()->AddComponent<CanvasGroup>();
}

void UIWarningManager::OnEnable() { Link(true); }

void UIWarningManager::OnDisable() { Link(false); }

// linked_ turns true only once the listener is added, so an enable that found no PlayerManager
// makes the matching disable a no-op.
void UIWarningManager::Link(bool on) {
  if (on == linked_) return;
  Ref<PlayerManager> players = FindObjectOfType<PlayerManager>();
  if (!players) return;
  if (on)
    players->SocketO_PlayerBeShot.AddListener(Bind<&UIWarningManager::OnPlayerBeShot>(this));
  else
    players->SocketO_PlayerBeShot.RemoveListener(Bind<&UIWarningManager::OnPlayerBeShot>(this));
  linked_ = on;
}

void UIWarningManager::OnPlayerBeShot(Ref<Transform>, Ref<Transform> shooter) {
  // A time of 0 makes Begin use the default colour and MainTargetShowTime.
  if (shooter) ShowZDWarning(shooter, 0, WarningType::Shoot);
}

void UIWarningManager::OnDestroy() {
  // Another instance may have registered since; only the own entry is cleared.
  if (_instance.Get() == this) _instance = nullptr;
}

void UIWarningManager::Start() {
  MainCamera = Camera::Main();
  if (DisplayRect && IconOnscreenGroup) {
    // The assigned rect serves only as a check. The icons are children of IconOnscreenGroup, so
    // its size is the one that turns viewport shares into positions.
    DisplayRect = IconOnscreenGroup.As<RectTransform>();
    if (DisplayRect) {
      ScreenWidth = DisplayRect->Width();
      ScreenHeight = DisplayRect->Height();
    }
  } else {
    Debug::LogError("Please assign display rect");
  }
  ArrowPool.clear();
  if (!IconPoolGroup) return;
  for (int i = 0; i < IconPoolGroup->ChildCount(); ++i) {
    Ref<Transform> slot = IconPoolGroup->GetChild(i);
    Ref<CanvasGroup> fade = slot ? slot->GetGameObject()->GetComponentInChildren<CanvasGroup>(true) : nullptr;
    if (!fade) {
      // A slot without a CanvasGroup still takes a pool entry, left null; a warning whose turn
      // falls on it lights no arrow.
      ArrowPool.emplace_back();
      continue;
    }
    auto arrow = std::make_unique<Arrow>();
    arrow->_Img = fade;
    arrow->_ArrowRect = slot.As<RectTransform>();
    // Must follow the assignment of _Img, because this also sets the slot's alpha to 0.
    arrow->SetIsOn(false);
    if (IconPrefab && IconOnscreenGroup) {
      arrow->objIcon = Instantiate(IconPrefab, IconOnscreenGroup);
      arrow->objIcon->GetTransform()->SetLocalScale(Vector3::One());
      arrow->objIcon->GetTransform()->SetLocalPosition(Vector3::Zero());
      arrow->_IconRect = arrow->objIcon->GetTransform().As<RectTransform>();
      arrow->_ImgIcon = arrow->objIcon->GetComponentInChildren<Graphic>(true);
      if (arrow->_ImgIcon) {
        arrow->_ImgIcon->SetEnabled(false);
        // Kept because Begin may recolour the icon, and a later warning on the same arrow needs
        // the original.
        arrow->defaultColor = arrow->_ImgIcon->color;
      }
    }
    ArrowPool.push_back(std::move(arrow));
  }
}

// The non-empty pool matters most to ShowZDWarning, which divides by its size.
bool UIWarningManager::Ready() const {
  return DisplayRect && MainCamera && IconPoolGroup && IconPoolGroup->ChildCount() > 0 && !ArrowPool.empty();
}

void UIWarningManager::Update() {
  if (WarningCanvas && WarningCanvas->GetGameObject()->ActiveSelf() != IsShowingWarning)
    WarningCanvas->GetGameObject()->SetActive(IsShowingWarning);
  if (!IsShowingWarning || !Ready()) return;
  // Stays empty until the first arrow needs it; the arrows after that reuse the reading.
  std::optional<Eye> eye;
  for (const std::unique_ptr<Arrow>& arrow : ArrowPool)
    if (arrow && arrow->IsOn()) arrow->Update(*this, eye);
}

bool UIWarningManager::ShowZDWarning(const Ref<Transform>& target, int timeShow, WarningType t) {
  // Start may have run before a main camera existed.
  if (!MainCamera) MainCamera = Camera::Main();
  if (!Ready()) return false;
  // Slots are reused in strict turn, even when still lit: with 4 slots and a counter of 5, slot 1
  // is taken and its old warning is lost.
  const size_t index = static_cast<size_t>(_arrowIndex % static_cast<int64_t>(ArrowPool.size()));
  ++_arrowIndex;
  Arrow* arrow = ArrowPool[index].get();
  if (arrow) arrow->Show(target, t, true, static_cast<float>(timeShow), *this);
  if (ShowDebug)
    Debug::Log("<color=red>Warning! type " + std::to_string(static_cast<int>(t)) + " at " +
               (target ? target->GetGameObject()->Name() : std::string("null")) + " </color>");
  // A target whose avatar is hidden is not shown: its arrow hides at its first update.
  const Transform* followed = LiveOrNull(target);
  const Ref<::RemotePlayerAnimator> avatar =
      followed ? followed->GetGameObject()->GetComponent<::RemotePlayerAnimator>() : nullptr;
  // Targets without an avatar, null included, count as shown. False means a hidden avatar here, or
  // that the manager was not ready above.
  return !avatar || avatar->IsShow;
}

void UIWarningManager::Show(bool show) {
  // Only the alpha changes; the arrows go on being updated and timed while the icons are
  // invisible.
  if (canvasGroup) canvasGroup->SetAlpha(show ? 1.0f : 0.0f);
}

// Needs a live MainCamera, which Ready checks for Update. The reading number rises only when
// position, forward or view differ from the last call, so a camera at rest keeps its number while
// the time is still fresh.
UIWarningManager::Eye UIWarningManager::TakeEye() {
  const Camera& camera = *MainCamera;
  const Transform& t = *camera.GetTransform();
  Eye e{t.Position(), t.Forward(), CameraView::Of(camera, t), 0, Time::TimeSinceStart()};
  const CameraView& was = lastEye_.view;
  // The count guards lastEye_, which holds nothing real before the first reading.
  const bool same = eyeReadings_ > 0 && SamePoint(e.position, lastEye_.position) &&
                    SamePoint(e.forward, lastEye_.forward) && e.view.camera == was.camera && e.view.fov == was.fov &&
                    e.view.aspect == was.aspect && e.view.poseVersion == was.poseVersion;
  if (!same) ++eyeReadings_;
  e.reading = eyeReadings_;
  lastEye_ = e;
  return e;
}

// Both the flag and the alpha change here, but fading in Update lowers only the alpha: an arrow
// can be invisible and still on until its time runs out.
void UIWarningManager::Arrow::SetIsOn(bool on) {
  _isOn = on;
  if (_Img) _Img->SetAlpha(on ? 1.0f : 0.0f);
}

void UIWarningManager::Arrow::Begin(WarningType t, bool isPlayer, float timeShow, const UIWarningManager& owner,
                                    bool byPosition) {
  SetIsOn(true);
  showTime = Time::TimeSinceStart();
  showTimeConfig = timeShow;
  _targetIsPlayer = isPlayer;
  Color colour = defaultColor;
  // A non-zero time brings full alpha and a colour by kind: a kill is red at a fixed point and
  // violet on a transform, while any other type is yellow at a point and keeps the default on a
  // transform.
  if (timeShow != 0) {
    if (_Img) _Img->SetAlpha(1);
    if (t == WarningType::Kill)
      colour = byPosition ? Color(1, 0, 0, 1) : Color(0.6f, 0, 1, 1);
    else if (byPosition)
      colour = Color(1, 0.92f, 0.016f, 1);
  } else {
    const float alpha =
        isPlayer ? Mathf::Clamp01(1 - (distance - owner.MinRange) / (owner.Range - owner.MinRange)) : 1.0f;
    if (_Img) _Img->SetAlpha(alpha);
    showTimeConfig = owner.MainTargetShowTime;
  }
  if (_ImgIcon) _ImgIcon->color = colour;
  viewportPoint = view_.Viewport(*owner.MainCamera, _Target);
  distance = Vector3::Distance(_Target, owner.MainCamera->GetTransform()->Position());
  PlaceIcon(owner);
}

void UIWarningManager::Arrow::Show(const Ref<Transform>& target, WarningType t, bool isPlayer, float timeShow,
                                   UIWarningManager& owner) {
  _TargetTransform = target;
  const Transform* followed = LiveOrNull(target);
  // Looked up once per warning; Update then reads only its shown flag each frame.
  RemotePlayerAnimator = followed ? followed->GetGameObject()->GetComponent<::RemotePlayerAnimator>() : nullptr;
  Begin(t, isPlayer, timeShow, owner, false);
  if (distance <= owner.Range) Update(owner);
}

void UIWarningManager::Arrow::Show(Vector3 target, WarningType t, bool isPlayer, float timeShow,
                                   UIWarningManager& owner) {
  // With no transform, Resolve reports no target and Update keeps the fixed point.
  _TargetTransform = nullptr;
  RemotePlayerAnimator = nullptr;
  // Must be set before Begin, which projects this point and measures its distance.
  _Target = target;
  Begin(t, isPlayer, timeShow, owner, true);
  if (distance <= owner.Range) Update(owner);
}

// For a single arrow outside the manager's loop: it starts without a shared reading and takes its
// own.
void UIWarningManager::Arrow::Update(UIWarningManager& owner) {
  std::optional<Eye> eye;
  Update(owner, eye);
}

const UIWarningManager::Arrow::Links& UIWarningManager::Arrow::Resolve() {
  // Giving the arrow another target or part changes the keys, so flags found for the old objects
  // are not reused.
  const ActivityMemo<6, Links>::Keys keys{_Img.Address(),      _ArrowRect.Address(), objIcon.Address(),
                                          _IconRect.Address(), _ImgIcon.Address(),   _TargetTransform.Address()};
  if (const Links* known = links_.Get(keys)) return *known;
  Links l;
  const Transform* target = LiveOrNull(_TargetTransform);
  l.target = target != nullptr;
  const GameObject* targetObject = target ? target->GetGameObject().Get() : nullptr;
  l.targetActive = targetObject && targetObject->ActiveInHierarchy();
  l.arrowRect = LiveOrNull(_ArrowRect) != nullptr;
  l.fade = LiveOrNull(_Img) != nullptr;
  l.icon = LiveOrNull(objIcon) != nullptr;
  l.iconRect = LiveOrNull(_IconRect) != nullptr;
  const Graphic* icon = LiveOrNull(_ImgIcon);
  l.iconGraphic = icon != nullptr;
  l.iconEnabled = icon && icon->Enabled();
  return links_.Keep(keys, l);
}

void UIWarningManager::Arrow::Update(UIWarningManager& owner, std::optional<Eye>& eye) {
  const Links& l = Resolve();
  // When the transform is gone this block is skipped, and the arrow goes on pointing at the last
  // _Target until its time is up.
  if (l.target) {
    // The avatar's shown flag is read every frame: it turns without any activity change.
    const ::RemotePlayerAnimator* avatar = LiveOrNull(RemotePlayerAnimator);
    if (!l.targetActive || (avatar && !avatar->IsShow)) {
      Hide();
      return;
    }
    // Aims 3 units above the target's origin: (10, 0, 5) becomes (10, 3, 5).
    _Target = WorldPositionOf(*_TargetTransform.Address()) + Vector3(0, 3, 0);
  }
  // Comes after the hidden-target exit, so such an arrow never causes a camera reading.
  if (!eye) eye = owner.TakeEye();
  viewportPoint = view_.Viewport(eye->view, eye->reading, _Target);
  if (!_isOn) return;
  // The angle depends only on the camera and the target point, so it is kept while both stand
  // still.
  if (!hasTurn_ || eye->reading != turnEye_ || !SamePoint(_Target, turnTarget_)) {
    const Vector3 f = eye->forward;
    const Vector3 d = (_Target - eye->position).Normalized();
    // Uses x and z only: a height difference between camera and target does not enter the turn as
    // a separate component.
    turn_ = S_MathHelper::ConvertRadiansToDegrees(S_MathHelper::GetRadiansFromBetweenVector({f.x, f.z}, {d.x, d.z}));
    turnTarget_ = _Target;
    turnEye_ = eye->reading;
    hasTurn_ = true;
  }
  if (l.arrowRect) arrowPlace_.TurnZ(*_ArrowRect.Address(), turn_);
  if (l.fade) {
    // A faded arrow stays at nought; the group is only written when its alpha moves.
    CanvasGroup& fade = *_Img.Address();
    // FadeSpeed is taken off per update, not per second: from alpha 1, a speed of 0.01 needs about
    // 100 updates, so the fade follows the frame rate.
    const float next = Mathf::Clamp01(fade.Alpha() - owner.FadeSpeed);
    if (next != fade.Alpha()) fade.SetAlpha(next);
  }
  // Once the links are out of date their flags cannot be relied on, so PlaceIcon checks the
  // references again.
  if (!links_.Current()) {
    PlaceIcon(owner);
  } else if (l.icon) {
    PlaceIconOn(owner, l.iconRect ? _IconRect.Address() : nullptr, l.iconGraphic ? _ImgIcon.Address() : nullptr,
                &l.iconEnabled);
  }
  // Runs last because Hide drops the target. Shown at 10 s for 3 s, the arrow goes at the first
  // update after 13 s; a time of 0 or less sets no limit.
  if (showTimeConfig > 0 && eye->now > showTime + showTimeConfig) Hide();
}

void UIWarningManager::Arrow::PlaceIcon(const UIWarningManager& owner) {
  if (!objIcon) return;
  PlaceIconOn(owner, LiveOrNull(_IconRect), LiveOrNull(_ImgIcon), nullptr);
}

void UIWarningManager::Arrow::PlaceIconOn(const UIWarningManager& owner, RectTransform* rect, Graphic* icon,
                                          const bool* enabled) {
  // The z test is needed because a point behind the camera can still project to x and y between 0
  // and 1.
  const bool onScreen = viewportPoint.z >= 0 && owner.showOnScreen &&
                        (!owner.showOnlyIfTargetIsPlayer || _targetIsPlayer) && viewportPoint.x >= 0 &&
                        viewportPoint.x <= 1 && viewportPoint.y >= 0 && viewportPoint.y <= 1;
  // At x = 0.25 on a width of 1920 the icon sits at 480. Off screen it keeps its last place and is
  // only disabled.
  if (onScreen && rect)
    iconPlace_.Anchor(*rect, {viewportPoint.x * owner.ScreenWidth, viewportPoint.y * owner.ScreenHeight});
  // The cached flag counts only while the links are current, otherwise the graphic is asked. The
  // write happens only on a change.
  if (icon && (enabled && links_.Current() ? *enabled : icon->Enabled()) != onScreen) icon->SetEnabled(onScreen);
}

// The slot stays in the pool for its next turn. Dropping the references keeps a hidden arrow from
// holding on to its old target.
void UIWarningManager::Arrow::Hide() {
  SetIsOn(false);
  if (_ImgIcon) _ImgIcon->SetEnabled(false);
  _TargetTransform = nullptr;
  RemotePlayerAnimator = nullptr;
}
