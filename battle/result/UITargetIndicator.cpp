/*
 * Puts a marker on the battle screen over a followed world object. One of the set-up calls stores
 * the target, the canvas size and the icon. From then on Update resolves the references, checks
 * that the target still counts as present, and hands its world position to Place, which projects
 * it, clamps red marks, turns and scales the marker and anchors it. The memos for links, placement
 * and settled state let an unchanged frame stop early, so code that adds an input to the placement
 * must add it to the settled-state comparison too. A lost target ends in Release, which reports
 * the last position and hides the marker.
 */
#include <exception>

#include "battle/flow/BotNetwork.h"
#include "battle/flow/D_PlayerLeaderboard.h"
#include "battle/flow/StateController.h"
#include "battle/player/UIItemLoading.h"
#include "battle/result/UITargetIndicator.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "engine/tween/Tween.h"
#include "framework/TimeManager.h"

using VelmorFW::EventDriven::Bind;

namespace {
const Color kKillerColor{0.6f, 0, 1, 1};
constexpr float kEdge = 0.03f, kInner = 0.01f;
}  // namespace

// Members missing from this list start at their defaults, so a copy has no followed object, no
// bot, no SocketI_OnOffMark listeners and empty placement memos. A new setting that copies should
// inherit has to be added here by hand.
UITargetIndicator::UITargetIndicator(const UITargetIndicator& other)
    : Component(other),
      targetCanvas(other.targetCanvas),
      fonts(other.fonts),
      mySource(other.mySource),
      myImage(other.myImage),
      myText(other.myText),
      UITakeSkillInfo(other.UITakeSkillInfo),
      HPDrop(other.HPDrop),
      myColor(other.myColor),
      scaleIndicatorValue(other.scaleIndicatorValue),
      positionCorrection(other.positionCorrection),
      myRectTransform(other.myRectTransform),
      childObj(other.childObj),
      mainCamera(other.mainCamera),
      indicatorType(other.indicatorType),
      canShowUp(other.canShowUp),
      allowRotaAndScale(other.allowRotaAndScale),
      ScreenWidth(other.ScreenWidth),
      ScreenHeight(other.ScreenHeight) {}

void UITargetIndicator::Awake() {
  // ShowHPDrop fires this hash, and the copy constructor does not carry it over, so a marker works
  // it out for itself on waking.
  trigger = Animator::StringToHash("show");
  Prepare();
}

void UITargetIndicator::Prepare() {
  if (!mainCamera) mainCamera = Camera::Main();
  if (childObj) {
    childObj->SetActive(false);
    childObjTrans = childObj->GetTransform();
  }
}

// Without this reset a reused marker would still count as a killer, and ValidateIndicator would
// never write a rank on it again.
void UITargetIndicator::OnDisable() { isKiller = false; }

// ---- set-up -------------------------------------------------------------------------------------

bool UITargetIndicator::SetTargetIndicatorData(const Ref<Transform>& targetTransform,
                                               const Ref<RectTransform>& healthBarPanel, const SpriteRef& sprite,
                                               float time) {
  try {
    targetCanvas = healthBarPanel;
    objectToFollow = targetTransform;
    myRectTransform = GetTransform().As<RectTransform>();
    // The bot is optional: with none, set-up skips the enemy icon, the aim point and the height
    // correction and follows the transform as given.
    bot = targetTransform ? targetTransform->GetComponent<BotNetwork>() : nullptr;
    return SetUpFromTransform(sprite, time, false);
  } catch (const std::exception&) {
    return false;
  }
}

bool UITargetIndicator::SetTargetIndicatorData(const Ref<BotNetwork>& botNet, const Ref<RectTransform>& healthBarPanel,
                                               IndicatorType type, const SpriteRef& sprite, float time) {
  try {
    indicatorType = type;
    targetCanvas = healthBarPanel;
    myRectTransform = GetTransform().As<RectTransform>();
    bot = botNet;
    const bool star = type == IndicatorType::StarRequest;
    // A star follows the health bar. Because set-up is asked to keep the followed object, the
    // bot's `legal` transform takes over only when this one is null.
    objectToFollow = botNet ? (star ? botNet->healthBar : botNet->GetTransform()) : nullptr;
    if (myImage) {
      const float side = star ? 25.0f : 35.0f;
      myImage->GetTransform().As<RectTransform>()->SetSizeDelta({side, side});
    }
    return SetUpFromTransform(sprite, time, true);
  } catch (const std::exception&) {
    return false;
  }
}

