#pragma once
// The player's world: the bots' fixture with the machine gun the account carries (weapon 1 of
// FixtureRecords.h), the rig's templates, and helpers to stand the rig up without a map, aim its
// camera and fire its shooter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BotsFixture.h"
#include "battle/player/CameraDeath.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/LocalWeapon.h"
#include "battle/player/PlayerController.h"
#include "battle/player/PlayerHealth.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/PlayerRotate.h"
#include "battle/player/PlayerShooter.h"
#include "battle/scene/BattleTraceReader.h"
#include "battle/scene/PlayerTemplates.h"
#include "config/gen/arsenal.h"
#include "engine/io/Input.h"

namespace battle_test {

class RigFixture : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    weapon = CarryMachineGun();
    PlayerTemplates::RegisterAll();
  }
  void TearDown() override {
    InputScript::Reset();
    BotsFixture::TearDown();
  }

  // The rig at the origin without a map, as the player manager would hold it, its weapon built.
  Ref<LocalPlayer> MakeRig() {
    Ref<GameObject> object = Templates::Instantiate("Player/LocalPlayer", Vector3::Zero(), Quaternion::Identity());
    PlayerManager::_localPlayer = object->GetComponent<LocalPlayer>();
    PlayerManager::myPlayer = object->GetTransform();
    // At a gun position, as the player manager stands it.
    PlayerManager::_localPlayer->PlayerController->SetEnabled(false);
    engine.Step();
    return PlayerManager::_localPlayer;
  }
  static Ref<Transform> Eye(const Ref<LocalPlayer>& rig) { return rig->PlayerShooter->cameraTransform; }
  // Points the camera at a world point for a shot fired before the next frame.
  static void AimAt(const Ref<LocalPlayer>& rig, Vector3 point) { Eye(rig)->LookAt(point); }
  // A collider with a tag on the bot, away from its body, on the enemy layer.
  static Ref<GameObject> AddPart(const Ref<BotNetwork>& bot, const std::string& name, const std::string& tag,
                                 Vector3 local) {
    Ref<GameObject> part = GameObject::Create(name, bot->GetTransform());
    part->GetTransform()->SetLocalPosition(local);
    part->SetLayer(9);
    part->SetTag(tag);
    part->AddComponent<SphereCollider>()->SetRadius(0.2f);
    return part;
  }
  // A trace of what follows, in memory.
  std::shared_ptr<MemoryTraceSink> StartTrace() {
    auto sink = std::make_shared<MemoryTraceSink>();
    BattleTrace::Start(sink);
    return sink;
  }
  static std::vector<TraceEvent> Events(const std::shared_ptr<MemoryTraceSink>& sink, std::string_view ev) {
    return BattleTraceReader::Only(BattleTraceReader::Parse(sink->lines), ev);
  }

  Ref<BM::Weapon> weapon;
};

}  // namespace battle_test
