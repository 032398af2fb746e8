// A decoded tree lives in blocks of its own: parts of it may outlive the rest, on any thread, and
// every block goes once nothing of the tree is held, also after a read that failed.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/serializer/Arena.h"
#include "tests/config/gen/Records.h"

namespace {

using namespace SerializerTest;
using S = ConfigDataProtobufSerializer;
using ser::DecodeArena;

// Enough items (with names longer than a short string) to fill several blocks.
Bytes ManyItems(int n) {
  auto list = NewList<Ref<Item>>();
  for (int i = 0; i < n; ++i) {
    auto it = New<Item>();
    it->Id = i;
    it->Name = Str("an item name of some length " + std::to_string(i));
    list->push_back(it);
  }
  return S::Serialize(list);
}

TEST(SerializerArena, PartsOfATreeOutliveTheRestAndKeepOnlyTheirBlocks) {
  const Bytes bytes = ManyItems(3000);
  const size_t before = DecodeArena::BlocksHeld();
  std::vector<Ref<Item>> kept;
  {
    auto list = S::Deserialize<List<Ref<Item>>>(bytes);
    ASSERT_EQ(list->size(), 3000u);
    EXPECT_GT(DecodeArena::BlocksHeld(), before + 2);
    kept = {list->front(), (*list)[1500], list->back()};
  }
  // Three items keep at most their three blocks.
  EXPECT_LE(DecodeArena::BlocksHeld(), before + 3);
  EXPECT_EQ(kept[0]->Id, 0);
  EXPECT_EQ(kept[1]->Name, "an item name of some length 1500");
  EXPECT_EQ(kept[2]->Id, 2999);
  // A kept record can be changed and shared as any other.
  kept[1]->Name = Str("renamed");
  Ref<Item> alias = kept[1];
  EXPECT_EQ(alias->Name, "renamed");
  kept.clear();
  alias.Reset();
  EXPECT_EQ(DecodeArena::BlocksHeld(), before);
}

TEST(SerializerArena, ATreeMayGoOnAnotherThread) {
  const Bytes bytes = ManyItems(2000);
  const size_t before = DecodeArena::BlocksHeld();
  auto list = S::Deserialize<List<Ref<Item>>>(bytes);
  std::vector<Ref<Item>> half(list->begin(), list->begin() + 1000);
  std::thread other([tree = std::move(list)]() mutable { tree.Reset(); });
  other.join();
  EXPECT_EQ(half[999]->Id, 999);
  half.clear();
  EXPECT_EQ(DecodeArena::BlocksHeld(), before);
}

TEST(SerializerArena, AFailedReadHoldsNothing) {
  Bytes bytes = ManyItems(1000);
  const size_t before = DecodeArena::BlocksHeld();
  bytes->push_back(0x0A);  // one more element whose length is missing
  EXPECT_THROW(S::Deserialize<List<Ref<Item>>>(bytes), InvalidDataError);
  EXPECT_EQ(DecodeArena::BlocksHeld(), before);
  // Reading into a tree made by hand puts only the new parts into blocks.
  auto holder = New<Lists>();
  holder->Items = NewList<Ref<Item>>({New<Item>()});
  auto back = S::Deserialize<Ref<Lists>>(S::Serialize(holder));
  EXPECT_EQ(back->Items->size(), 1u);
  back.Reset();
  EXPECT_EQ(DecodeArena::BlocksHeld(), before);
}

}  // namespace