// Shared tail of two set-up calls, which must have stored bot, objectToFollow and targetCanvas
// beforehand. It returns false and leaves the object inactive for a boss, and true otherwise.
bool UITargetIndicator::SetUpFromTransform(const SpriteRef& sprite, float time, bool keepFollowed) {
  const Ref<EnemyStats> stats = bot ? bot->Kind() : nullptr;
  // Bosses carry their own bar and get no marker.
  if (stats && stats->IsABoss()) {
    GetGameObject()->SetActive(false);
    return false;
  }
  if (myText) {
    myText->SetEnabled(!sprite);
    if (!fonts.empty()) myText->font = fonts[0];
    myText->fontSize = 100;
  }
  if (targetCanvas) {
    // The canvas size is copied here and not read again per frame, so a canvas that changes size
    // later is only noticed at the next set-up.
    ScreenWidth = targetCanvas->Width();
    ScreenHeight = targetCanvas->Height();
  }
  // Slot 1 is the default icon and remains for friends and for targets without stats; the next
  // step replaces it with slot 0 or a boss icon for enemies.
  SetBotIcon(1, nullptr);
  if (stats) {
    if (!stats->IsFriend) SetBotIcon(0, stats);
    if (bot->legal && (!keepFollowed || !objectToFollow)) objectToFollow = bot->legal;
    positionCorrection = {0, 2};
    // The correction is added to the target's world position before projection, so it is in world
    // units: the default lifts the marker 2 above the followed point.
    if (stats->KillAttribute && stats->KillAttribute->Correction)
      positionCorrection = {stats->KillAttribute->Correction->x, stats->KillAttribute->Correction->y};
  }
  GetGameObject()->SetActive(true);
  // SetBotIcon has just enabled the image, so it is switched off again here when a skill sprite
  // takes its place.
  if (myImage && myImage->Enabled()) myImage->SetEnabled(!sprite);
  if (UITakeSkillInfo) {
    if (sprite) {
      UITakeSkillInfo->SetSource(sprite);
      // A sprite from outside the first two slots stays upright and at normal size at the screen
      // edge.
      if (mySource.size() > 1 && sprite != mySource[0] && sprite != mySource[1]) allowRotaAndScale = false;
      if (time > 0) StartSkillCountdown(time);
    } else {
      UITakeSkillInfo->GetGameObject()->SetActive(false);
    }
  }
  return true;
}

bool UITargetIndicator::SetTargetIndicatorData(const Ref<Transform>& targetTransform,
                                               const Ref<RectTransform>& healthBarPanel, const SpriteRef& sprite,
                                               const Ref<SkillPoison>& skillPoison) {
  try {
    targetCanvas = healthBarPanel;
    objectToFollow = targetTransform;
    myRectTransform = GetTransform().As<RectTransform>();
    bot = targetTransform ? targetTransform->GetComponent<BotNetwork>() : nullptr;
    GetGameObject()->SetActive(true);
    if (myText) {
      myText->SetEnabled(!sprite);
      myText->SetText("!");
      if (!fonts.empty()) myText->font = fonts[0];
      myText->fontSize = 100;
    }
    if (targetCanvas) {
      ScreenWidth = targetCanvas->Width();
      ScreenHeight = targetCanvas->Height();
    }
    SetBotIcon(1, nullptr);
    if (const Ref<EnemyStats> stats = bot ? bot->Kind() : nullptr) {
      if (!stats->IsFriend) SetBotIcon(0, stats);
      if (bot->legal) objectToFollow = bot->legal;
      isMarkEnemy = stats->IsABoss();
      if (isMarkEnemy) {
        GetGameObject()->SetActive(false);
        return false;
      }
    }
    if (myImage && myImage->Enabled()) myImage->SetEnabled(!sprite);
    if (sprite && UITakeSkillInfo) {
      UITakeSkillInfo->SetSource(sprite);
      StartPoisonCountdown(skillPoison);
    }
    return isMarkEnemy;
  } catch (const std::exception&) {
    return false;
  }
}

// The countdown starts on the next frame, from the main-thread queue, and only on a marker still
// shown then; it runs on the marker, so hiding the marker ends it.
void UITargetIndicator::StartSkillCountdown(float time) {
  Ref<UITargetIndicator> self = GetComponent<UITargetIndicator>();
  MainThread::Post([self, time] {
    if (!self || !self->IsActiveAndEnabled() || !self->UITakeSkillInfo) return;
    self->StartCoroutine(
        self->UITakeSkillInfo->CoolingDown(time, Bind<&UITargetIndicator::TakeSkillCallBack>(self.Get()), ""));
  });
}

