/*
 * Plays the upgrade success display each time the component is enabled: the rays show at once, the
 * animator slows, and the banner appears after a delay. Two chains run side by side: ChangeColor
 * tints the rays and then fades them, while Sciling shrinks the banner and then schedules
 * JustTurnOff to hide the rays. The delayed steps are invoked by name, and the names match the
 * table in CallOperation.
 */
#include "meta/items/UpgradeSuccess.h"

#include <algorithm>

#include "engine/tween/Tween.h"

namespace {

// Steps and completions of the tweens reach the banner only while it exists.
template <class F>
std::function<void(float)> WhileAlive(const Ref<UpgradeSuccess>& self, F step) {
  // The tween holds a weak pointer, so a running tween does not keep the component alive; once it
  // is gone, a step does nothing.
  std::weak_ptr<UpgradeSuccess> weak = self.Shared();
  return [weak, step](float v) {
    if (auto s = weak.lock(); s && !s->IsDestroyed()) step(*s, v);
  };
}

}  // namespace

bool UpgradeSuccess::CallOperation(std::string_view name, const OperationArg& arg) {
  // These keys must match the strings given to Invoke; a name not found here falls through to
  // Component.
  static const OperationTable<UpgradeSuccess> table{{"Sciling", &UpgradeSuccess::Sciling},
                                                    {"JustTurnOff", &UpgradeSuccess::JustTurnOff}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

void UpgradeSuccess::OnEnable() {
  // Resets what the last run left: JustTurnOff hid the rays and Sciling left the banner showing.
  if (rayBoder) rayBoder->SetActive(true);
  if (upgradeSuccessfullyRect) upgradeSuccessfullyRect->GetGameObject()->SetActive(false);
  Ref<UpgradeSuccess> self = GetComponent<UpgradeSuccess>();
  // Without rays the tween runs on this object, so the animator still slows from 1 to 0.8.
  Ref<GameObject> target = rayBoder ? rayBoder : GetGameObject();
  Tween::Value(target, 1.0f, 0.8f, kSlowDown, WhileAlive(self, [](UpgradeSuccess& s, float v) {
                 if (s.upgradeAnimator) s.upgradeAnimator->SetSpeed(v);
               }));
  Invoke("Sciling", kBannerAt);
  ChangeColor();
}

void UpgradeSuccess::OnDisable() {
  if (rayBoder) Tween::Kill(rayBoder);
}

void UpgradeSuccess::ChangeColor() {
  if (!rayBoder) return;
  Ref<UpgradeSuccess> self = GetComponent<UpgradeSuccess>();
  Ref<GameObject> rays = rayBoder;
  // Changes alpha only, so the rays fade out in the tint the first tween left.
  auto fade = WhileAlive(self, [](UpgradeSuccess& s, float alpha) {
    for (const Ref<Image>& image : s.rayColors) {
      if (!image) continue;
      Color c = image->color;
      c.a = alpha;
      image->color = c;
    }
  });
  std::weak_ptr<UpgradeSuccess> weak = self.Shared();
  Tween::Value(rays, 0.0f, 1.0f, kColourTime,
               WhileAlive(self,
                          [](UpgradeSuccess& s, float v) {
                            // On an empty list, size() - 1 would wrap round to a huge index.
                            if (s.colorChange.empty()) return;
                            const size_t at = std::min(static_cast<size_t>(v), s.colorChange.size() - 1);
                            for (const Ref<Image>& image : s.rayColors)
                              if (image) image->color = s.colorChange[at];
                          }))
      .OnComplete([weak, rays, fade] {
        auto s = weak.lock();
        if (!s || s->IsDestroyed() || !rays || rays->IsDestroyed()) return;
        Tween::Value(rays, 1.0f, 0.0f, kFadeTime, fade);
      });
}

void UpgradeSuccess::Sciling() {
  if (!upgradeSuccessfullyRect) return;
  upgradeSuccessfullyRect->GetGameObject()->SetActive(true);
  Ref<UpgradeSuccess> self = GetComponent<UpgradeSuccess>();
  std::weak_ptr<UpgradeSuccess> weak = self.Shared();
  // Only the height shrinks, from 100 to 65; the width is read afresh at each step.
  Tween::Value(upgradeSuccessfullyRect->GetGameObject(), 100.0f, 65.0f, kSettleTime,
               WhileAlive(self,
                          [](UpgradeSuccess& s, float h) {
                            if (!s.upgradeSuccessfullyRect) return;
                            const Vector2 size = s.upgradeSuccessfullyRect->SizeDelta();
                            s.upgradeSuccessfullyRect->SetSizeDelta({size.x, h});
                          }))
      .OnComplete([weak] {
        if (auto s = weak.lock(); s && !s->IsDestroyed()) s->Invoke("JustTurnOff", kRaysOffAfter);
      });
}

void UpgradeSuccess::JustTurnOff() {
  if (rayBoder) rayBoder->SetActive(false);
}
