// The item preview switching between 50 weapon models for 20 rounds, its instances taken from and
// given back to the object pool, beside the same switches with a fresh copy of each template made
// and the previous one destroyed (aim: the pooled switches at least 3x faster, a ratio <= 0.33).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/pool/ObjectPool.h"
#include "bench/RatioReporter.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "meta/MenuModels.h"
#include "meta/Render3D.h"

namespace {

constexpr int kModels = 50;
constexpr int kRounds = 20;
constexpr int kFirstId = 100;

// Every model's package on the device, its template handed over at once.
class InstantModels final : public MenuModelSource {
 public:
  bool HavePackage(MenuModelKind, int32_t) override { return true; }
  bool HaveDownload(MenuModelKind, int32_t) override { return false; }
  bool Download(MenuModelKind, int32_t) override { return false; }
  void AddListener(MenuModelKind, int32_t, Listener) override {}
  void RemoveListener(MenuModelKind, int32_t, const Listener&) override {}
  Ref<GameObject> Packaged(MenuModelKind, int32_t, int32_t) override { return nullptr; }
  void FromPackage(MenuModelKind kind, int32_t id, Delivery delivery) override {
    delivery(Templates::Get(MenuModelTemplates::Name(kind, id)));
  }
};

std::vector<Ref<GameObject>> Prototypes() {
  std::vector<Ref<GameObject>> prototypes;
  for (int i = 0; i < kModels; ++i)
    prototypes.push_back(MenuModelTemplates::Register(MenuModelKind::Weapon, kFirstId + i));
  return prototypes;
}

void BM_PooledSwitches(benchmark::State& state) {
  Engine engine;
  Prototypes();
  MenuModelSource::Install(std::make_shared<InstantModels>());
  GameObject::Create("pool")->AddComponent<ObjectPool>();
  Ref<GameObject> widget = GameObject::Create("preview");
  widget->SetActive(false);
  Ref<Render3D> preview = widget->AddComponent<Render3D>();
  preview->weaponRoot = GameObject::Create("weaponRoot", widget->GetTransform())->GetTransform();
  preview->cameraRender = GameObject::Create("camera", widget->GetTransform())->AddComponent<Camera>();
  widget->SetActive(true);
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (int i = 0; i < kModels; ++i) preview->InitWeaponFromPool(kFirstId + i);
      engine.Step();
    }
    benchmark::DoNotOptimize(preview->Model());
  }
  MenuModelSource::Install(nullptr);
}

void BM_FreshSwitches(benchmark::State& state) {
  Engine engine;
  std::vector<Ref<GameObject>> prototypes = Prototypes();
  Ref<Transform> root = GameObject::Create("weaponRoot")->GetTransform();
  Ref<GameObject> shown;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (const Ref<GameObject>& prototype : prototypes) {
        if (shown) GameObject::Destroy(shown);
        shown = GameObject::Instantiate(prototype, root);
        Ref<ObjectPool_Item> item = shown->GetComponent<ObjectPool_Item>();
        const Ref<Transform>& t = shown->GetTransform();
        t->SetLocalPosition(item->GetPositionArsenal());
        t->SetLocalEulerAngles(item->GetRotationArsenal());
        t->SetLocalScale(item->GetScaleArsenal());
      }
      engine.Step();
    }
    benchmark::DoNotOptimize(shown);
  }
}

BENCHMARK(BM_PooledSwitches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshSwitches)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, "Item previews (aim: at most 0.33x)",
                              {{"50 models x 20 rounds from the pool / fresh copies made and destroyed",
                                "BM_PooledSwitches", "BM_FreshSwitches"}});
}
