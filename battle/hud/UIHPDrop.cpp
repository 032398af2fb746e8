/*
 * Shows short damage texts over the battle screen from a fixed pool of prebuilt forms.
 * `BotManager` reports a hit to this component's own socket, which hands it to `ShowHPDrop`; that
 * takes the next form in turn and sets its text, colour, tilt, place and scale before triggering
 * its animation or just after. Nothing listens until `Start` has built the pool, and `built_`
 * guards the enable and disable paths until then. Random choices come from the battle's source.
 */
#include "battle/hud/UIHPDrop.h"

#include <algorithm>
#include <string>

#include "battle/CodeBuiltRects.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BonusBulletEffect.h"
#include "battle/flow/BotManager.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;

// `Start` finds the parts by position: the pivot must be the form's first child and the text must
// lie beneath it. The trigger name here must also match the one `Start` hashes.
Ref<GameObject> UIHPDrop::CreatePanel() {
  Ref<GameObject> root = RectTransform::Create("UIHPDrop");
  root->GetTransform().As<RectTransform>()->SetSizeDelta({1920, 1080});
  Ref<UIHPDrop> drops = root->AddComponent<UIHPDrop>();
  drops->CanvasRect = root->GetTransform().As<RectTransform>();
  Ref<GameObject> form = code_built::MakeRect("Number", root, {0, 0}, {120, 40});
  auto controller = std::make_shared<AnimatorController>("HPDrop");
  controller->AddTrigger("show");
  code_built::MakeRect("Pivot", form, {0, 0}, {120, 40})->AddComponent<Animator>()->SetRuntimeController(controller);
  Ref<Text> text =
      code_built::Caption("Text", form->GetTransform()->GetChild(0)->GetGameObject(), {0, 0}, {120, 40}, Str(""));
  text->fontSize = 10;
  drops->TextGOForm = form;
  return root;
}

// The pool is built on the first frame, only where damage numbers are on.
void UIHPDrop::Start() {
  // Leaving here keeps `built_` false, so `OnEnable` never registers or links anything.
  if (!ConfigDataHelper::UseUIHPDrop() || !TextGOForm) return;
  show_ = Animator::StringToHash("show");
  auto rect = GetTransform().As<RectTransform>();
  centerPos_ = rect ? rect->SizeDelta() * 0.5f : Vector2();
  TextGOForm->SetActive(false);
  BattleStream& random = BattleRandom::Source();
  for (int32_t i = 0; i < PoolSize; ++i) {
    Ref<GameObject> copy = Instantiate(TextGOForm, GetTransform());
    // The template was switched off above, and its copies start out the same way.
    copy->SetActive(true);
    TextForm form;
    form.RectPivot = copy->GetTransform()->GetChild(0).As<RectTransform>();
    form.RectPivotAnimator = form.RectPivot->GetGameObject()->GetComponent<Animator>();
    form.TextHP = form.RectPivot->GetGameObject()->GetComponentInChildren<Text>(true);
    form.RectTextHP = form.TextHP->GetTransform().As<RectTransform>();
    form.TextHP->SetText(Str(""));
    auto place = copy->GetTransform().As<RectTransform>();
    // Anchoring to the lower left corner makes positions count from there, which is what
    // `centerPos_` and the viewport placement in `ShowHPDrop` rely on.
    place->SetAnchorMin({0, 0});
    place->SetAnchorMax({0, 0});
    place->SetAnchoredPosition(centerPos_ + Vector2(10.0f * static_cast<float>(random.Range(-10, 11)),
                                                    10.0f * static_cast<float>(random.Range(-10, 11))));
    place->SetLocalScale({1, 1, 1});
    baseSize_ = form.TextHP->fontSize;
    TextPool.push_back(form);
  }
  built_ = true;
  // An `OnEnable` that came before the pool was built returned without linking, so it is run again
  // now.
  if (IsActiveAndEnabled()) OnEnable();
}

void UIHPDrop::OnEnable() {
  if (!built_) return;
  SocketO_DamageRender.Register(Bind<&UIHPDrop::ShowHPDrop>(GetComponent<UIHPDrop>()));
  LinkBots(true);
}

// Blanks every form so that no old text reappears on the next enable. The link to the bot manager
// stays until `OnDestroy`; only the handler is taken off.
void UIHPDrop::OnDisable() {
  if (!built_) return;
  SocketO_DamageRender.UnRegister();
  for (const TextForm& form : TextPool)
    if (form.TextHP) form.TextHP->SetText(Str(""));
}

