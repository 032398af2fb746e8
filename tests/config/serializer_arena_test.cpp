// A decoded tree lives in blocks of its own: parts of it may outlive the rest, on any thread, and
// every block goes once nothing of the tree is held, also after a read that failed. Freed blocks
// are kept, up to a bound, for the reads that follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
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

// Byte arrays are placed in the arena, their bytes in blocks of their own: one kept alone keeps
// its block and its bytes' block, with the bytes intact, and lets both go when dropped.
TEST(SerializerArena, AByteArrayOutlivesItsRecord) {
  auto s = New<Scalars>();
  s->I32 = 5;
  s->Blob = NewBytes({0, 1, 2, 255});
  const Bytes bytes = S::Serialize(s);
  const size_t before = DecodeArena::BlocksHeld();
  Bytes blob;
  {
    auto back = S::Deserialize<Ref<Scalars>>(bytes);
    EXPECT_EQ(back->I32, 5);
    blob = back->Blob;
  }
  EXPECT_EQ(DecodeArena::BlocksHeld(), before + 2);
  EXPECT_EQ(*blob, (std::vector<uint8_t>{0, 1, 2, 255}));
  blob->push_back(7);  // still an ordinary, growable array
  EXPECT_EQ(blob->size(), 5u);
  blob.Reset();
  EXPECT_EQ(DecodeArena::BlocksHeld(), before);
}

