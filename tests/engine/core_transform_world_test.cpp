#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "engine/anim/Animation.h"
#include "engine/core/LonePoseWrites.h"
#include "engine/physics/Physics.h"

using namespace engine_test;

namespace {

// The world values worked out from the local values alone, up the parent links, in the order of
// operations every world read has always used: transforms keep their world values between
// writes, and what they hand out must match this to the last bit.
Vector3 ChainPoint(const Transform* t, Vector3 p) {
  for (; t; t = t->ParentPtr()) p = t->LocalPosition() + t->LocalRotation() * Vector3::Scale(t->LocalScale(), p);
  return p;
}
Vector3 ChainPosition(const Transform& t) { return ChainPoint(t.ParentPtr(), t.LocalPosition()); }
Quaternion ChainRotation(const Transform& t) {
  const Transform* p = t.ParentPtr();
  return p ? Quaternion::Normalize(ChainRotation(*p) * t.LocalRotation()) : t.LocalRotation();
}
Vector3 ChainScale(const Transform& t) {
  Vector3 s = t.LocalScale();
  for (const Transform* p = t.ParentPtr(); p; p = p->ParentPtr()) s = Vector3::Scale(s, p->LocalScale());
  return s;
}
Matrix4x4 ChainMatrix(const Transform& t) {
  Matrix4x4 local = Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
  const Transform* p = t.ParentPtr();
  return p ? ChainMatrix(*p) * local : local;
}
uint64_t ChainVersion(const Transform& t) {
  uint64_t v = 0;
  for (const Transform* p = &t; p; p = p->ParentPtr()) v = std::max(v, p->Version());
  return v;
}

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Lets a child go to another transform, keeping its world pose, while its own parent is destroyed.
struct LetsChildGo : Component {
  Ref<Transform> child;
  Transform* to = nullptr;
  void OnDestroy() override { child->SetParent(to, true); }
};

// a > b > c > d and e > f, with rotations and non-uniform scales at every level.
struct Hierarchy {
  Engine engine;
  std::vector<Ref<GameObject>> objects;
  std::vector<bool> destroyed;

  Hierarchy() {
    const char* names[] = {"a", "b", "c", "d", "e", "f"};
    const int parents[] = {-1, 0, 1, 2, -1, 4};
    const Vector3 positions[] = {{1, 2, 3}, {0, 1, 0}, {0.3f, -0.2f, 2}, {1, 1, 1}, {-4, 0, 2}, {0, 0, 1}};
    const Vector3 eulers[] = {{10, 20, 30}, {0, 45, 0}, {5, 0, -15}, {33, 17, 4}, {0, 90, 0}, {-20, 0, 0}};
    const Vector3 scales[] = {{2, 1, 0.5f}, {1, 3, 1}, {0.7f, 0.7f, 0.7f}, {1, 1, 2}, {1.5f, 1.5f, 1.5f}, {1, 2, 1}};
    for (int i = 0; i < 6; ++i) {
      objects.push_back(parents[i] < 0 ? GameObject::Create(names[i])
                                       : GameObject::Create(names[i], objects[parents[i]]->GetTransform()));
      const Ref<Transform>& t = objects[i]->GetTransform();
      t->SetLocalPosition(positions[i]);
      t->SetLocalEulerAngles(eulers[i]);
      t->SetLocalScale(scales[i]);
    }
    destroyed.assign(objects.size(), false);
  }
  Transform& T(int i) { return *objects[i]->GetTransform(); }

