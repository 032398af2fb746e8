/*
 * Builds the soldiers' container in code and registers the builder under its bot name. The builder
 * hangs the shell, door wings and places on one root as named children, then hands their
 * transforms to the ContainerController together with the soldiers' animator controller. The
 * rocket is looked up while the container is being built, so its template has to be registered by
 * then.
 */
#include "enemies/models/ContainerTemplates.h"

#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/models/ContainerController.h"
#include "engine/anim/Controller.h"
#include "engine/physics/Physics.h"

namespace {
using TemplateKit::Child;

// One controller is made on the first call and shared by later callers, so a change to it reaches
// every soldier using it. Dead can be entered from any state and has no transition out.
std::shared_ptr<AnimatorController> ContainerSoldierController() {
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("ContainerSoldier");
    for (const char* trigger : {"Dead", "Reload", "FireBzk", "FireGun", "ChangeWP"}) c->AddTrigger(trigger);
    c->AddBool("Run");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1, WrapMode::Loop));
    base.AddState("Run", std::make_shared<AnimationClip>("Run", 1, WrapMode::Loop));
    base.AddState("Dead", std::make_shared<AnimationClip>("Dead", 1.5f));
    base.AddTransition("Idle", "Run").If("Run");
    base.AddTransition("Run", "Idle").IfNot("Run");
    base.AddAnyStateTransition("Dead").If("Dead");
    return c;
  }();
  return controller;
}

Ref<GameObject> BuildContainer() {
  Ref<BotNetwork> hub = TemplateKit::BotRoot("enemy_container");
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  Ref<GameObject> shell = Child(rootTrans, "Shell", {0, 1.3f, 0});
  shell->SetTag("Body");
  shell->AddComponent<BoxCollider>()->SetSize({2.4f, 2.6f, 6});
  hub->legal = Child(rootTrans, "legal", {0, 2, 0})->GetTransform();
  auto container = root->AddComponent<ContainerController>();
  container->botNet = hub;
  // Each look owns a pair of wings at the front end of the shell (z = 3 is half its length of 6),
  // so a colour brings its own doors. Green has index 0, Blue index 1.
  for (const char* colour : {"Green", "Blue"}) {
    Ref<GameObject> look = Child(rootTrans, colour, Vector3::Zero());
    Child(look->GetTransform(), "WingLeft", {-1.2f, 1.3f, 3});
    Child(look->GetTransform(), "WingRight", {1.2f, 1.3f, 3});
    container->containerColor.push_back(look);
  }
  container->listSpawnBotLocation = {Child(rootTrans, "InsideLeft", {-0.6f, 0, 1.5f})->GetTransform(),
                                     Child(rootTrans, "InsideRight", {0.6f, 0, 1.5f})->GetTransform()};
  container->listBotAttackBotLocation = {Child(rootTrans, "AttackLeft", {-2.5f, 0, 6})->GetTransform(),
                                         Child(rootTrans, "AttackRight", {2.5f, 0, 6})->GetTransform()};
  container->newBotAtor = ContainerSoldierController();
  container->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  return root;
}
}  // namespace

// Another name fails before the registry is touched; a repeated call finds the template and does
// nothing.
void ContainerTemplates::RegisterModel(const std::string& model) {
  if (model != "enemy_container") TemplateKit::Fail(model, "not the soldiers' container");
  if (!Templates::Contains("Bot/enemy_container")) Templates::Register("Bot/enemy_container", BuildContainer);
}
