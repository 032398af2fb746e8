#include "battle/hud/UIBossWarning.h"

#include <string>

#include "battle/CodeBuiltRects.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/BulletCamera.h"
#include "battle/hud/ControlWidgets.h"
#include "battle/hud/UIKillmarkManager.h"
#include "battle/player/UIItemLoading.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "framework/Delegate.h"
#include "services/download/AssetsManager.h"

using VelmorFW::EventDriven::Bind;
namespace M = Korvane::ConfigData::Models;

BossCategory BossCategory::Of(const M::EnemyStats& stats) {
  struct Row {
    bool M::EnemyStats::*flag;
    const char* text;
  };
  static const Row rows[] = {{&M::EnemyStats::IsBoss, "Main Boss"},
                             {&M::EnemyStats::IsSubBoss, "Sub Boss"},
                             {&M::EnemyStats::IsBigBoss, "Big Boss"},
                             {&M::EnemyStats::IsOccultBoss, "Occult Boss"},
                             {&M::EnemyStats::IsAssassinBoss, "Assassin Boss"},
                             {&M::EnemyStats::IsSpecialBoss, "Special Boss"},
                             {&M::EnemyStats::IsUncannyBoss, "Uncanny Boss"}};
  for (int32_t slot = 0; slot < 7; ++slot)
    if (stats.*rows[slot].flag) return BossCategory{Str(rows[slot].text), slot};
  return BossCategory{};
}

// ---- the warning

Ref<GameObject> UIBossWarning::CreatePanel() {
  Ref<GameObject> root = RectTransform::Create("UIBossWarning");
  Ref<UIBossWarning> warning = root->AddComponent<UIBossWarning>();
  warning->BossWarningIconObj = code_built::MakeRect("Warning", root, {0, 250}, {400, 120});
  warning->BossWarningIconObj->SetActive(false);
  warning->BossHealthBarObj = code_built::MakeRect("BossHealth", root, {0, 470}, {700, 60});
  warning->HPSliderController = ::HPSliderController::Attach(warning->BossHealthBarObj, {600, 20});
  warning->BossIconImg =
      code_built::MakeRect("Icon", warning->BossHealthBarObj, {-330, 0}, {60, 60})->AddComponent<Image>();
  warning->BossNameTxt = code_built::Caption("Name", warning->BossHealthBarObj, {0, 30}, {400, 30}, Str(""));
  warning->BossHealthBarObj->SetActive(false);
  UIKillBoss::Create(root->GetTransform());
  UIKillBossEffect::Create(root->GetTransform());
  return root;
}

void UIBossWarning::OnEnable() {
  SocketO_BossSpawn.Register(Bind<&UIBossWarning::OnBossSpawn>(GetComponent<UIBossWarning>()));
}

void UIBossWarning::OnDisable() { SocketO_BossSpawn.UnRegister(); }

// The bot manager announces each boss it spawns to the warning.
void UIBossWarning::Start() { LinkBots(true); }

void UIBossWarning::OnDestroy() {
  LinkBots(false);
  LinkBoss(false);
}

void UIBossWarning::LinkBots(bool on) {
  if (on == linked_) return;
  Ref<BotManager> bots = BotManager::Instance();
  if (!bots) return;
  using Spawn = Call<Ref<Transform>>;
  if (on)
    bots->SocketO_BossSpawn.AddListener(Bind<&Spawn::Call>(&SocketO_BossSpawn));
  else
    bots->SocketO_BossSpawn.RemoveListener(Bind<&Spawn::Call>(&SocketO_BossSpawn));
  linked_ = on;
}

// Listens to the health of the current boss only.
void UIBossWarning::LinkBoss(bool on) {
  Ref<UIBossWarning> self = GetComponent<UIBossWarning>();
  if (listened_) listened_->SocketO_HealthChanged.RemoveListener(Bind<&UIBossWarning::OnHealthChanged>(self));
  listened_ = on ? boss : nullptr;
  if (listened_) listened_->SocketO_HealthChanged.AddListener(Bind<&UIBossWarning::OnHealthChanged>(self));
}

