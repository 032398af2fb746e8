#pragma once
// What every enemy template builder shares: the root on the bot layer with its hub, its state
// machine (which holds its statistics) and its health, named children on the same layer, and the
// registration error naming the model.
#include <functional>
#include <string>

#include "battle/flow/BotNetwork.h"
#include "engine/math/Curve.h"

class BoxCollider;
class EnemyHealth;

namespace TemplateKit {
inline constexpr int kBotLayer = 9;
Ref<BotNetwork> BotRoot(const std::string& model);
// The same root whose health component `addHealth` adds (a kind with weak points of its own).
Ref<BotNetwork> BotRoot(const std::string& model,
                        const std::function<Ref<EnemyHealth>(const Ref<GameObject>&)>& addHealth);
Ref<GameObject> Child(const Ref<Transform>& parent, const std::string& name, Vector3 local);
// A child that starts hidden, and a child's transform.
Ref<GameObject> Hidden(const Ref<Transform>& parent, const std::string& name, Vector3 local);
Ref<Transform> Part(const Ref<Transform>& parent, const std::string& name, Vector3 local);
// A hit zone: a child tagged with its zone ("Body", "Head", "WeakPoint", ...) holding a box of `size`.
Ref<BoxCollider> Zone(const Ref<Transform>& parent, const std::string& name, const char* tag, Vector3 local,
                      Vector3 size);
// A weak point: a hit zone tagged `tag` ("WeakPoint" unless told otherwise) holding a box of
// `size`, counted among `health`'s weak points so that hits on it are matched by its name.
Ref<BoxCollider> WeakPoint(const Ref<EnemyHealth>& health, const Ref<Transform>& parent, const std::string& name,
                           Vector3 local, Vector3 size, const char* tag = "WeakPoint");
// The registered template of a round, or none for no name.
Ref<GameObject> Round(const std::string& name);
// A looping sway of the given amplitude and period (0, up, 0, down, 0), for bobbing bodies.
AnimationCurve Drift(float amplitude, float period);
[[noreturn]] void Fail(const std::string& model, const std::string& why);
}  // namespace TemplateKit
