#include <gtest/gtest.h>

#include <utility>

#include "base/Ref.h"

namespace {

struct Root {
  virtual ~Root() = default;
  int root = 1;
};
struct Side {
  virtual ~Side() = default;
  int side = 2;
};
struct Mid : Root {
  int mid = 3;
};
// Side lies after Mid, so a cast between Root and Side moves the address.
struct Leaf : Mid, Side {
  int leaf = 4;
};
struct Left : Root {};
struct Right : Root {};
// Two Roots: a cast from Side to Root is ambiguous and fails.
struct Diamond : Left, Right, Side {};

// Each cast is asked twice, so that the second answer comes from what the first one remembered.
template <class To, class From>
void ExpectCastsAsDynamic(const Ref<From>& ref, const char* row) {
  SCOPED_TRACE(row);
  To* expected = dynamic_cast<To*>(ref.Get());
  for (int pass = 0; pass < 2; ++pass) {
    Ref<To> cast = ref.template As<To>();
    EXPECT_EQ(cast.Get(), expected);
    EXPECT_EQ(ref.template Is<To>(), expected != nullptr);
    if (expected) {
      EXPECT_EQ(cast.UseCount(), ref.UseCount());
    }
  }
}

TEST(RefCastTest, EveryCastAnswersAsDynamicCastDoesOnFirstAndLaterAsks) {
  Ref<Root> leafAsRoot = New<Leaf>();
  Ref<Side> leafAsSide = New<Leaf>();
  Ref<Root> mid = New<Mid>();
  Ref<Side> diamondAsSide = New<Diamond>();
  Ref<Left> diamondAsLeft = New<Diamond>();

  ExpectCastsAsDynamic<Side>(leafAsRoot, "Root -> Side, across, the address moves");
  ExpectCastsAsDynamic<Leaf>(leafAsRoot, "Root -> Leaf, down");
  ExpectCastsAsDynamic<Root>(leafAsSide, "Side -> Root, across the other way");
  ExpectCastsAsDynamic<const Mid>(leafAsSide, "Side -> const Mid");
  ExpectCastsAsDynamic<Side>(mid, "Mid has no Side");
  ExpectCastsAsDynamic<Leaf>(mid, "Mid is no Leaf");
  ExpectCastsAsDynamic<Root>(diamondAsSide, "Side -> Root of a diamond: ambiguous");
  ExpectCastsAsDynamic<Right>(diamondAsLeft, "Left -> Right of a diamond");
  ExpectCastsAsDynamic<Side>(diamondAsLeft, "Left -> Side of a diamond");
  ExpectCastsAsDynamic<Leaf>(leafAsSide, "Side -> Leaf, down from a base that is not first");
  // The same diamond through each of its two Roots: the casts start from different places.
  Ref<Right> diamondAsRight = diamondAsLeft.As<Right>();
  Ref<Root> viaLeft = diamondAsLeft, viaRight = diamondAsRight;
  ASSERT_NE(viaLeft.Get(), viaRight.Get());
  for (const Ref<Root>* root : {&viaLeft, &viaRight, &viaLeft}) {
    ExpectCastsAsDynamic<Side>(*root, "one of two Roots -> Side");
    ExpectCastsAsDynamic<Left>(*root, "one of two Roots -> Left");
    ExpectCastsAsDynamic<Right>(*root, "one of two Roots -> Right");
    ExpectCastsAsDynamic<Diamond>(*root, "one of two Roots -> the whole");
  }

  Ref<Side> side = leafAsRoot.As<Side>();
  EXPECT_EQ(side->side, 2);
  EXPECT_EQ(side.As<Leaf>()->leaf, 4);
  EXPECT_FALSE(Ref<Root>().As<Side>()) << "an empty reference casts to an empty one";
}

// Many dynamic types, each of which puts Side at its own offset, ask more pairs than the remembered
// table holds, so pairs share entries and push each other out; every answer stays right.
template <int N>
struct Kind : Mid {
  char pad[N % 7 + 1] = {};
};
template <int N>
struct KindWithSide : Kind<N>, Side {};

template <int... N>
void CastMany(std::integer_sequence<int, N...>) {
  Ref<Root> objects[] = {Ref<Root>(New<KindWithSide<N>>())...};
  for (int round = 0; round < 2; ++round) {
    for (const Ref<Root>& o : objects) {
      EXPECT_EQ(o.As<Side>().Get(), dynamic_cast<Side*>(o.Get()));
      EXPECT_EQ(o.As<Leaf>().Get(), nullptr);
      EXPECT_EQ(o.As<Mid>().Get(), dynamic_cast<Mid*>(o.Get()));
    }
  }
}

TEST(RefCastTest, PairsThatShareAnEntryAreWorkedOutAgain) { CastMany(std::make_integer_sequence<int, 300>()); }

}  // namespace
