/*
 * Checks reward list merging and scaling, JSON copies and comparison, enum conversion, and the
 * helpers that turn engine vectors and scene objects into configuration records. Reward tests feed
 * small hand-made records through one helper and compare both the numbers and the object identity,
 * since sharing or copying a reference is part of the result. The house test builds a little scene
 * under a live engine, converts its marker to a record, then empties and nulls the marker's fields
 * to separate the two outcomes.
 */
#include <gtest/gtest.h>

#include "config/helper/VMF_HelperRecords.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "engine/loop/Engine.h"

namespace {

namespace M = ::Korvane::ConfigData::Models;
using ::Korvane::ConfigData::Enums::RewardType;

// Spreads the bounds one either side of the quantity, so 10 gives minimum 9 and maximum 11. The
// three differing numbers let a test notice a helper that mixes up the fields.
Ref<M::RewardItem> RecordReward(RewardType kind, int32_t id, int32_t quantity) {
  return New<M::RewardItem>(kind, id, quantity - 1, quantity + 1, quantity);
}

TEST(VMF_HelperRecords, MergeSumsPerKindAndItem) {
  auto gold = RecordReward(RewardType::Currency, 1, 10);
  // Only this record gets a map and a level, so finding them in the merged result shows they come
  // from the first record of the group.
  gold->Base = NewMap<int32_t, float>();
  gold->Level = 3;
  auto items =
      NewList<Ref<M::RewardItem>>({gold, RecordReward(RewardType::Currency, 2, 5),
                                   RecordReward(RewardType::Currency, 1, 7), RecordReward(RewardType::Exp, 1, 4)});
  List<Ref<M::RewardItem>> merged = VMF_Helper::MergeRewardItems(items);
  // Four inputs become three because kind and id together form the key: the two Currency 1 records
  // join, while Exp 1 stays apart despite the same id. Groups keep the order of first appearance.
  ASSERT_EQ(merged->size(), 3u);
  const auto& first = (*merged)[0];
  // The bounds are summed like the quantity: 10 + 7 = 17, 9 + 6 = 15 and 11 + 8 = 19.
  EXPECT_EQ(first->Quantity, 17);
  EXPECT_EQ(first->QuantityMin, 15);
  EXPECT_EQ(first->QuantityMax, 19);
  EXPECT_EQ(first->Level, 3);
  EXPECT_EQ(first->Base, gold->Base);  // the same map, not a copy
  EXPECT_NE(first, gold);
  EXPECT_EQ(gold->Quantity, 10);  // the input is not changed
  EXPECT_EQ((*merged)[1]->ItemId, 2);
  EXPECT_EQ((*merged)[2]->RewardType, RewardType::Exp);
}

TEST(VMF_HelperRecords, RewardScaleCutsTowardZero) {
  auto r = RecordReward(RewardType::Currency, 9, 7);
  r->Level = 4;
  r->ObjectId = "x";
  // The scale is a divisor, and each number is divided on its own: 7 / 2 gives 3, the minimum 6 /
  // 2 gives 3 and the maximum 8 / 2 gives 4.
  List<Ref<M::RewardItem>> scaled = VMF_Helper::GetRewardScale(NewList<Ref<M::RewardItem>>({r}), 2);
  ASSERT_EQ(scaled->size(), 1u);
  EXPECT_EQ((*scaled)[0]->Quantity, 3);
  EXPECT_EQ((*scaled)[0]->QuantityMin, 3);
  EXPECT_EQ((*scaled)[0]->QuantityMax, 4);
  EXPECT_EQ((*scaled)[0]->ItemId, 9);
  // Level and ObjectId were set on the input, yet the scaled record has their defaults; they are
  // not carried over.
  EXPECT_EQ((*scaled)[0]->Level, 0);
  EXPECT_TRUE((*scaled)[0]->ObjectId.IsNull());
  EXPECT_TRUE(VMF_Helper::GetRewardScale(nullptr, 2)->empty());
  // A zero scale saturates instead of being undefined.
  EXPECT_EQ((*VMF_Helper::GetRewardScale(NewList<Ref<M::RewardItem>>({r}), 0))[0]->Quantity, INT32_MAX);
}

TEST(VMF_HelperRecords, CloneAndCompareThroughJson) {
  auto r = RecordReward(RewardType::Weapon, 3, 2);
  r->Base = NewMap<int32_t, float>();
  r->Base->Add(1, 0.5f);
  Ref<M::RewardItem> copy = VMF_Helper::Clone(r);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, r);
  // The copy is deep: the nested map is a new object too, unlike the merge, which shares it.
  EXPECT_NE(copy->Base, r->Base);
  EXPECT_EQ(copy->Base->Get(1), 0.5f);
  EXPECT_TRUE(VMF_Helper::JSONEquals(copy, r));
  copy->Quality = 1;
  EXPECT_FALSE(VMF_Helper::JSONEquals(copy, r));
  // Two null references count as equal, a null and a record do not.
  EXPECT_TRUE(VMF_Helper::JSONEquals(Ref<M::RewardItem>(), Ref<M::RewardItem>()));
  EXPECT_FALSE(VMF_Helper::JSONEquals(r, Ref<M::RewardItem>()));
  EXPECT_FALSE(VMF_Helper::JSONEquals(New<M::Vector3D>(), New<M::Vector2D>()));
  // A list of records without a Clone of their own is copied through JSON as a whole.
  auto points = NewList<Ref<M::Vector3D>>({New<M::Vector3D>(1, 2, 3)});
  auto copied = VMF_Helper::Clone(points);
  EXPECT_NE(copied, points);
  EXPECT_NE((*copied)[0], (*points)[0]);
  EXPECT_TRUE(VMF_Helper::JSONEquals(copied, points));
}

