// The end screen's two tutorials: the turret tutorial, which points a player who keeps losing a
// stage at the turret the stage asks for, and the chest tutorial, which points at the tutorial
// chest; and the screen serving them to the screens below the battle while it is up.
#include <algorithm>
#include <memory>

#include "battle/flow/GameClient.h"
#include "battle/result/UIEndGame.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/RequestResponeHandler.h"
#include "services/data/C_DataManager.h"
#include "ui/BattleHooks.h"

namespace CM = services_detail::CM;
namespace CE = services_detail::CE;

namespace {
// The turret tutorial's steps: equip the owned turret, buy it, upgrade it.
constexpr int32_t kEquipStep = 0;
constexpr int32_t kBuyStep = 1;
constexpr int32_t kUpgradeStep = 2;

// The end screen's tutorials for whoever asks below the battle, while the screen is up.
class EndScreenTutorials final : public IEndGameTutorials {
 public:
  explicit EndScreenTutorials(const Ref<UIEndGame>& screen) : screen_(screen.Shared()) {}
  bool Serves(const UIEndGame* screen) const { return screen_.lock().get() == screen; }
  void ShowChestTutorial() override {
    if (std::shared_ptr<UIEndGame> screen = screen_.lock()) screen->ShowChestTutorial();
  }
  void ShowTurretTutorial() override {
    if (std::shared_ptr<UIEndGame> screen = screen_.lock()) screen->ShowTurretTutorial();
  }
  bool IsShowTurretTutorial() const override {
    std::shared_ptr<UIEndGame> screen = screen_.lock();
    return screen && screen->IsShowTurretTutorial();
  }
  void ShowEnergy() override {
    if (std::shared_ptr<UIEndGame> screen = screen_.lock()) screen->ShowEnergy();
  }

 private:
  std::weak_ptr<UIEndGame> screen_;
};
}  // namespace

void UIEndGame::ServeTutorials(bool serve) {
  if (serve) {
    IEndGameTutorials::Install(std::make_shared<EndScreenTutorials>(GetComponent<UIEndGame>()));
    return;
  }
  // Another end screen may serve them by now.
  auto current = std::dynamic_pointer_cast<EndScreenTutorials>(IEndGameTutorials::Current());
  if (current && current->Serves(this)) IEndGameTutorials::Install(nullptr);
}

bool UIEndGame::IsShowTurretTutorial() const {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  if (!player || !client) return false;
  const int32_t id = client->GetShoreHoldIdWithMode();
  // The defeats are counted under the stage's key, one below the battle's.
  if (player->DoneTurretTut || player->PvEWin || !C_DataManager::IsMaxShowTurretTut(id - 1)) return false;
  Ref<CM::CombatDefenseItem> wanted = ConfigDataHelper::GetCombatDefenseItemByShoreholdId(id);
  const int32_t turretId = wanted ? wanted->TurretId : 0;
  const int32_t turretLevel = wanted ? wanted->TurretLevel : 0;
  Ref<CM::TurretInfo> equipped = C_DataManager::GetEquippedTurretInfo();
  if (equipped && equipped->TurretID > turretId) return false;
  List<int32_t> steps = NewList<int32_t>();
  int32_t cost = 0;
  if (Ref<CM::TurretInfo> owned = C_DataManager::GetTurretInfoById(turretId)) {
    const bool isEquipped = owned->TurretState == CE::TurretState::Equipped;
    if (!isEquipped) steps->push_back(kEquipStep);
    const int32_t level = owned->GetLevel(RequestResponeHandler::UtcNow());
    // Manning the turret at the level asked for, or above it, leaves nothing to learn.
    if (isEquipped && level >= turretLevel) return false;
    cost = ConfigDataHelper::GetCashUpgradeTurret(turretId, turretLevel, level);
  } else {
    cost =
        ConfigDataHelper::GetCashBuyTurret(turretId) + ConfigDataHelper::GetCashUpgradeTurret(turretId, turretLevel, 0);
    steps->push_back(kBuyStep);
  }
  steps->push_back(kUpgradeStep);
  const bool equipFirst = std::find(steps->begin(), steps->end(), kEquipStep) != steps->end();
  if (!C_DataManager::CheckPurchase(cost) && !equipFirst) return false;
  player->TurretTutId = turretId;
  player->TurretTutLevel = turretLevel;
  player->TurretTutStep = steps;
  return true;
}

void UIEndGame::ShowTurretTutorial() {
  if (!IsShowTurretTutorial()) return;
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) client->ShowTutorialTurret.Publish();
}

void UIEndGame::ShowChestTutorial() {
  if (!C_DataManager::IsBattleChestTut()) return;
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) client->ShowTutorialChest.Publish();
  if (TutorialMainButton) TutorialMainButton->GetGameObject()->SetActive(false);
  if (AllBtn && RewardParent) AllBtn->GetTransform()->SetParent(RewardParent->GetTransform());
  if (rewardBaseImgs.size() > 3 && rewardBaseImgs[3]) {
    const int after = rewardBaseImgs[3]->GetTransform()->GetSiblingIndex();
    for (size_t i = 0; i < 3; ++i)
      if (rewardBaseImgs[i]) rewardBaseImgs[i]->GetTransform()->SetSiblingIndex(after + 1 + static_cast<int>(i));
  }
  if (Dimm) Dimm->SetActive(true);
}