  // Reads every live transform, deepest first and then from the roots down, against the chain.
  void ExpectWorldValuesOfTheChain() {
    std::vector<int> order = {3, 2, 1, 0, 5, 4, 0, 1, 2, 3, 4, 5};
    for (int i : order) {
      if (destroyed[i]) continue;
      const Transform& t = T(i);
      SCOPED_TRACE(objects[i]->Name());
      EXPECT_TRUE(SameBits(t.Position(), ChainPosition(t)));
      EXPECT_TRUE(SameBits(t.Rotation(), ChainRotation(t)));
      EXPECT_TRUE(SameBits(t.LossyScale(), ChainScale(t)));
      EXPECT_TRUE(SameBits(t.LocalToWorldMatrix(), ChainMatrix(t)));
      EXPECT_EQ(t.ChainVersion(), ChainVersion(t));
    }
  }
};

enum class Op {
  Position,
  LocalPosition,
  Rotation,
  LocalEuler,
  LocalScale,
  RotateSelf,
  RotateWorld,
  RotateAround,
  LookAt,
  ParentKeepingWorld,  // under `other`, or to the roots when other is -1
  ParentKeepingLocal,
  DestroyLettingChildGo,  // destroys `node`; its child `other` goes to node's parent, world pose kept
  ClipMoveAndTurn,        // one frame of a clip setting the local x to value.x, then the local yaw to value.y
};

struct Step {
  Op op;
  int node;
  Vector3 value;
  int other = -1;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

void Apply(Hierarchy& h, const Step& s) {
  Transform& t = h.T(s.node);
  Transform* other = s.other < 0 ? nullptr : &h.T(s.other);
  switch (s.op) {
    case Op::Position:
      t.SetPosition(s.value);
      break;
    case Op::LocalPosition:
      t.SetLocalPosition(s.value);
      break;
    case Op::Rotation:
      t.SetRotation(Quaternion::Euler(s.value));
      break;
    case Op::LocalEuler:
      t.SetLocalEulerAngles(s.value);
      break;
    case Op::LocalScale:
      t.SetLocalScale(s.value);
      break;
    case Op::RotateSelf:
      t.Rotate(s.value, Space::Self);
      break;
    case Op::RotateWorld:
      t.Rotate(s.value, Space::World);
      break;
    case Op::RotateAround:
      t.RotateAround(s.value, {0, 1, 0}, 35);
      break;
    case Op::LookAt:
      t.LookAt(s.value);
      break;
    case Op::ParentKeepingWorld:
      t.SetParent(other, true);
      break;
    case Op::ParentKeepingLocal:
      t.SetParent(other, false);
      break;
    case Op::ClipMoveAndTurn: {
      auto clip = std::make_shared<AnimationClip>("move", 1.0f);
      clip->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, s.value.x, 1, s.value.x));
      clip->SetCurve("", AnimatedProperty::LocalEulerY, AnimationCurve::Linear(0, s.value.y, 1, s.value.y));
      auto animation = h.objects[s.node]->AddComponent<Animation>();
      animation->AddClip(clip);
      animation->Play("move");
      h.engine.Step();
      break;
    }
    case Op::DestroyLettingChildGo: {
      auto hook = h.objects[s.node]->AddComponent<LetsChildGo>();
      hook->child = other->GetGameObject()->GetTransform();
      hook->to = t.ParentPtr();
      EngineObject::Destroy(h.objects[s.node]);
      h.engine.Step();
      h.destroyed[s.node] = true;
      break;
    }
  }
}

