/*
 * Builds two enemies that are not ordinary vehicles, the layered shield and the boss carrier, and
 * registers them on request by model name. RegisterModel puts the projectile templates in place
 * first, because both builders look up the enemy explosion. Each builder starts from a bot root,
 * adds its colliders and then hands the hub and child objects to the one component that runs the
 * enemy.
 */
#include "enemies/models/SpecialEnemyTemplates.h"

#include <string>

#include "battle/flow/HealthBarController.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/vehicles/FragmentShieldScript.h"
#include "enemies/vehicles/SetupBeforeAppearing.h"

namespace {
using TemplateKit::Child;

// One armour plate per layout (the car's shield points 0, 1 and 2), each with the points the fire
// assist checks on it; all hidden until the car picks the layout.
struct Plate {
  Vector3 center, size;
  std::vector<Vector3> aimPoints;
};
// Each plate stands on the ground: its centre height is half its size, as in 3 and 6, or 1.75 and
// 3.5. Aim points are in the root's space, not the plate's, and share their plate's x and z, so
// moving a plate means moving its points too.
const Plate kPlates[] = {
    {{0, 3, 0.5f}, {2.4f, 6, 0.3f}, {{0, 2, 0.5f}, {0, 4.5f, 0.5f}}},
    {{1, 1.75f, -1}, {2, 3.5f, 0.3f}, {{1, 1.2f, -1}, {1, 2.6f, -1}}},
    {{-1, 1.7f, 0}, {2, 3.4f, 0.3f}, {{-1, 1.2f, 0}, {-1, 2.5f, 0}}},
};

Ref<GameObject> BuildFragmentShield() {
  Ref<BotNetwork> hub = TemplateKit::BotRoot("enemy_fragment_shield");
  Ref<GameObject> root = hub->GetGameObject();
  auto shield = root->AddComponent<FragmentShieldScript>();
  shield->botNetwork = hub;
  // One list for each entry of kPlates, in the same order. The loop below indexes this array by
  // plate, so a fourth plate would need a fourth list here or the index would run past the end.
  std::vector<Ref<Transform>>* aims[] = {&shield->listFireAissistPosion0, &shield->listFireAissistPosion1,
                                         &shield->listFireAissistPosion2};
  for (size_t i = 0; i < std::size(kPlates); ++i) {
    Ref<GameObject> plate = Child(root->GetTransform(), "Fragment" + std::to_string(i), kPlates[i].center);
    plate->SetTag("Body");
    plate->AddComponent<BoxCollider>()->SetSize(kPlates[i].size);
    plate->SetActive(false);
    shield->listFragment.push_back(plate);
    // Aim points are children of the root rather than of the plate, so they stay active while the
    // plate is hidden.
    for (size_t k = 0; k < kPlates[i].aimPoints.size(); ++k)
      aims[i]->push_back(
          Child(root->GetTransform(), "FireAssist" + std::to_string(i) + std::to_string(k), kPlates[i].aimPoints[k])
              ->GetTransform());
  }
  // Needs the loop above to have filled listFragment. The hub's point is plate 0, whichever layout
  // is shown later.
  hub->legal = shield->listFragment.front()->GetTransform();
  // The hub and the shield share one bar transform, so it has to be created before either is set.
  shield->healthBar = HealthBarController::AddTo(root, hub, FragmentShieldScript::kHealthBar2)->healthBarTrans;
  hub->healthBar = shield->healthBar;
  shield->Step2 = Child(root->GetTransform(), "Wreck", Vector3::Zero());
  shield->Step2->SetActive(false);
  shield->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  return root;
}

Ref<GameObject> BuildBossCarrier() {
  Ref<BotNetwork> hub = TemplateKit::BotRoot("enemy_boss_carrier");
  Ref<GameObject> root = hub->GetGameObject();
  Ref<GameObject> body = Child(root->GetTransform(), "Body", Vector3::Zero());
  body->SetTag("Body");
  body->AddComponent<BoxCollider>()->SetSize({4, 3, 12});
  hub->legal = body->GetTransform();
  auto entrance = root->AddComponent<SetupBeforeAppearing>();
  entrance->botNet = hub;
  // The rotor is a sibling of the body, so turning it leaves the body's collider still.
  entrance->rotabody = Child(root->GetTransform(), "Rotor", {0, 2, 0})->GetTransform();
  entrance->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  entrance->height = 25;
  entrance->angle = 40;
  entrance->distance = 120;
  return root;
}
}  // namespace

void SpecialEnemyTemplates::RegisterModel(const std::string& model) {
  ProjectileTemplates::RegisterAll();
  // The constants already include "Bot/", so the model must come without it: "enemy_boss_carrier"
  // matches, while "Bot/enemy_boss_carrier" would get the prefix twice and end in Fail.
  const std::string name = "Bot/" + model;
  if (name == kFragmentShield) {
    if (!Templates::Contains(kFragmentShield))
      Templates::Register(kFragmentShield, [] { return BuildFragmentShield(); });
  } else if (name == kBossCarrier) {
    if (!Templates::Contains(kBossCarrier)) Templates::Register(kBossCarrier, [] { return BuildBossCarrier(); });
  } else {
    TemplateKit::Fail(model, "not one of the special enemies");
  }
}