void UIBossWarning::OnBossSpawn(Ref<Transform> bossTransform) {
  Ref<BotNetwork> bot = bossTransform ? bossTransform->GetGameObject()->GetComponent<BotNetwork>() : nullptr;
  Ref<M::EnemyStats> kind = bot ? bot->Kind() : nullptr;
  if (!kind || !(kind->IsSpecialBoss || kind->IsBoss)) return;
  StartCoroutine(Warning(bot));
}

Routine UIBossWarning::Warning(Ref<BotNetwork> bot) {
  if (BossWarningIconObj) BossWarningIconObj->SetActive(true);
  boss = bot;
  co_await WaitForSeconds(kFirstWait);
  if (!bot) co_return;
  maxHealth = static_cast<float>(bot->Health);
  co_await WaitForSeconds(kWarningSeconds);
  if (BossWarningIconObj) BossWarningIconObj->SetActive(false);
  if (!bot || bot->Dead) co_return;
  if (Ref<UIKillmarkManager> marks = UIKillmarkManager::Instance()) marks->ShowAlpha(1);
  LinkBoss(true);
  Ref<M::EnemyStats> kind = bot->Kind();
  if (BossIconImg && kind)
    if (Ref<AssetsManager> assets = AssetsManager::Instance())
      BossIconImg->sprite = UiSpriteOf(assets->GetSpriteIconBotById(kind->IconType));
  if (BossNameTxt && kind) BossNameTxt->SetText(kind->BotName);
  if (BossHealthBarObj) BossHealthBarObj->SetActive(EnableBossHealBar);
  if (EnableBossHealBar && HPSliderController)
    HPSliderController->resetSlider(static_cast<float>(bot->Health) / maxHealth);
}

void UIBossWarning::OnHealthChanged(int32_t health) {
  if (health < 1) {
    LinkBoss(false);
    if (BossHealthBarObj) BossHealthBarObj->SetActive(false);
    if (Ref<UIKillmarkManager> marks = UIKillmarkManager::Instance()) marks->ShowAlpha(1);
  }
  if (EnableBossHealBar && HPSliderController)
    HPSliderController->SetSliderValue(static_cast<float>(health) / maxHealth);
}

// ---- the kill banners

namespace {
// The banner object under the panel's holder; the holder stays active so that the banners'
// sequences run while the banner itself is hidden.
Ref<GameObject> Banner(const std::string& name, const Ref<GameObject>& holder) {
  Ref<GameObject> banner = code_built::MakeRect(name, holder, {0, 150}, {600, 160});
  banner->SetActive(false);
  return banner;
}

// The symbol of a weapon of the player's, or none.
Ref<UiSprite> WeaponSymbol(int32_t weaponId) {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  return assets ? UiSpriteOf(assets->GetImageSymbolWeaponById(weaponId)) : Ref<UiSprite>();
}
}  // namespace

Ref<UIKillBoss> UIKillBoss::Create(const Ref<Transform>& parent) {
  Ref<GameObject> holder = RectTransform::Create("UIKillBoss", parent);
  Ref<UIKillBoss> kill = holder->AddComponent<UIKillBoss>();
  Ref<GameObject> banner = Banner("Banner", holder);
  for (size_t i = 0; i < 2; ++i) {
    kill->nameBossTxt[i] = code_built::Caption("Name" + std::to_string(i), banner, {0, 40}, {400, 40}, Str(""));
    kill->iconBossImg[i] =
        code_built::MakeRect("Icon" + std::to_string(i), banner, {-220, 0}, {80, 80})->AddComponent<Image>();
  }
  kill->iconWeaponImg = code_built::MakeRect("Weapon", banner, {220, 0}, {160, 60})->AddComponent<Image>();
  for (size_t slot = 0; slot < 7; ++slot)
    kill->iconBossSource[slot] = New<UiSprite>(UiSprite{"boss_category_" + std::to_string(slot), {80, 80}});
  return kill;
}

