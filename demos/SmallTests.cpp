/*
 * Three small components: one hangs a pooled copy under itself on a key press, one blanks a text
 * at start, and one logs being enabled and disabled.
 */
#include "demos/SmallTests.h"

#include "battle/pool/ObjectPool.h"
#include "engine/core/Debug.h"
#include "engine/io/Input.h"

void E_PoolSpawnTest::Update() {
  if (!Input::GetKeyDown(KeyCode::K)) return;
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool) return;
  if (Ref<GameObject> made = pool->PopFromPool(someThing, false, true)) made->GetTransform()->SetParent(GetTransform());
}

void TextColorTest::Start() {
  // Zero alpha hides the text while its object stays active.
  if (text2) text2->color = Color{0, 0, 0, 0};
}

void LifecycleLogTest::OnEnable() { Debug::Log(GetGameObject()->Name() + " OnEnable"); }
void LifecycleLogTest::OnDisable() { Debug::Log(GetGameObject()->Name() + " OnDisable"); }