// Starts the countdown and the once-a-second health numbers side by side. Both run on the marker,
// so when TakeSkillCallBack hides it the numbers stop as well.
void UITargetIndicator::StartPoisonCountdown(Ref<SkillPoison> poison) {
  Ref<UITargetIndicator> self = GetComponent<UITargetIndicator>();
  MainThread::Post([self, poison] {
    if (!self || !self->GetGameObject()->ActiveInHierarchy() || !self->UITakeSkillInfo || !poison) return;
    self->StartCoroutine(
        self->UITakeSkillInfo->CoolingDown(poison->Time, Bind<&UITargetIndicator::TakeSkillCallBack>(self.Get()), ""));
    self->StartCoroutine(self->TakePoison(poison));
  });
}

void UITargetIndicator::ShowImage(const SpriteRef& sprite) {
  // Remembered even without an image component, so IconSprite still reports the requested sprite.
  icon_ = sprite;
  if (myImage) {
    myImage->SetEnabled(true);
    myImage->sprite = UiSpriteOf(sprite);
  }
}

void UITargetIndicator::SetIcon(const SpriteRef& icon) {
  // Set-up writes its own correction for a bot with stats, so this call has to follow set-up if
  // the icon is to sit exactly on the target.
  positionCorrection = {0, 0};
  if (myText) myText->SetEnabled(false);
  ShowImage(icon);
}

void UITargetIndicator::SetBotIcon(int index, const Ref<EnemyStats>& enemyStats) {
  if (myText) myText->SetEnabled(false);
  // An index past the end of mySource gives a null sprite instead of reading out of bounds.
  auto slot = [this](size_t i) { return i < mySource.size() ? mySource[i] : SpriteRef(); };
  ShowImage(slot(static_cast<size_t>(index)));
  if (!enemyStats) return;
  // The first matching kind wins. A static object flagged as boss fails this test and can still
  // take the sub-boss or occult icon below.
  if (enemyStats->IsBoss && !enemyStats->IsStaticObject()) {
    ShowImage(slot(3));
  } else if (enemyStats->IsSubBoss) {
    ShowImage(slot(4));
  } else if (enemyStats->IsOccultBoss) {
    ShowImage(slot(5));
    if (myImage) {
      myImage->GetTransform()->SetLocalScale({2, 2, 2});
      myImage->GetTransform().As<RectTransform>()->SetAnchoredPosition({0, 45});
    }
  }
}

// ---- colour, validation, skill end, health loss -------------------------------------------------

void UITargetIndicator::ChangeColor(float time) {
  // A time of -1 means for good: the colour stays and isKiller keeps ValidateIndicator from
  // replacing the text. Any other time colours the text for that many seconds and then returns it
  // to myColor.
  if (time == -1) {
    isKiller = true;
    if (myText) myText->color = kKillerColor;
    return;
  }
  if (IsActiveAndEnabled()) StartCoroutine(ChangeColorAsync(time));
}

Routine UITargetIndicator::ChangeColorAsync(float time) {
  if (!myText) co_return;
  myText->color = kKillerColor;
  co_await WaitForSeconds(time);
  // The text may have been destroyed during the wait, so it is tested again.
  if (myText) myText->color = myColor;
}

void UITargetIndicator::ValidateIndicator() {
  if (!bot || !bot->state) return;
  // This also shows a hidden marker again when its bot is alive. Hiding a dead bot's marker runs
  // OnDisable.
  GetGameObject()->SetActive(!bot->Dead);
  const Ref<EnemyStats> stats = bot->Kind();
  if (!GetGameObject()->ActiveSelf() || isKiller || isMarkEnemy || (stats && stats->IsABoss())) return;
  const int place = BattleBoardRanks::PlaceOf(bot->Id(), false);
  if (!myText) return;
  // Places count from zero, so place 0 is written as "1" and place 2 as "3". Anything else,
  // including a negative place, shows the larger "!".
  if (place >= 0 && place <= 2) {
    myText->fontSize = 40;
    if (fonts.size() > 1) myText->font = fonts[1];
    myText->color = myColor;
    myText->SetText(std::to_string(place + 1));
  } else {
    myText->SetText("!");
    if (!fonts.empty()) myText->font = fonts[0];
    myText->fontSize = 100;
  }
}

bool UITargetIndicator::IsMyBot(int CurrentHouseID) const { return bot && bot->Profile && bot->Id() == CurrentHouseID; }