// A list read keeps its elements in the arena; grown past them after the read, it takes heap
// storage and hands the placed storage back at once, whatever held it.
TEST(SerializerArena, AListGrownAfterTheReadMovesItsElementsToTheHeap) {
  const Bytes bytes = S::Serialize(NewList<int32_t>({1, 2, 3}));
  const size_t before = DecodeArena::BlocksHeld();
  auto back = S::Deserialize<List<int32_t>>(bytes);
  EXPECT_EQ(DecodeArena::BlocksHeld(), before + 2) << "the list and its elements";
  back->reserve(back->capacity() + 1);
  EXPECT_EQ(DecodeArena::BlocksHeld(), before + 1) << "the elements' block went with its only storage";
  EXPECT_EQ(*back, (std::vector<int32_t>{1, 2, 3}));
  back->push_back(4);
  EXPECT_EQ(back->back(), 4);
  back.Reset();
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

// Blocks a tree no longer holds are reused by the next read, which then reads correctly from them.
TEST(SerializerArena, TheNextReadReusesTheBlocksOfATreeThatDied) {
  const Bytes bytes = ManyItems(3000);
  S::Deserialize<List<Ref<Item>>>(bytes).Reset();
  const size_t cached = DecodeArena::BlocksCached();
  ASSERT_GT(cached, 0u);
  const size_t held = DecodeArena::BlocksHeld();
  auto list = S::Deserialize<List<Ref<Item>>>(bytes);
  const size_t taken = DecodeArena::BlocksHeld() - held;
  ASSERT_GT(taken, 2u);
  // The message is over half a block, so every block it took is a full one: from the cache
  // while it had any.
  EXPECT_EQ(DecodeArena::BlocksCached(), cached - std::min(cached, taken));
  ASSERT_EQ(list->size(), 3000u);
  for (int i : {0, 1, 1499, 2999}) {
    EXPECT_EQ((*list)[i]->Id, i);
    EXPECT_EQ((*list)[i]->Name, Str("an item name of some length " + std::to_string(i)));
  }
  // A record kept from a reused block outlives its tree as well as one from a new block.
  Ref<Item> kept = (*list)[2000];
  list.Reset();
  EXPECT_EQ(DecodeArena::BlocksHeld(), held + 1);
  EXPECT_EQ(kept->Name, "an item name of some length 2000");
  kept.Reset();
  EXPECT_EQ(DecodeArena::BlocksHeld(), held);
}

// A block whose last object goes on another thread is cached there and taken by a read here.
TEST(SerializerArena, ABlockReleasedOnAnotherThreadIsReusedHere) {
  const Bytes bytes = ManyItems(3000);
  // Empty the cache, so that every block the read takes is new (reads that take no cached block
  // end the loop too).
  std::vector<List<Ref<Item>>> drain;
  for (size_t left = DecodeArena::BlocksCached(), was = left + 1; left > 0 && left < was;
       was = left, left = DecodeArena::BlocksCached()) {
    drain.push_back(S::Deserialize<List<Ref<Item>>>(bytes));
  }
  ASSERT_EQ(DecodeArena::BlocksCached(), 0u);
  auto list = S::Deserialize<List<Ref<Item>>>(bytes);
  std::thread other([tree = std::move(list)]() mutable { tree.Reset(); });
  other.join();
  const size_t cached = DecodeArena::BlocksCached();
  ASSERT_GT(cached, 0u);
  list = S::Deserialize<List<Ref<Item>>>(bytes);
  EXPECT_LT(DecodeArena::BlocksCached(), cached);
  EXPECT_EQ((*list)[2999]->Name, "an item name of some length 2999");
}

// However large the trees read and dropped, the cache keeps no more than its bound.
TEST(SerializerArena, TheCacheStaysWithinItsBound) {
  constexpr size_t kBound = DecodeArena::kCacheBytes / DecodeArena::kBlockMax;
  // Each item takes more than 32 bytes of a block: this tree fills more than the bound.
  auto list = NewList<Ref<Item>>();
  for (int i = 0; i < static_cast<int>(DecodeArena::kCacheBytes / 32); ++i) {
    auto it = New<Item>();
    it->Id = i;
    list->push_back(it);
  }
  const Bytes bytes = S::Serialize(list);
  const size_t held = DecodeArena::BlocksHeld();
  for (int round = 0; round < 3; ++round) {
    auto tree = S::Deserialize<List<Ref<Item>>>(bytes);
    ASSERT_GT(DecodeArena::BlocksHeld() - held, kBound + 2);
    tree.Reset();
    EXPECT_EQ(DecodeArena::BlocksCached(), kBound);
    EXPECT_EQ(DecodeArena::BlocksHeld(), held);
  }
}

// Objects of every size around what one block holds, the largest in blocks of their own placed
// between ordinary ones, each keep their bytes until released, and free their blocks when
// released in any order on two threads at once.
TEST(SerializerArena, ObjectsAroundTheBlockSizeGoInAnyOrderOnAnyThread) {
  constexpr size_t kMax = DecodeArena::kBlockMax;
  std::vector<size_t> sizes = {1, 8, 24, 200, 4096, kMax / 2, 3 * kMax, 40 * kMax};
  for (size_t s = kMax - 320; s <= kMax + 64; s += 8) sizes.push_back(s);
  struct Placed {
    unsigned char* p;
    size_t size;
    unsigned char mark;
  };
  std::vector<Placed> placed;
  auto intact = [](const Placed& o) {
    return std::all_of(o.p, o.p + o.size, [&](unsigned char c) { return c == o.mark; });
  };
  const size_t before = DecodeArena::BlocksHeld();
  {
    DecodeArena arena(100);
    DecodeArena::Scope scope(arena);
    for (size_t align : {size_t{8}, size_t{16}, size_t{64}}) {
      for (size_t size : sizes) {
        // A small object after each, so that ordinary blocks fill around the large ones.
        for (size_t n : {size, size_t{40}}) {
          auto* p = static_cast<unsigned char*>(DecodeArena::Current()->Allocate(n, align));
          ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u);
          const auto mark = static_cast<unsigned char>(placed.size() * 7 + 1);
          std::memset(p, mark, n);
          placed.push_back({p, n, mark});
        }
      }
    }
  }
  for (const Placed& o : placed) ASSERT_TRUE(intact(o)) << o.size;
  EXPECT_GT(DecodeArena::BlocksHeld(), before + 3 * 2);
  // The last large object and the small one after it outlive the rest, in at most two blocks.
  const Placed keptLarge = placed[placed.size() - 2];
  const Placed keptSmall = placed.back();
  placed.resize(placed.size() - 2);
  std::shuffle(placed.begin(), placed.end(), std::mt19937(12345));
  const size_t half = placed.size() / 2;
  std::thread other([&] {
    for (size_t i = 0; i < half; ++i) DecodeArena::Release(placed[i].p);
  });
  for (size_t i = half; i < placed.size(); ++i) DecodeArena::Release(placed[i].p);
  other.join();
  EXPECT_GT(DecodeArena::BlocksHeld(), before);
  EXPECT_LE(DecodeArena::BlocksHeld(), before + 2);
  EXPECT_TRUE(intact(keptLarge));
  EXPECT_TRUE(intact(keptSmall));
  DecodeArena::Release(keptSmall.p);
  DecodeArena::Release(keptLarge.p);
  EXPECT_EQ(DecodeArena::BlocksHeld(), before);
}

}  // namespace