TEST(TransformWorld, KeptWorldValuesMatchTheChainAfterEveryWrite) {
  const std::vector<Case> cases = {
      {"writes to a grandparent",
       {{Op::Position, 0, {5, -1, 2}},
        {Op::RotateWorld, 0, {0, 30, 10}},
        {Op::LocalScale, 0, {1, 0.25f, 4}},
        {Op::LocalPosition, 0, {0, 0, 0}}}},
      {"writes in the middle and at the leaf",
       {{Op::LocalEuler, 1, {90, 0, 0}},
        {Op::RotateSelf, 2, {0, 0, 45}},
        {Op::Rotation, 3, {10, 10, 10}},
        {Op::Position, 3, {7, 7, 7}},
        {Op::LocalScale, 1, {-1, 1, 1}}}},
      {"reparenting keeping the world pose",
       {{Op::ParentKeepingWorld, 2, {}, 5},
        {Op::Position, 4, {3, 3, 3}},
        {Op::ParentKeepingWorld, 2, {}, -1},
        {Op::RotateWorld, 2, {0, 15, 0}},
        {Op::ParentKeepingWorld, 4, {}, 3}}},
      {"reparenting keeping the local values",
       {{Op::ParentKeepingLocal, 1, {}, 5},
        {Op::RotateSelf, 5, {20, 0, 0}},
        {Op::LocalScale, 4, {1, 0.5f, 2}},
        {Op::ParentKeepingLocal, 1, {}, 0}}},
      {"moves, then turns and scales above and below them",
       {{Op::Position, 0, {5, -1, 2}},
        {Op::LocalEuler, 0, {0, 40, 0}},
        {Op::ClipMoveAndTurn, 0, {-3, 60, 0}},
        {Op::RotateSelf, 1, {0, 0, 30}},
        {Op::ClipMoveAndTurn, 1, {2, 25, 0}},
        {Op::LocalScale, 0, {2, 2, 2}},
        {Op::Position, 2, {1, 1, 1}},
        {Op::Rotation, 3, {0, 90, 0}},
        {Op::Position, 1, {0, 4, 0}},
        {Op::ParentKeepingLocal, 3, {}, 4}}},
      {"turning and facing",
       {{Op::RotateAround, 1, {2, 0, 2}}, {Op::LookAt, 3, {-5, 4, 10}}, {Op::RotateAround, 0, {0, 0, 0}}}},
      {"a destroyed parent lets its child go",
       {{Op::DestroyLettingChildGo, 1, {}, 2},
        {Op::Position, 0, {-3, 1, 0}},
        {Op::LocalScale, 0, {3, 3, 0.5f}},
        {Op::ParentKeepingWorld, 0, {}, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hierarchy h;
    h.ExpectWorldValuesOfTheChain();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      Apply(h, c.steps[i]);
      h.ExpectWorldValuesOfTheChain();
    }
  }
}

// A query after a move sees it even when the moved collider's world values were read in between.
TEST(TransformWorld, QueriesSeeAMoveUpTheChainThatWasAlreadyRead) {
  enum class Move { GrandparentPosition, ParentScale, ReparentKeepingLocal, GrandparentTurn };
  struct MoveCase {
    const char* name;
    Move move;
    float distance;  // along +Z from the origin; negative: no hit
  };
  const MoveCase cases[] = {
      {"grandparent moved", Move::GrandparentPosition, 14.5f},
      {"parent scaled", Move::ParentScale, 19.0f},
      {"moved under another root", Move::ReparentKeepingLocal, 39.5f},
      {"grandparent turned away", Move::GrandparentTurn, -1.0f},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    auto grandparent = GameObject::Create("grandparent");
    auto parent = GameObject::Create("parent", grandparent->GetTransform());
    auto head = GameObject::Create("Head", parent->GetTransform());
    auto other = GameObject::Create("other");
    other->GetTransform()->SetPosition({0, 0, 30});
    head->GetTransform()->SetLocalPosition({0, 0, 10});
    head->AddComponent<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-5f);

    switch (c.move) {
      case Move::GrandparentPosition:
        grandparent->GetTransform()->SetPosition({0, 0, 5});
        break;
      case Move::ParentScale:
        parent->GetTransform()->SetLocalScale({2, 2, 2});
        break;
      case Move::ReparentKeepingLocal:
        head->GetTransform()->SetParent(other->GetTransform(), false);
        break;
      case Move::GrandparentTurn:
        grandparent->GetTransform()->Rotate({0, 180, 0});
        break;
    }
    const Transform& t = *head->GetTransform();
    EXPECT_TRUE(SameBits(t.Position(), ChainPosition(t)));
    EXPECT_TRUE(SameBits(t.Rotation(), ChainRotation(t)));
    EXPECT_TRUE(SameBits(t.LossyScale(), ChainScale(t)));
    for (int query = 0; query < 2; ++query) {
      if (c.distance < 0) {
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
      } else {
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
      }
    }
  }
}

// World points and vectors back to local ones: undone from the root down, one transform at a time,
// as these reads have always been worked out.
Vector3 ChainInversePoint(const Transform& t, Vector3 p) {
  if (const Transform* parent = t.ParentPtr()) p = ChainInversePoint(*parent, p);
  const Vector3 s = t.LocalScale();
  auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
  return Vector3::Scale({inv(s.x), inv(s.y), inv(s.z)},
                        Quaternion::Inverse(t.LocalRotation()) * (p - t.LocalPosition()));
}
Vector3 ChainInverseVector(const Transform& t, Vector3 v) {
  if (const Transform* parent = t.ParentPtr()) v = ChainInverseVector(*parent, v);
  const Vector3 s = t.LocalScale();
  auto inv = [](float x) { return x == 0.0f ? 0.0f : 1.0f / x; };
  return Vector3::Scale({inv(s.x), inv(s.y), inv(s.z)}, Quaternion::Inverse(t.LocalRotation()) * v);
}
Vector3 ChainVector(const Transform* t, Vector3 v) {
  for (; t; t = t->ParentPtr()) v = t->LocalRotation() * Vector3::Scale(t->LocalScale(), v);
  return v;
}

// Chains of every length, short ones and ones longer than the usual, each level turned, moved and
// scaled unevenly (one with a zero scale): the four conversions must give the chain's bits.
TEST(TransformWorld, ConversionsUpAndDownChainsOfAnyLengthMatchTheChain) {
  for (int depth : {1, 2, 15, 16, 17, 30}) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    Engine engine;
    Ref<GameObject> leaf;
    for (int i = 0; i < depth; ++i) {
      leaf = leaf ? GameObject::Create("level", leaf->GetTransform()) : GameObject::Create("level");
      const float f = static_cast<float>(i);
      Transform& t = *leaf->GetTransform();
      t.SetLocalPosition({0.5f + f * 0.1f, -0.25f * f, 1.0f});
      t.SetLocalEulerAngles({7.0f * f, 13.0f + 11.0f * f, -3.0f * f});
      t.SetLocalScale(i == 3 ? Vector3(1.0f, 0.0f, 1.0f) : Vector3(1.0f + 0.05f * f, 0.9f, 1.1f - 0.02f * f));
    }
    const Transform& t = *leaf->GetTransform();
    for (const Vector3 p : {Vector3(0, 0, 0), Vector3(1.5f, -2, 3.25f), Vector3(-40, 12, 0.5f)}) {
      SCOPED_TRACE(::testing::Message() << p);
      EXPECT_TRUE(SameBits(t.TransformPoint(p), ChainPoint(&t, p)));
      EXPECT_TRUE(SameBits(t.TransformVector(p), ChainVector(&t, p)));
      EXPECT_TRUE(SameBits(t.InverseTransformPoint(p), ChainInversePoint(t, p)));
      EXPECT_TRUE(SameBits(t.InverseTransformVector(p), ChainInverseVector(t, p)));
    }
  }
}