// Unlike Release, this hides the marker without reporting its position to SocketI_OnOffMark.
void UITargetIndicator::TakeSkillCallBack() {
  objectToFollow = nullptr;
  GetGameObject()->SetActive(false);
}

Routine UITargetIndicator::TakePoison(Ref<SkillPoison> skillPoison) {
  // The wait comes first, so a Time of 3 shows the number after about 1, 2 and 3 seconds. It only
  // displays the loss and changes no health.
  for (int i = 0; i < skillPoison->Time; ++i) {
    co_await WaitForSeconds(1);
    ShowHPDrop(skillPoison->Health);
  }
}

void UITargetIndicator::ShowHPDrop(int HP) {
  // Negative values and exactly 1000 show nothing, while 0 is shown.
  if (HP < 0 || HP == 1000) return;
  if (HPDrop.RectPivot) HPDrop.RectPivot->SetLocalRotation(Quaternion::Identity());
  if (HPDrop.RectTextHP) HPDrop.RectTextHP->SetLocalRotation(Quaternion::Identity());
  if (HPDrop.TextHP) HPDrop.TextHP->SetText(std::to_string(HP));
  if (HPDrop.RectPivotAnimator) HPDrop.RectPivotAnimator->SetTrigger(trigger);
}

// ---- every frame --------------------------------------------------------------------------------

void UITargetIndicator::Release() {
  // The position is reported before the object is switched off and while the rectangle still holds
  // its last placement.
  if (myRectTransform) SocketI_OnOffMark.Call(myRectTransform->AnchoredPosition());
  isKiller = false;
  objectToFollow = nullptr;
  GetGameObject()->SetActive(false);
}

const UITargetIndicator::Links& UITargetIndicator::Resolve() {
  // The keys are addresses, so pointing any of these five references at another object causes a
  // fresh lookup. The raw pointers in the result may be used only while links_.Current() holds.
  const ActivityMemo<5, Links>::Keys keys{mainCamera.Address(), bot.Address(), objectToFollow.Address(),
                                          myRectTransform.Address(), childObj.Address()};
  if (const Links* known = links_.Get(keys)) return *known;
  Links l;
  const Camera* camera = LiveOrNull(mainCamera);
  l.camera = camera != nullptr;
  l.eye = camera ? camera->GetTransform().Get() : nullptr;
  l.bot = LiveOrNull(bot) != nullptr;
  const Transform* follow = LiveOrNull(objectToFollow);
  l.follow = follow != nullptr;
  const GameObject* followed = follow ? follow->GetGameObject().Get() : nullptr;
  l.followActive = followed && followed->ActiveInHierarchy();
  l.rect = LiveOrNull(myRectTransform) != nullptr;
  const GameObject* body = LiveOrNull(childObj);
  l.body = body != nullptr;
  l.bodyTransform = body ? body->GetTransform().Get() : nullptr;
  l.bodyShown = body && body->ActiveSelf();
  return links_.Keep(keys, l);
}

void UITargetIndicator::Update() {
  const Links* l = &Resolve();
  if (!l->camera) return;
  const BotNetwork* targetBot = l->bot ? bot.Address() : nullptr;
  if (targetBot && targetBot->hidenRedMask && indicatorType == IndicatorType::RedMark) {
    GetGameObject()->SetActive(false);
    // Hiding the marker changes what was resolved, so the links and the bot pointer are taken
    // afresh before the frame goes on.
    l = &Resolve();
    if (!l->camera) return;
    targetBot = l->bot ? bot.Address() : nullptr;
  }
  // The followed point once for the whole frame's work: a deep target works it out up its chain.
  const Transform* follow = l->follow ? objectToFollow.Address() : nullptr;
  const Vector3 target = follow ? WorldPositionOf(*follow) : Vector3::Zero();
  // A position of exactly (0, 0, 0) counts as no target, just like a missing or inactive object or
  // a dead bot.
  if (!follow || target == Vector3::Zero() || !l->followActive || (targetBot && targetBot->Dead)) {
    Release();
    return;
  }
  const Camera& camera = *mainCamera.Address();
  const Vector3 eye = l->eye ? WorldPositionOf(*l->eye) : camera.GetTransform()->Position();
  DirectionXYZ = eye - target;
  DirectionXZ = {DirectionXYZ.x, DirectionXYZ.z};
  // Height is left out of the distance: an eye at (3, 10, 5) and a target at (0, 0, 1) give (3, 4)
  // and so 5.
  currentDistance = DirectionXZ.Magnitude();
  if (indicatorType == IndicatorType::StarRequest && myImage) {
    // Zooming in enlarges the star: a field of view of 45 gives scale 1, 20 gives 1.5 and 60 gives
    // 0.7.
    const float s = (45 - camera.FieldOfView()) * 0.02f + 1;
    myImage->GetTransform()->SetLocalScale({s, s, 0});
  }
  // If anything invalidated the links since they were resolved, the cached pointers are dropped
  // and PlaceThrough looks the objects up again.
  if (l->rect && l->eye && links_.Current()) {
    Place(CameraView::Of(camera, *l->eye), *myRectTransform.Address(), l->bodyTransform, target);
  } else {
    PlaceThrough(camera, target);
  }
  // While the placement changed nothing that runs, the body's shown state is the one resolved.
  if (!links_.Current()) {
    UpdateChild();
  } else if (l->body && l->bodyShown != canShowUp) {
    childObj.Address()->SetActive(canShowUp);
  }
}