TEST(VMF_HelperRecords, ConvertByNameOrNumber) {
  EXPECT_EQ(VMF_Helper::Convert<RewardType>(Str("Exp")), RewardType::Exp);
  EXPECT_EQ(VMF_Helper::Convert<RewardType>(Str("4")), RewardType::Currency);
  EXPECT_EQ(VMF_Helper::Convert<RewardType>(7), RewardType::Ammo);
  // Names are matched with their case, so "exp" is refused although "Exp" converts.
  EXPECT_THROW(VMF_Helper::Convert<RewardType>(Str("exp")), ArgumentError);
  EXPECT_THROW(VMF_Helper::Convert<RewardType>(Str("250")), ArgumentError);
}

TEST(VelmorExtensionsRecords, PointsAndProfiles) {
  using namespace VelmorExtensions;
  EXPECT_EQ(ToVector3(ToVector3D({1, -2, 3.5f})), Vector3(1, -2, 3.5f));
  auto p2 = New<M::Vector2D>(4, 5);
  EXPECT_EQ(ToVector2(p2), Vector2(4, 5));
  // A null list, an empty list and a null first element all give the zero vector.
  EXPECT_EQ(ToVector3(List<Ref<M::Vector3D>>()), Vector3::Zero());
  EXPECT_EQ(ToVector3(NewList<Ref<M::Vector3D>>()), Vector3::Zero());
  EXPECT_EQ(ToVector3(NewList<Ref<M::Vector3D>>({Ref<M::Vector3D>()})), Vector3::Zero());
  EXPECT_EQ(ToVector3(NewList<Ref<M::Vector3D>>({New<M::Vector3D>(7, 8, 9)})), Vector3(7, 8, 9));
  auto prof = New<M::BotNetProfile>();
  SetData(prof, 100, 4, 12, "bot");
  EXPECT_EQ(prof->Score, 100);
  EXPECT_EQ(prof->Kill, 4);
  EXPECT_EQ(prof->Weapon, 12);
  EXPECT_EQ(prof->Name, "bot");
}

}  // namespace

namespace {

// The fields the battle's house marker carries.
class HouseMarker : public Component {
 public:
  // For these lists null and empty are different inputs to the conversion, so the test below sets
  // both.
  List<Ref<Transform>> SpawnPoints, BotDestinations, HidePoints;
  Ref<Transform> AttackPoint;
  bool BotHouse = false, BazokaHouse = false, PlayerHouse = false;
  int32_t MoveType = 0;
};

// The parent is attached before the position is set. A child placed at (101, 0, 2) under a root at
// (100, 0, 0) is expected back with those same numbers, not as an offset from the root.
Ref<Transform> Node(const char* name, Vector3 position, const Ref<Transform>& parent = nullptr) {
  Ref<GameObject> g = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
  g->GetTransform()->SetPosition(position);
  return g->GetTransform();
}

TEST(VelmorExtensionsRecords, HouseMarkerToRecord) {
  using VelmorExtensions::ToMapHouse;
  using VelmorExtensions::ToVector3;
  // Declared first, so it is destroyed after the scene references below.
  Engine engine;
  auto root = Node("house", {100, 0, 0});
  auto marker = root->GetGameObject()->AddComponent<HouseMarker>();
  auto spawn = Node("spawn", {101, 0, 2}, root);
  // The spawn point's rotation, not a position, ends up in LookPositions of the house, hence the
  // 90 expected for y.
  spawn->SetLocalEulerAngles({0, 90, 0});
  auto hide = Node("hide", {105, 0, 0}, root);
  // A child of a hide point becomes a look position of that hide point's record.
  Node("look", {106, 1, 0}, hide);
  marker->SpawnPoints = NewList<Ref<Transform>>({spawn});
  marker->BotDestinations = NewList<Ref<Transform>>();
  marker->HidePoints = NewList<Ref<Transform>>({hide});
  marker->AttackPoint = Node("attack", {0, 5, 0});
  marker->BazokaHouse = true;
  marker->MoveType = 3;
  auto house = ToMapHouse(marker, 7);
  ASSERT_EQ(house->SpawnPoints->size(), 1u);
  EXPECT_EQ(ToVector3((*house->SpawnPoints)[0]), Vector3(101, 0, 2));
  EXPECT_NEAR((*house->LookPositions)[0]->y, 90, 1e-3f);
  EXPECT_TRUE(house->BotDestinations.IsNull());  // an empty list gives none
  ASSERT_EQ(house->HouseHidePositions->size(), 1u);
  EXPECT_EQ(ToVector3((*house->HouseHidePositions)[0]->Hide), Vector3(105, 0, 0));
  EXPECT_EQ(ToVector3((*(*house->HouseHidePositions)[0]->LookPositions)[0]), Vector3(106, 1, 0));
  EXPECT_EQ(ToVector3(house->AttackPoint), Vector3(0, 5, 0));
  EXPECT_TRUE(house->BazokaHouse);
  EXPECT_EQ(house->MoveType, 3);
  EXPECT_EQ(house->HouseIndex, 7);
  // Empty spawn points give empty lists; absent ones none.
  marker->SpawnPoints = NewList<Ref<Transform>>();
  marker->HidePoints = nullptr;
  marker->AttackPoint = nullptr;
  house = ToMapHouse(marker, 0);
  EXPECT_TRUE(house->SpawnPoints->empty());
  EXPECT_TRUE(house->LookPositions->empty());
  EXPECT_TRUE(house->HouseHidePositions.IsNull());
  EXPECT_TRUE(house->AttackPoint.IsNull());
  marker->SpawnPoints = nullptr;
  // Look positions follow the spawn list: null here, empty when the list was empty.
  EXPECT_TRUE(ToMapHouse(marker, 0)->LookPositions.IsNull());
}

}  // namespace
