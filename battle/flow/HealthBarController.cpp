/*
 * Two kinds of health bar follow a BotNetwork's health and death events. The ordinary bar
 * subscribes in a delayed Init each time it is enabled; a health change then goes through
 * SetCurrentHP, which picks the segment and sizes the strips, while Update drains the notice strip
 * and turns the bar. The boss bar starts when SetBotNetwork hands it a bot, and it scales a single
 * fill instead of using segments. Both turn through the shared FaceCamera helper.
 */
#include "battle/flow/HealthBarController.h"

#include <algorithm>
#include <string>

#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/HealthBarBoss.h"
#include "config/gen/battle_maps.h"

using VelmorFW::EventDriven::Bind;

namespace {
// Width is the strip's x scale. A missing strip is skipped, so callers can pass transforms that
// were not resolved.
void SetWidth(const Ref<Transform>& strip, float width) {
  if (strip) strip->SetLocalScale({width, 1.3f, 1});
}
// The bar turns to the camera: along the line from the camera, up across the camera's right.
void FaceCamera(const Ref<Transform>& bar, const Ref<Transform>& camera) {
  if (!bar || !camera) return;
  // With the camera looking straight along z at the bar, d is (0,0,1) and the camera's right is
  // (1,0,0); their cross product is (0,1,0), so the bar stands upright. Swapping the operands
  // would turn it upside down.
  const Vector3 d = (bar->Position() - camera->Position()).Normalized();
  bar->SetRotation(Quaternion::LookRotation(d, Vector3::Cross(d, camera->Right())));
}
}  // namespace

// ---- the ordinary bar ---------------------------------------------------------------------------

Ref<HealthBarController> HealthBarController::AddTo(const Ref<GameObject>& root, const Ref<BotNetwork>& hub,
                                                    Vector3 local) {
  Ref<GameObject> bar = GameObject::Create("SegmentBar", root->GetTransform());
  bar->SetLayer(root->Layer());
  bar->GetTransform()->SetLocalPosition(local);
  int order = 0;
  // The order of creation matters: Awake takes the strips by position as next, notice and current.
  // The sorting orders come out as 0, 1 and 2, with the current strip highest.
  for (const char* strip : {"Next", "Notice", "Current"}) {
    Ref<GameObject> g = GameObject::Create(strip, bar->GetTransform());
    g->SetLayer(root->Layer());
    g->AddComponent<BarPicture>()->sortingOrder = order++;
  }
  bar->SetActive(false);
  auto control = root->AddComponent<HealthBarController>();
  control->botNet = hub;
  control->healthBarTrans = bar->GetTransform();
  // Segments run from the lowest health to the highest. Only the proportion between the ratios
  // counts, since SetupHealBarValue divides by their sum.
  control->numberHealthBar = {{100, Color::Red()}, {100, Color::Yellow()}, {100, Color::Green()}};
  return control;
}

// Resolved transforms, the hide timer, health values and the listening flag are left out on
// purpose: a copy gets its own through Awake and Init. A copied flag would claim subscriptions
// that the copy never made.
HealthBarController::HealthBarController(const HealthBarController& other)
    : Component(other),
      notiColor(other.notiColor),
      bGColor(other.bGColor),
      notiSpeed(other.notiSpeed),
      showHPBarOnHPLow(other.showHPBarOnHPLow),
      numberHealthBar(other.numberHealthBar),
      botNet(other.botNet),
      healthBarTrans(other.healthBarTrans),
      nextBar(other.nextBar),
      notiBar(other.notiBar),
      curentBar(other.curentBar) {}

void HealthBarController::Awake() {
  if (Ref<Camera> camera = Camera::Main()) mainCameraTransform = camera->GetTransform();
  if ((!nextBar || !notiBar || !curentBar) && healthBarTrans) {
    std::vector<Ref<BarPicture>> strips = healthBarTrans->GetGameObject()->GetComponentsInChildren<BarPicture>(true);
    if (strips.size() >= 3) {
      nextBar = strips[0];
      notiBar = strips[1];
      curentBar = strips[2];
    }
  }
  if (nextBar) nextBarTrans = nextBar->GetTransform();
  if (notiBar) notiBarTrans = notiBar->GetTransform();
  if (curentBar) curentBarTrans = curentBar->GetTransform();
  if (notiBar) notiBar->color = notiColor;
}

void HealthBarController::OnEnable() { StartCoroutine(Init()); }