// Chains whose levels neither turn nor scale (zeros of either sign in the turn's axis part) give
// the chain's bits too, for points and offsets holding negative zeros, denormals and infinities,
// where a shortcut that skipped the turn would keep a -0 the turn makes +0.
TEST(TransformWorld, PointsThroughUnturnedChainsMatchTheChain) {
  const float inf = std::numeric_limits<float>::infinity(), tiny = std::numeric_limits<float>::denorm_min();
  struct Level {
    Vector3 position;
    Quaternion rotation;
  };
  const Quaternion unturned(0, 0, 0, 1), negativeAxis(-0.0f, 0, -0.0f, 1), turned = Quaternion::Euler(0, 90, 0);
  const std::vector<std::vector<Level>> chains = {
      {{{-0.0f, -0.0f, -0.0f}, unturned}},
      {{{-0.0f, 0, -0.0f}, negativeAxis}, {{-0.0f, -0.0f, -0.0f}, unturned}},
      {{{3, -0.0f, 0}, turned}, {{-0.0f, 2, -0.0f}, unturned}, {{0, 0, -0.0f}, negativeAxis}},
      {{{tiny, -tiny, 0}, unturned}, {{1, 2, 3}, unturned}},
  };
  const std::vector<Vector3> points = {{-0.0f, -0.0f, -0.0f}, {0, -0.0f, 1},    {tiny, -tiny, -0.0f},
                                       {inf, 1, -0.0f},       {-inf, -0.0f, 2}, {1.5f, -2, 3.25f}};
  for (size_t c = 0; c < chains.size(); ++c) {
    SCOPED_TRACE("chain " + std::to_string(c));
    Engine engine;
    Ref<GameObject> leaf;
    for (const Level& level : chains[c]) {
      leaf = leaf ? GameObject::Create("level", leaf->GetTransform()) : GameObject::Create("level");
      leaf->GetTransform()->SetLocalPositionAndRotation(level.position, level.rotation);
    }
    const Transform& t = *leaf->GetTransform();
    for (const Vector3 p : points) {
      SCOPED_TRACE(::testing::Message() << p);
      EXPECT_TRUE(SameBits(t.TransformPoint(p), ChainPoint(&t, p)));
    }
    EXPECT_TRUE(SameBits(t.Position(), ChainPosition(t)));
  }
}

}  // namespace