void UIHPDrop::OnDestroy() {
  LinkBots(false);
  SocketO_DamageRender.UnRegister();
}

// The bot manager reports the player's hits on enemies.
void UIHPDrop::LinkBots(bool on) {
  if (on == linked_) return;
  Ref<BotManager> bots = BotManager::Instance();
  if (!bots) return;
  using Render = Call<Ref<Transform>, int32_t, bool>;
  if (on)
    bots->SocketO_DamageRender.AddListener(Bind<&Render::Call>(&SocketO_DamageRender));
  else
    bots->SocketO_DamageRender.RemoveListener(Bind<&Render::Call>(&SocketO_DamageRender));
  // Set only once a manager was found, so a failed attempt is tried again at the next enable.
  linked_ = on;
}

void UIHPDrop::ShowHPDrop(Ref<Transform> target, int32_t HP, bool isAOEDamage) {
  // Under the bonus plane's Break effect every hit shows its damage; otherwise about one hit in
  // five shows a number.
  BattleStream& random = BattleRandom::Source();
  BonusBulletEffect* bonus = BonusBulletEffect::Installed();
  const bool breaking = bonus && bonus->CurrentEffect == BulletEffect::Break;
  // Under Break the chance is not drawn at all, so the random source advances by a different
  // amount per hit than without it.
  if (!breaking && !(random.Value() > 0.8f)) return;
  // These hits show nothing: exactly 1000, below zero, or without a target. The check comes before
  // `count_` moves, so they use up no form.
  if (HP == 1000 || HP < 0 || !target || TextPool.empty()) return;
  if (!camera_) camera_ = Camera::Main();
  if (!camera_) return;
  ++count_;
  // Forms are reused in a circle: with a pool of five, count 7 takes form 2. When hits come
  // quickly, a form still animating is taken over.
  TextForm& form = TextPool[static_cast<size_t>(count_) % TextPool.size()];
  // The form still carries the style and text of its last use, so both are reset first.
  form.TextHP->fontSize = baseSize_;
  form.TextHP->fontStyle = FontStyle::Normal;
  form.TextHP->SetText(Str(""));
  if (breaking) {
    form.TextHP->SetText(Str(std::to_string(HP)));
    // A critical hit shows in bold, once.
    if (bonus->isMutipleDamage) {
      bonus->isMutipleDamage = false;
      form.TextHP->fontStyle = FontStyle::Bold;
    }
  }
  float value = 1000;
  // Amounts of 0 and 1 show the miss text, replacing a number written just above.
  if (HP <= 1) {
    form.TextHP->SetText(MissTxt);
    value = static_cast<float>(HP);
  }
  const int32_t angle = random.Range(MinAngle, MaxAngle);
  form.TextHP->color = value < AverageDamageThreshold ? LowDamageColor
                       : value < HighDamageThreshold  ? AverageDamageColor
                                                      : HighDamageColor;
  // The text stays upright while its animation runs along the tilted pivot.
  form.RectPivot->SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
  form.RectTextHP->SetLocalEulerAngles({0, 0, static_cast<float>(-angle)});
  if (form.RectPivotAnimator) form.RectPivotAnimator->SetTrigger(show_);
  // Place and scale go on the pivot's parent, the pooled copy, which keeps them apart from the
  // pivot that the animator sits on.
  auto place = form.RectPivot->Parent().As<RectTransform>();
  // An area hit is placed over its target: viewport (0.5, 0.75) on a 1920 by 1080 canvas gives
  // (960, 810). Other hits scatter around the screen centre.
  if (isAOEDamage && CanvasRect) {
    const Vector3 viewport = camera_->WorldToViewportPoint(target->Position());
    place->SetAnchoredPosition({viewport.x * CanvasRect->SizeDelta().x, viewport.y * CanvasRect->SizeDelta().y});
  } else {
    place->SetAnchoredPosition(centerPos_ + Vector2(5 * random.Range(minX, maxX), 5 * random.Range(minY, maxY)));
  }
  const float d = Vector3::Distance(camera_->GetTransform()->Position(), target->Position());
  float scale = MaxSize;
  if (d > MaxDistanceToScale)
    scale = MinSize;
  else if (d >= MinDistanceToScale)
    scale = MaxSize + (MinSize - MaxSize) * std::min(1.0f, d / (MaxDistanceToScale - MinDistanceToScale));
  place->SetLocalScale({scale, scale, scale});
}