Routine HealthBarController::Init() {
  co_await WaitForSeconds(0.15f);
  const Ref<BotNetwork::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  if (stats) {
    // A hub health of 0 falls back to 100. The low mark is cut to a whole number: lowHealthPercent
    // 0.25 with maxHp 250 gives 62.5, stored as 62.
    maxHp = botNet->Health != 0 ? static_cast<float>(botNet->Health) : 100.0f;
    if (stats->lowHealthPercent != 0) lowHp = static_cast<float>(TruncToInt32(stats->lowHealthPercent * maxHp));
  }
  if (botNet) {
    botNet->SocketO_HealthChanged.AddListener(Bind<&HealthBarController::OnHealthChanged>(this));
    botNet->IsDead.AddListener(Bind<&HealthBarController::OnBotDead>(this));
    listening_ = true;
  }
  // This has to follow the maxHp assignment and precede SetCurrentHP, which reads the segment
  // bounds computed here.
  SetupHealBarValue();
  oldCurrentBarValue = static_cast<int>(numberHealthBar.size()) - 1;
  SetCurrentHP(maxHp);
  SetWidth(notiBarTrans, kFullWidth);
  // Bosses carry the boss bar instead.
  if (stats && (stats->IsSpecialBoss || stats->IsBoss)) {
    // Only the health listener goes, so later changes can't bring this bar up again; the death
    // listener stays until OnDisable. Non-null stats imply a non-null botNet here.
    botNet->SocketO_HealthChanged.RemoveListener(Bind<&HealthBarController::OnHealthChanged>(this));
    ShowBar(false);
  }
}

// Splits maxHp by ratio and stores each segment's share and its upper bound. With maxHp 300 and
// three equal ratios, every share is 100 and the bounds are 100, 200 and 300.
void HealthBarController::SetupHealBarValue() {
  float sum = 0;
  for (const HealBarValue& v : numberHealthBar) sum += v.ratioOfHP;
  float below = 0;
  for (HealBarValue& v : numberHealthBar) {
    v.hpOfBar = maxHp * v.ratioOfHP / sum;
    v.hpFullBar = below + v.hpOfBar;
    below = v.hpFullBar;
  }
}

// Chooses the first segment whose upper bound lies strictly above the health, or the last one at
// full health. With bounds 100, 200 and 300, health 150 picks the middle segment at (100 - (200 -
// 150)) / 100 * 13 = 6.5 wide. Health of exactly 200 picks the top segment at width 0, leaving the
// full strip behind it in view.
void HealthBarController::SetCurrentHP(float currentHP) {
  currentHp = currentHP;
  if (numberHealthBar.empty()) return;
  const int last = static_cast<int>(numberHealthBar.size()) - 1;
  nowCurentBarValue = last;
  for (int j = 0; j <= last; ++j) {
    if (numberHealthBar[static_cast<size_t>(j)].hpFullBar > currentHP) {
      nowCurentBarValue = j;
      break;
    }
  }
  const HealBarValue& segment = numberHealthBar[static_cast<size_t>(nowCurentBarValue)];
  SetWidth(nextBarTrans, kFullWidth);
  // The strip behind shows the colour of the segment below, which is what remains once the current
  // one is used up. The lowest segment has nothing under it and gets bGColor.
  if (nextBar)
    nextBar->color =
        nowCurentBarValue == 0 ? bGColor : numberHealthBar[static_cast<size_t>(nowCurentBarValue - 1)].barColor;
  if (curentBar) curentBar->color = segment.barColor;
  SetWidth(curentBarTrans, (segment.hpOfBar - (segment.hpFullBar - currentHP)) / segment.hpOfBar * kFullWidth);
  if (!notiAction && currentHp < maxHp) notiAction = true;
  // OnDisable calls this method too, when the object may already be inactive, so the coroutine is
  // started only on an active one.
  if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(KeepShownSegment());
}

// The segment shown before a change is remembered for two frames, which keeps the notice strip
// full while the bar moves from one segment to the next.
Routine HealthBarController::KeepShownSegment() {
  co_await WaitForEndOfFrame();
  co_await WaitForNextFrame();
  co_await WaitForEndOfFrame();
  oldCurrentBarValue = nowCurentBarValue;
}