// A transform that hears of its changes, as rect layout does, and counts what it heard.
class HearingTransform : public Transform {
 public:
  HearingTransform() { ReportChanges(); }
  int heard = 0;

 protected:
  void OnTransformChanged() override { ++heard; }
};

// A world or local write that comes to the local values the transform already holds, bit for bit,
// changes nothing: no new version, no change anywhere (so kept world values, shapes and boxes
// stay); any other value, even a zero of the other sign, is a change.
TEST(TransformWorld, AWriteOfTheHeldValuesChangesNoStamp) {
  Engine engine;
  auto parent = GameObject::Create("parent");
  auto child = GameObject::Create("child", parent->GetTransform());
  Transform& t = *child->GetTransform();
  Transform& root = *parent->GetTransform();
  // A parent whose way back from world to local values is exact, so that the child's own world
  // values come back to its local ones.
  root.SetPosition({2, 1, -3});
  root.SetLocalScale({2, 2, 2});
  t.SetLocalPosition({1, 0, 2});
  struct WriteCase {
    const char* name;
    std::function<void()> write;
    bool changes;
  };
  const std::vector<WriteCase> cases = {
      {"the child's own world position", [&] { t.SetPosition(t.Position()); }, false},
      {"the child's own world rotation", [&] { t.SetRotation(t.Rotation()); }, false},
      {"the root's own position", [&] { root.SetPosition(root.Position()); }, false},
      {"the root's own rotation", [&] { root.SetRotation(root.Rotation()); }, false},
      {"the root turned", [&] { root.SetRotation(Quaternion::Euler(0, 30, 0)); }, true},
      {"the root's own rotation once turned", [&] { root.SetRotation(root.Rotation()); }, false},
      {"the root moved",
       [&] {
         root.SetPosition(root.Position() + Vector3{0, 0, 1});
       },
       true},
      {"the child turned", [&] { t.SetRotation(Quaternion::Euler(0, 90, 0)); }, true},
      {"the root to the origin",
       [&] {
         root.SetPosition({0, 0, 0});
       },
       true},
      {"the root to the origin with a negative zero",
       [&] {
         root.SetPosition({-0.0f, 0, 0});
       },
       true},
      // Each of these differs from the value before it in one coordinate alone, a sign of zero.
      {"the root's y alone",
       [&] {
         root.SetPosition({-0.0f, -0.0f, 0});
       },
       true},
      {"the root's z alone",
       [&] {
         root.SetPosition({-0.0f, -0.0f, -0.0f});
       },
       true},
      {"the root's own position of negative zeros",
       [&] {
         root.SetPosition({-0.0f, -0.0f, -0.0f});
       },
       false},
      {"the root unturned",
       [&] {
         root.SetRotation({0, 0, 0, 1});
       },
       true},
      {"the root's rotation's z alone",
       [&] {
         root.SetRotation({0, 0, -0.0f, 1});
       },
       true},
      {"the root's rotation's y alone",
       [&] {
         root.SetRotation({0, -0.0f, -0.0f, 1});
       },
       true},
      {"the root's rotation's x alone",
       [&] {
         root.SetRotation({-0.0f, -0.0f, -0.0f, 1});
       },
       true},
      {"the root's rotation's w alone",
       [&] {
         root.SetRotation({-0.0f, -0.0f, -0.0f, -1});
       },
       true},
      {"the root's own rotation of negative zeros",
       [&] {
         root.SetRotation({-0.0f, -0.0f, -0.0f, -1});
       },
       false},
      {"the child's own local position", [&] { t.SetLocalPosition(t.LocalPosition()); }, false},
      {"the child's own local rotation", [&] { t.SetLocalRotation(t.LocalRotation()); }, false},
      {"the child's own local scale", [&] { t.SetLocalScale(t.LocalScale()); }, false},
      {"the root's own local position and rotation",
       [&] { root.SetLocalPositionAndRotation(root.LocalPosition(), root.LocalRotation()); }, false},
      {"the root's own local scale", [&] { root.SetLocalScale(root.LocalScale()); }, false},
      {"the child's local position with a negative zero",
       [&] {
         t.SetLocalPosition({1, -0.0f, 2});
       },
       true},
      {"the child's local rotation turned", [&] { t.SetLocalRotation(Quaternion::Euler(0, 0, 45)); }, true},
      {"the same turn written unnormalised",
       [&] {
         const Quaternion q = Quaternion::Euler(0, 0, 45);
         t.SetLocalRotation({q.x * 2, q.y * 2, q.z * 2, q.w * 2});
       },
       false},
      {"the root's local scale grown",
       [&] {
         root.SetLocalScale({2, 2, 4});
       },
       true},
      {"the root's own local position with a new rotation",
       [&] { root.SetLocalPositionAndRotation(root.LocalPosition(), Quaternion::Euler(10, 0, 0)); }, true},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 position = t.Position();
    const uint64_t version = t.ChainVersion(), counter = Transform::ChangeCounter();
    c.write();
    EXPECT_EQ(Transform::ChangeCounter() != counter, c.changes);
    EXPECT_EQ(t.ChainVersion() != version, c.changes);
    if (!c.changes) {
      EXPECT_TRUE(SameBits(t.Position(), position));
    }
    EXPECT_TRUE(SameBits(t.Position(), ChainPosition(t)));
    EXPECT_TRUE(SameBits(t.Rotation(), ChainRotation(t)));
  }
}

