/*
 * Builds the objects that enemy templates are made of. Child is the base of the other part
 * helpers: Hidden, Part and Zone all go through it and so share its layer, and WeakPoint is a Zone
 * that is also entered in the health component's list. BotRoot wires the hub, state and health
 * together on a new root.
 */
#include "enemies/common/TemplateKit.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/flow/StateController.h"
#include "engine/physics/Physics.h"

Ref<GameObject> TemplateKit::Child(const Ref<Transform>& parent, const std::string& name, Vector3 local) {
  Ref<GameObject> c = GameObject::Create(name, parent);
  c->GetTransform()->SetLocalPosition(local);
  c->SetLayer(kBotLayer);
  return c;
}

Ref<GameObject> TemplateKit::Hidden(const Ref<Transform>& parent, const std::string& name, Vector3 local) {
  Ref<GameObject> o = Child(parent, name, local);
  o->SetActive(false);
  return o;
}

Ref<Transform> TemplateKit::Part(const Ref<Transform>& parent, const std::string& name, Vector3 local) {
  return Child(parent, name, local)->GetTransform();
}

Ref<GameObject> TemplateKit::Round(const std::string& name) {
  // An empty name means no round and never reaches the template registry.
  return name.empty() ? Ref<GameObject>() : Templates::Get(name);
}

Ref<BotNetwork> TemplateKit::BotRoot(const std::string& model) {
  return BotRoot(model, [](const Ref<GameObject>& root) { return root->AddComponent<EnemyHealth>(); });
}

Ref<BotNetwork> TemplateKit::BotRoot(const std::string& model,
                                     const std::function<Ref<EnemyHealth>(const Ref<GameObject>&)>& addHealth) {
  Ref<GameObject> root = GameObject::Create(model);
  root->SetLayer(kBotLayer);
  auto hub = root->AddComponent<BotNetwork>();
  auto state = root->AddComponent<StateController>();
  state->botNet = hub;
  hub->state = state;
  // The hub and the state already point at each other when addHealth runs, so a callback can find
  // both on the root. What it returns becomes the hub's health.
  hub->health = addHealth(root);
  return hub;
}

AnimationCurve TemplateKit::Drift(float amplitude, float period) {
  // An amplitude of 0.5 and a period of 4 give 0, 0.5, 0, -0.5 and 0 at 0, 1, 2, 3 and 4 seconds.
  // The last key equals the first, so the loop repeats without a jump.
  AnimationCurve c{{0, 0}, {period / 4, amplitude}, {period / 2, 0}, {period * 3 / 4, -amplitude}, {period, 0}};
  c.SetPostWrapMode(WrapMode::Loop);
  return c;
}

void TemplateKit::Fail(const std::string& model, const std::string& why) {
  throw ArgumentError("enemy template '" + model + "': " + why);
}

Ref<BoxCollider> TemplateKit::Zone(const Ref<Transform>& parent, const std::string& name, const char* tag,
                                   Vector3 local, Vector3 size) {
  Ref<GameObject> o = Child(parent, name, local);
  o->SetTag(tag);
  auto box = o->AddComponent<BoxCollider>();
  box->SetSize(size);
  return box;
}

Ref<BoxCollider> TemplateKit::WeakPoint(const Ref<EnemyHealth>& health, const Ref<Transform>& parent,
                                        const std::string& name, Vector3 local, Vector3 size, const char* tag) {
  Ref<BoxCollider> box = Zone(parent, name, tag, local, size);
  // The health component must exist before its weak points are built.
  health->Weaknesses.push_back(box);
  return box;
}