void UITargetIndicator::RepositionTargetIndicator() {
  // Skips the release checks of Update, so the marker of a dead bot is moved but not hidden here.
  if (objectToFollow) PlaceAt(objectToFollow->Position());
}

void UITargetIndicator::PlaceAt(Vector3 target) {
  const Camera* camera = LiveOrNull(mainCamera);
  if (camera && LiveOrNull(objectToFollow)) PlaceThrough(*camera, target);
}

void UITargetIndicator::PlaceThrough(const Camera& camera, Vector3 target) {
  RectTransform* rect = LiveOrNull(myRectTransform);
  if (!rect) return;
  const GameObject* body = LiveOrNull(childObj);
  Place(CameraView::Of(camera), *rect, body ? &*body->GetTransform() : nullptr, target);
}

void UITargetIndicator::Place(const CameraView& view, RectTransform& rect, const Transform* body, Vector3 target) {
  const Vector3 world{target.x + positionCorrection.x, target.y + positionCorrection.y, target.z};
  const float bodyScale = body ? body->LocalScale().x : 1.0f;
  const Transform* parent = rect.ParentPtr();
  // Both versions are read before anything is written; comparing them again at the end shows
  // whether this placement changed the rectangle or its parent.
  const uint64_t rectVersion = rect.Version(), parentVersion = parent ? parent->Version() : 0;
  const Still& was = still_;
  // A target that stops moving takes a few frames to settle: a placement that still writes clears
  // the record, the first one that writes nothing stores it, and later ones return here. An input
  // left out of this test would freeze the marker when only that input changes.
  if (was.has && view.camera == was.camera && &rect == was.rect && rectVersion == was.rectVersion &&
      parentVersion == was.parentVersion && view.poseVersion == was.pose && view.fov == was.fov &&
      view.aspect == was.aspect && SamePoint(world, was.world) && bodyScale == was.bodyScale &&
      ScreenWidth == was.width && ScreenHeight == was.height && indicatorType == was.type &&
      allowRotaAndScale == was.allow && check1 == was.check1 && check2 == was.check2) {
    ViewportPosition = was.viewport;
    WorldObject_ScreenPosition = was.screen;
    return;
  }
  scaled_ = false;
  Vector3 p = view_.Viewport(view, world);
  const bool red = indicatorType == IndicatorType::RedMark;
  if (red) {
    p.x = Mathf::Clamp01(p.x);
    p.y = Mathf::Clamp01(p.y);
  }
  // A point behind the camera projects mirrored, so it is flipped back and pushed to a side. For
  // example (0.3, 0.2) becomes (0.7, 0.8) and then (1, 0.8); a red mark ends at x 0.99, which is
  // 940.8 right of centre on a 1920 canvas.
  if (p.z < 0) {
    p.x = 1 - p.x;
    p.y = 1 - p.y;
    p.x = p.x <= 0.5f ? 0.0f : 1.0f;
  }
  if (red) {
    // check1 means the top or bottom band and check2 the left or right one. Each widens the margin
    // on the other axis: a mark at the middle of the top edge stops at y 0.99, while one in the
    // corner stops at 0.97 on both axes.
    check1 = p.y <= kEdge || p.y >= 1 - kEdge;
    check2 = p.x <= kEdge || p.x >= 1 - kEdge;
    p.x = check1 ? Mathf::Clamp(p.x, kEdge, 1 - kEdge) : Mathf::Clamp(p.x, kInner, 1 - kInner);
    p.y = check2 ? Mathf::Clamp(p.y, kEdge, 1 - kEdge) : Mathf::Clamp(p.y, kInner, 1 - kInner);
  }
  ViewportPosition = p;
  // Viewport coordinates start at a corner, anchored ones at the centre, hence the half-size
  // shift: 0.5 becomes 0.
  const Vector2 screen{p.x * ScreenWidth - ScreenWidth * 0.5f, p.y * ScreenHeight - ScreenHeight * 0.5f};
  WorldObject_ScreenPosition = screen;
  if (allowRotaAndScale && (check1 || check2)) {
    Vector2 before;
    // The turn comes from the position before this placement, so it trails a moving marker by one
    // placement. It has to be read before Anchor overwrites it. A marker straight above the centre
    // has angle 0 and is turned by 180.
    if (!place_.LastAnchored(rect, before)) before = rect.AnchoredPosition();
    if (!hasTurn_ || before.x != turnFrom_.x || before.y != turnFrom_.y) {
      turn_ = 180 - Vector2::SignedAngle(before, Vector2::Up());
      turnFrom_ = before;
      hasTurn_ = true;
    }
    place_.TurnZ(rect, turn_);
    // This limit goes with the default scaleIndicatorValue of 1.5. With a smaller value the body
    // would never reach the limit, ScaleBody would be called on every placement at the edge, and
    // the placement would never count as settled.
    if (bodyScale < 1.5f) ScaleBody(scaleIndicatorValue);
  } else {
    place_.TurnZ(rect, 0);
    if (bodyScale > 1) ScaleBody(Vector3::One());
  }
  place_.Anchor(rect, screen);
  const Transform* parentAfter = rect.ParentPtr();
  // Only a placement that wrote nothing and asked for no tween may be recorded, since skipping any
  // other would lose a write still to come.
  if (scaled_ || parentAfter != parent || rect.Version() != rectVersion ||
      (parentAfter ? parentAfter->Version() : 0) != parentVersion) {
    still_.has = false;
    return;
  }
  still_ = {view.camera, &rect,       view.fov,     view.aspect, view.poseVersion, rectVersion,       parentVersion,
            world,       ScreenWidth, ScreenHeight, bodyScale,   indicatorType,    allowRotaAndScale, check1,
            check2,      p,           screen,       true};
}