// Only a pose write to a transform with neither parent nor children counts as lone: a reader that
// keeps parented poses through lone writes must never miss a write up a chain.
TEST(TransformWorld, OnlyAWriteToATransformWithNeitherParentNorChildrenCountsAsLone) {
  Engine engine;
  auto parent = GameObject::Create("parent");
  auto child = GameObject::Create("child", parent->GetTransform());
  auto lone = GameObject::Create("lone");
  Transform& t = *child->GetTransform();
  Transform& root = *parent->GetTransform();
  Transform& alone = *lone->GetTransform();
  struct WriteCase {
    const char* name;
    std::function<void()> write;
    bool lone;
  };
  const std::vector<WriteCase> cases = {
      {"the lone root moved",
       [&] {
         alone.SetPosition({1, 2, 3});
       },
       true},
      {"the lone root turned", [&] { alone.SetRotation(Quaternion::Euler(0, 40, 0)); }, true},
      {"the root with a child moved",
       [&] {
         root.SetPosition({4, 0, 0});
       },
       false},
      {"the root with a child turned", [&] { root.SetRotation(Quaternion::Euler(0, 20, 0)); }, false},
      {"the child moved",
       [&] {
         t.SetPosition({0, 5, 0});
       },
       false},
      {"the child turned", [&] { t.SetRotation(Quaternion::Euler(10, 0, 0)); }, false},
      {"the lone root's local position written",
       [&] {
         alone.SetLocalPosition({7, 0, 0});
       },
       false},
      {"the lone root made the child's parent", [&] { t.SetParent(&alone, true); }, false},
      {"the former lone root, now a parent, moved",
       [&] {
         alone.SetPosition({0, 0, 9});
       },
       false},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const uint64_t counter = Transform::ChangeCounter(), count = LonePoseWrites::Count();
    c.write();
    ASSERT_NE(Transform::ChangeCounter(), counter);
    EXPECT_EQ(LonePoseWrites::Count() - count == Transform::ChangeCounter() - counter, c.lone);
  }
}

// A transform that hears of its changes is told of every local write, one of the values it holds
// too: rect layout rewrites its own position to announce an edit of its other layout values.
TEST(TransformWorld, ATransformThatHearsOfChangesIsToldOfEveryLocalWrite) {
  Engine engine;
  auto object = GameObject::Create<HearingTransform>("hearing");
  auto& t = static_cast<HearingTransform&>(*object->GetTransform());
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalRotation(Quaternion::Euler(0, 30, 0));
  t.SetLocalScale({2, 2, 2});
  const std::vector<std::pair<const char*, std::function<void()>>> writes = {
      {"its own local position", [&] { t.SetLocalPosition(t.LocalPosition()); }},
      {"its own local rotation", [&] { t.SetLocalRotation(t.LocalRotation()); }},
      {"its own local scale", [&] { t.SetLocalScale(t.LocalScale()); }},
      {"its own local position and rotation",
       [&] { t.SetLocalPositionAndRotation(t.LocalPosition(), t.LocalRotation()); }},
  };
  for (const auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    const uint64_t version = t.Version();
    const int heard = t.heard;
    write();
    EXPECT_EQ(t.heard, heard + 1);
    EXPECT_NE(t.Version(), version);
  }
}