// Shrinks the notice strip towards the current strip at notiSpeed units per second. From 6.5 down
// to 2.6 at speed 20 takes about 0.2 seconds. An overshoot, or a current strip that has grown past
// the notice, is settled by snapping to the current width, which also ends the action.
void HealthBarController::NoticeStep() {
  if (!notiBarTrans || !curentBarTrans) return;
  if (oldCurrentBarValue != nowCurentBarValue) {
    SetWidth(notiBarTrans, kFullWidth);
    return;
  }
  const float current = curentBarTrans->LocalScale().x;
  const float notice = notiBarTrans->LocalScale().x;
  if (notice > current) {
    SetWidth(notiBarTrans, notice - notiSpeed * Time::DeltaTime());
    if (notiBarTrans->LocalScale().x > current) return;
  }
  SetWidth(notiBarTrans, current);
  notiAction = false;
}

void HealthBarController::ShowBar(bool show) {
  if (healthBarTrans && healthBarTrans->GetGameObject()->ActiveSelf() != show)
    healthBarTrans->GetGameObject()->SetActive(show);
}

bool HealthBarController::Shown() const { return healthBarTrans && healthBarTrans->GetGameObject()->ActiveSelf(); }

void HealthBarController::OnHealthChanged(int currentHealth) {
  if (currentHealth < 0) {
    ShowBar(false);
    return;
  }
  // Each change cancels the pending hide first; otherwise a timer from an earlier hit would hide
  // the bar too soon.
  if (hiddenHealBar) StopCoroutine(hiddenHealBar);
  hiddenHealBar.Reset();
  ShowBar(true);
  SetCurrentHP(static_cast<float>(currentHealth));
  // With showHPBarOnHPLow set and health below lowHp, no hide timer starts and the bar stays up.
  if ((static_cast<float>(currentHealth) >= lowHp || !showHPBarOnHPLow) && GetGameObject()->ActiveInHierarchy())
    hiddenHealBar = StartCoroutine(HidenHealthBar());
}

Routine HealthBarController::HidenHealthBar() {
  co_await wait3Seconds;
  ShowBar(false);
}

void HealthBarController::OnBotDead(bool) { ShowBar(false); }

void HealthBarController::Update() {
  // This runs ahead of the early returns below, so the notice strip keeps draining while the bar
  // is hidden.
  if (notiAction) NoticeStep();
  // A hidden bar is not seen; it turns to the camera from the frame it shows.
  const ActivityMemo<2, Links>::Keys keys{healthBarTrans.Address(), mainCameraTransform.Address()};
  const Links* l = links_.Get(keys);
  // Liveness is looked up only when the memo holds nothing for these two addresses. The raw
  // pointers further down are used only where the matching flag is true.
  if (!l) {
    Links found;
    const Transform* bar = LiveOrNull(healthBarTrans);
    const GameObject* shown = bar ? bar->GetGameObject().Get() : nullptr;
    found.bar = bar != nullptr;
    found.barShown = shown && shown->ActiveSelf();
    found.eye = LiveOrNull(mainCameraTransform) != nullptr;
    l = &links_.Keep(keys, found);
  }
  if (!l->bar || !l->barShown) return;
  const Transform* bar = healthBarTrans.Address();
  const Transform* eye = l->eye ? mainCameraTransform.Address() : nullptr;
  if (!eye || !facing_.Due(*bar, *eye)) return;
  FaceCamera(healthBarTrans, mainCameraTransform);
  facing_.Turned(*bar, *eye);
}

void HealthBarController::OnDisable() {
  notiAction = false;
  // The flag is still false if the object is disabled during Init's 0.15 second wait, and then
  // there is nothing to remove.
  if (botNet && listening_) {
    botNet->SocketO_HealthChanged.RemoveListener(Bind<&HealthBarController::OnHealthChanged>(this));
    botNet->IsDead.RemoveListener(Bind<&HealthBarController::OnBotDead>(this));
  }
  listening_ = false;
  // Refills the strips for the next enable. Being at full health, this call does not set
  // notiAction again.
  SetCurrentHP(maxHp);
  if (hiddenHealBar) StopCoroutine(hiddenHealBar);
  hiddenHealBar.Reset();
  ShowBar(false);
}

// ---- the boss bar -------------------------------------------------------------------------------

HealthBarBoss::HealthBarBoss(const HealthBarBoss& other)
    : Component(other),
      HealBarBoder(other.HealBarBoder),
      HealBarIcon(other.HealBarIcon),
      canvasLayer(other.canvasLayer),
      TextLevel(other.TextLevel),
      fillBar(other.fillBar),
      backPanel(other.backPanel),
      BodyHealBar(other.BodyHealBar) {}

void HealthBarBoss::OnEnable() {
  if (Ref<Camera> camera = Camera::Main()) camTrans = camera->GetTransform();
  myTrans = GetTransform();
  if (fillBar) baseFillBarValue = fillBar->size;
}