// A tween already heading for the same size is left to finish, so that the body arrives there
// instead of being restarted every frame.
void UITargetIndicator::ScaleBody(Vector3 to) {
  // Set even when the running tween is left alone, so the placement is not recorded as settled
  // while the body is still changing size.
  scaled_ = true;
  if (!childObj) return;
  const bool growing = to.x > 1;
  if (bodyTweening_ && bodyGrowing_ == growing && Tween::IsTweening(childObj)) return;
  // Ends a tween towards the opposite size, so that two tweens do not pull on the same scale.
  Tween::Kill(childObj);
  bodyGrowing_ = growing;
  bodyTweening_ = true;
  Tween::Scale(childObj, to, 0.1f);
}

void UITargetIndicator::ActiveAsync(float time) {
  Ref<UITargetIndicator> self = GetComponent<UITargetIndicator>();
  if (TimeManager::Instance) {
    TimeManager::StartTask(ShowAfter(self, time));
  } else {
    StartCoroutine(ShowAfter(self, time));
  }
}

Routine UITargetIndicator::ShowAfter(Ref<UITargetIndicator> self, float time) {
  co_await WaitForSeconds(time);
  // The marker may be destroyed during the wait, so the reference is tested before it is used.
  if (!self || !self->myRectTransform) co_return;
  try {
    // Placed while still hidden, so it does not first appear at its old position.
    self->Update();
    self->GetGameObject()->SetActive(true);
  } catch (const std::exception&) {
    // A target gone in a way the placement did not expect leaves the indicator as it was.
  }
}

void UITargetIndicator::UpdateChild() {
  if (GameObject* body = LiveOrNull(childObj); body && body->ActiveSelf() != canShowUp) body->SetActive(canShowUp);
}

bool UITargetIndicator::IsTargetVisible(Vector3 screenPosition) const {
  // Expects coordinates counted from the corner, not the centred WorldObject_ScreenPosition. The
  // borders count as outside: with a width of 1920, x 1919 is visible but 0 and 1920 are not.
  return screenPosition.z > 0 && screenPosition.x > 0 && screenPosition.y > 0 && screenPosition.x < ScreenWidth &&
         screenPosition.y < ScreenHeight;
}