void UIKillBoss::Start() {
  if (Ref<BotManager> bots = BotManager::Instance()) {
    bots->SocketO_BossDie.AddListener(Bind<&UIKillBoss::OnBossDie>(GetComponent<UIKillBoss>()));
    linked_ = true;
  }
}

void UIKillBoss::OnDestroy() {
  if (!linked_) return;
  if (Ref<BotManager> bots = BotManager::Instance())
    bots->SocketO_BossDie.RemoveListener(Bind<&UIKillBoss::OnBossDie>(GetComponent<UIKillBoss>()));
  linked_ = false;
}

void UIKillBoss::OnBossDie(Ref<EnemyStats> enemyStats) {
  if (!enemyStats || !enemyStats->IsABoss()) return;
  StartCoroutine(Show(BossCategory::Of(*enemyStats)));
}

Routine UIKillBoss::Show(BossCategory category) {
  Ref<GameObject> banner = iconWeaponImg ? iconWeaponImg->GetTransform()->Parent()->GetGameObject() : nullptr;
  if (!banner) co_return;
  while (BulletCameraOn()) co_await WaitForNextFrame();
  // A banner on show finishes first.
  while (banner && banner->ActiveSelf()) co_await WaitForNextFrame();
  if (!banner) co_return;
  if (iconWeaponImg) {
    Ref<M::WeaponData> weapon = Config::PlayerData ? Config::PlayerData->GetWeaponData() : nullptr;
    iconWeaponImg->sprite = weapon ? WeaponSymbol(weapon->WeaponId) : Ref<UiSprite>();
  }
  for (const Ref<Text>& name : nameBossTxt)
    if (name) name->SetText(category.text);
  for (const Ref<Image>& icon : iconBossImg)
    if (icon && category.slot >= 0) icon->sprite = iconBossSource[static_cast<size_t>(category.slot)];
  banner->SetActive(true);
  co_await WaitForSeconds(kShowSeconds);
  if (banner) banner->SetActive(false);
}

Ref<UIKillBossEffect> UIKillBossEffect::Create(const Ref<Transform>& parent) {
  Ref<GameObject> holder = RectTransform::Create("UIKillBossEffect", parent);
  Ref<UIKillBossEffect> effect = holder->AddComponent<UIKillBossEffect>();
  for (size_t slot = 0; slot < 7; ++slot) {
    effect->bossObjs[slot] = Banner("Boss" + std::to_string(slot), holder);
    effect->iconWeaponImgs[slot] =
        code_built::MakeRect("Weapon", effect->bossObjs[slot], {220, 0}, {160, 60})->AddComponent<Image>();
  }
  return effect;
}

void UIKillBossEffect::OnBossDie(Ref<EnemyStats> enemyStats) {
  if (!enemyStats) return;
  BossCategory category = BossCategory::Of(*enemyStats);
  if (category.slot >= 0) StartCoroutine(Show(category));
}

Routine UIKillBossEffect::Show(BossCategory category) {
  while (BulletCameraOn()) co_await WaitForNextFrame();
  while (temp && temp->ActiveSelf()) co_await WaitForNextFrame();
  co_await WaitForSeconds(1);
  temp = bossObjs[static_cast<size_t>(category.slot)];
  if (!temp) co_return;
  if (const Ref<Image>& icon = iconWeaponImgs[static_cast<size_t>(category.slot)])
    icon->sprite = Config::PlayerData ? WeaponSymbol(Config::PlayerData->GetCurrentWeaponId()) : Ref<UiSprite>();
  temp->SetActive(true);
  co_await WaitForSeconds(4);
  if (temp) temp->SetActive(false);
}