void HealthBarBoss::SetBotNetwork(const Ref<BotNetwork>& bot) {
  botNet = bot;
  Init();
}

void HealthBarBoss::Init() {
  if (!botNet) return;
  if (Ref<BotManager> manager = BotManager::Instance()) {
    const auto& bots = manager->Bots;
    const auto at = std::find(bots.begin(), bots.end(), botNet);
    // Each bot gets a band of 50 orders, and the parts span only 40 of it, so bars don't
    // interleave. The bot at index 2 has k = 100: canvases at 200, down to the back panel at 160.
    // A bot not in the list gets 50 down to 10, below all listed ones.
    const int k = at == bots.end() ? -50 : 50 * static_cast<int>(at - bots.begin());
    canvasOrder_ = k + 100;
    for (const Ref<Canvas>& c : canvasLayer)
      if (c) c->SetSortingOrder(k + 100);
    for (const Ref<BarPicture>& b : HealBarBoder)
      if (b) b->sortingOrder = k + 90;
    for (const Ref<BarPicture>& i : HealBarIcon)
      if (i) i->sortingOrder = k + 80;
    if (fillBar) fillBar->sortingOrder = k + 70;
    if (backPanel) backPanel->sortingOrder = k + 60;
  }
  const Ref<BotNetwork::EnemyStats> stats = botNet->Kind();
  int index = 2;
  if (stats) {
    // The sub-boss flag is tested first, so it wins when several flags are set.
    if (stats->IsSubBoss)
      index = 2;
    else if (stats->IsBoss)
      index = 1;
    else if (stats->IsSpecialBoss)
      index = 0;
  }
  SetHealBarBoder(index);
  Unlink();
  botNet->IsDead.AddListener(Bind<&HealthBarBoss::OnBotDead>(this));
  botNet->SocketO_HealthChanged.AddListener(Bind<&HealthBarBoss::OnHealChange>(this));
  linked_ = true;
  ShowHealBar(true);
}

void HealthBarBoss::SetHealBarBoder(int HealBarIndex) {
  if (HealBarBoder.empty()) return;
  // An index past the end picks the last border: index 2 with two borders shows the second.
  const int shown = std::clamp(HealBarIndex, 0, static_cast<int>(HealBarBoder.size()) - 1);
  const Ref<BotNetwork::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  const std::string level = stats ? std::to_string(stats->Level) : "0";
  for (size_t i = 0; i < HealBarBoder.size(); ++i) {
    if (HealBarBoder[i]) HealBarBoder[i]->SetEnabled(static_cast<int>(i) == shown);
    if (i < TextLevel.size() && TextLevel[i]) TextLevel[i]->SetText(level);
  }
}

void HealthBarBoss::ShowHealBar(bool isShow) {
  if (BodyHealBar) BodyHealBar->SetActive(isShow);
}

// The event's argument is ignored in favour of the hub's own Health. With 150 left of 600 the fill
// becomes 0.25; a stats health of 0 returns early to avoid dividing by zero.
void HealthBarBoss::OnHealChange(int) {
  const Ref<BotNetwork::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  if (!stats || stats->health == 0) return;
  SetFill(static_cast<float>(botNet->Health) / static_cast<float>(stats->health));
}

void HealthBarBoss::SetFill(float value) {
  // Scaling starts from the saved base width, not the current one, so repeated calls don't
  // compound.
  if (fillBar) fillBar->size = {baseFillBarValue.x * value, baseFillBarValue.y};
}

Routine HealthBarBoss::HideHealthBarAsync() {
  co_await wait3s;
  ShowHealBar(false);
}

void HealthBarBoss::OnBotDead(bool isDead) {
  if (!isDead) return;
  ShowHealBar(false);
  Unlink();
}

void HealthBarBoss::Unlink() {
  // The flag makes a second call harmless, as when OnDestroy follows a death.
  if (!linked_ || !botNet) return;
  botNet->IsDead.RemoveListener(Bind<&HealthBarBoss::OnBotDead>(this));
  botNet->SocketO_HealthChanged.RemoveListener(Bind<&HealthBarBoss::OnHealChange>(this));
  linked_ = false;
}

void HealthBarBoss::OnDestroy() { Unlink(); }

void HealthBarBoss::Update() {
  // Turning is limited to every third frame while the bar is active.
  if (!BodyHealBar || !BodyHealBar->ActiveInHierarchy() || Time::FrameCount() % 3 != 0) return;
  FaceCamera(myTrans, camTrans);
}
