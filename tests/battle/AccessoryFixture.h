#pragma once
// The world of the special accessories on the player's weapon: the projectile fixture with a bot
// manager and the rig, accessory item 401 with attribute records by quality, the equipped
// accessory handed over as the spawner does, a key press, and the rounds a frame launches.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "ProjectileFixture.h"
#include "battle/flow/StateController.h"
#include "config/gen/server.h"
#include "engine/io/Input.h"
#include "engine/nav/NavMeshAgent.h"

namespace battle_test {

class AccessoryFixture : public ProjectileFixture {
 protected:
  using Record = Ref<BM::SpecialAccessoryAttributes>;
  void SetUp() override {
    ProjectileFixture::SetUp();
    ProjectileTemplates::RegisterAll();
    manager = MakeManager();
    rig = MakeRig();
  }
  // Accessory item 401 with one record per quality, each filled in by `fill`.
  void Item(const std::vector<int32_t>& qualities,
            const std::function<void(int32_t, BM::SpecialAccessoryAttributes&)>& fill) {
    auto item = New<BM::AccessoryItem>();
    item->Id = 401;
    item->specialAttributesByQuality = NewMap<int32_t, Record>();
    for (int32_t quality : qualities) {
      auto a = New<BM::SpecialAccessoryAttributes>();
      fill(quality, *a);
      item->specialAttributesByQuality->Set(quality, a);
    }
    config->Accessories = NewList<Ref<BM::AccessoryItem>>({item});
  }
  static Ref<BM::AccessoryInfo> Equipped(int32_t quality) {
    auto info = New<BM::AccessoryInfo>();
    info->ItemID = 401;
    info->Quality = quality;
    return info;
  }
  // A bot of the statistics id that stays where it is put (no AI, agent stopped).
  Ref<BotNetwork> Standing(int32_t statId, Vector3 at) {
    Ref<BotNetwork> bot = SpawnOne(manager, statId, at);
    if (!bot) return bot;
    if (bot->state) bot->state->aiActive = false;
    if (auto agent = bot->GetComponent<NavMeshAgent>()) agent->SetIsStopped(true);
    return bot;
  }
  // One frame with the key held, then one with it released.
  void Press(KeyCode key) {
    InputScript::SetKey(key, true);
    engine.Step();
    InputScript::SetKey(key, false);
    engine.Step();
  }

  // The enemy rounds that became active in a frame (taken from the pool since the last look).
  std::vector<Ref<RocketMove>> NewRounds() {
    std::vector<Ref<RocketMove>> fresh;
    std::vector<const RocketMove*> active;
    for (const Ref<RocketMove>& r : Component::FindObjectsOfType<RocketMove>()) {
      if (!r->GetGameObject()->ActiveInHierarchy()) continue;
      active.push_back(r.Get());
      if (std::find(active_.begin(), active_.end(), r.Get()) == active_.end()) fresh.push_back(r);
    }
    active_ = std::move(active);
    return fresh;
  }

  Ref<BotManager> manager;
  Ref<LocalPlayer> rig;

 private:
  std::vector<const RocketMove*> active_;
};

}  // namespace battle_test
