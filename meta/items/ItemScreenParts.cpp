/*
 * Builds and drives the pieces that the item detail screens have in common. Preview textures are
 * made and released in pairs of calls that share one texture reference. TimeCutPlay is set up once
 * by Start and then asked on each update for its sound, clock and pulse, all worked out from the
 * time passed rather than from stored progress. The remaining functions fill price, caption and
 * video texts, switch the mark of a running step, and create the node trees that the screens keep
 * references to.
 */
#include "meta/items/ItemScreenParts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "engine/io/Workers.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "meta/preview/PreviewNodes.h"
#include "meta/preview/Render3D.h"
#include "services/api/C_ApiManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

namespace item_screen {

// Renders `camera` into a new square texture that `icon` displays. The caller keeps `texture` and
// hands the same reference to ReleasePreview later.
void MakePreview(const Ref<Camera>& camera, const Ref<RawImage>& icon, std::shared_ptr<RenderTexture>& texture,
                 const char* name, int side, int depth) {
  // Lets go of the texture from an earlier call first, so calling this again does not leave the
  // old one unreleased.
  ReleasePreview(camera, icon, texture);
  // A side of 0 or less becomes 1, and a negative depth becomes 0.
  const int size = std::max(1, side);
  texture = std::make_shared<RenderTexture>(size, size, std::max(0, depth), name);
  texture->Create();
  if (camera) camera->SetTargetTexture(texture);
  if (icon) icon->texture = New<UiTexture>(UiTexture{texture->Name(), size, size});
}

void MakeHalfPreview(const Ref<Camera>& camera, const Ref<RawImage>& icon, std::shared_ptr<RenderTexture>& texture,
                     const char* name) {
  MakePreview(camera, icon, texture, name, Config::GetRenderTextureSizeInAccessory() / 2,
              Config::GetRenderTextureDepth() / 2);
}

// Makes the marker button follow `node` as seen by `camera`, within the panel's rectangle if there
// is a panel. A marker without a TargetIndicator is left alone.
void TrackNode(const Ref<Button>& marker, const Ref<Transform>& node, const Ref<GameObject>& panel,
               const Ref<Camera>& camera) {
  if (!marker || !node) return;
  Ref<TargetIndicator> follower = marker->GetGameObject()->GetComponent<TargetIndicator>();
  if (!follower) return;
  follower->SetTargetIndicatorData(node, panel ? panel->GetComponent<RectTransform>() : nullptr, camera);
}

// Detaches the camera and the image before the texture is released, so that neither still refers
// to it. Harmless to repeat, as an empty `texture` ends the work early.
void ReleasePreview(const Ref<Camera>& camera, const Ref<RawImage>& icon, std::shared_ptr<RenderTexture>& texture) {
  if (camera) camera->SetTargetTexture(nullptr);
  if (icon) icon->texture = nullptr;
  if (!texture) return;
  texture->Release();
  texture.reset();
}

namespace {

// The ad log's request, run on a worker.
struct LogAdCall {
  int32_t type;
  bool isClick;
  bool Run() const { return C_ApiManager::LogAd(type, isClick); }
};

// Hours (without whole days), minutes and seconds of a count-down being cut.
Str ClockText(int32_t seconds) {
  // Negative time reads as 00:00:00. Whole days are dropped by the modulo: 90061 seconds, a day
  // and 01:01:01, gives "01:01:01".
  seconds = std::max(0, seconds);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
  return Str(buf);
}

}  // namespace

void LogAdAsync(int32_t type, bool isClick) {
  // The two values travel in a shared object instead of on this stack, which may be gone when the
  // worker runs. The result of the request is not used.
  auto call = std::make_shared<LogAdCall>(LogAdCall{type, isClick});
  Workers::Run(VelmorFW::EventDriven::Delegate<bool()>(VelmorFW::EventDriven::Bind<&LogAdCall::Run>(call)));
}

void PlaceAbove(const Ref<GameObject>& g, const Ref<GameObject>& anchor) {
  // With `g` at 1 and the anchor at 4 the new index is 4, because the anchor drops to 3. With `g`
  // at 6 it is 5.
  if (!g || !anchor) return;
  const Ref<Transform>& t = g->GetTransform();
  const int at = anchor->GetTransform()->GetSiblingIndex(), mine = t->GetSiblingIndex();
  // Taking `g` out first moves the anchor up by one when `g` stood before it.
  t->SetSiblingIndex((mine < at ? at - 1 : at) + 1);
}

// Must run before Sound, Tick and Pulse, which read what it stores. `startsAt` has to be on the
// same clock as the `now` they are given.
void TimeCutPlay::Start(const TimedLevelUpgrade& from, DateTime now, int32_t fallbackCut, float fill, float startsAt,
                        float leadIn) {
  cut_ = from.AdTimeCut(now, fallbackCut);
  const int32_t total = from.RunningStep() ? from.RunningStep()->Time : 0;
  fillFrom_ = fill;
  // The bar grows by the share of the whole step that the cut removes: from 0.4, a cut of 1800
  // seconds in a step of 7200 ends at 0.65. It is capped at 1, and goes straight to 1 when no step
  // time is known.
  fillTo_ = total > 0 ? std::min(fill + static_cast<float>(cut_.cut) / static_cast<float>(total), 1.0f) : 1.0f;
  startsAt_ = startsAt;
  leadIn_ = leadIn;
  soundStarted_ = false;
}

// Plays from the end of the lead-in until the cut's duration is over and is stopped outside that
// span. The flag lets Play run once per Start, so later updates do not restart the clip.
void TimeCutPlay::Sound(float now, const Ref<AudioSource>& sound) {
  if (!sound) return;
  const float since = now - startsAt_ - leadIn_;
  if (since < 0 || since >= cut_.duration) return StopSound(sound);
  if (soundStarted_) return;
  soundStarted_ = true;
  sound->Play();
}

void StopSound(const Ref<AudioSource>& sound) {
  if (sound && sound->IsPlaying()) sound->Stop();
}

// Returns true once the count-down has reached its target, and false during the lead-in, when
// label and bar are left untouched.
bool TimeCutPlay::Tick(float now, const Ref<Text>& label, const Ref<Image>& fill) const {
  const float since = now - startsAt_ - leadIn_;
  if (since < 0) return false;
  // A cut without duration is finished as soon as the lead-in ends, which also avoids a division
  // by zero.
  const float t = cut_.duration > 0 ? std::clamp(since / cut_.duration, 0.0f, 1.0f) : 1.0f;
  // Runs in a straight line from the time left to the target: from 3600 to 1800 seconds, the
  // halfway point is 2700, shown as 00:45:00.
  const float left = static_cast<float>(cut_.secondsLeft) + static_cast<float>(cut_.target - cut_.secondsLeft) * t;
  if (label) label->SetText(ClockText(static_cast<int32_t>(left)));
  if (fill) fill->SetFillAmount(fillFrom_ + (fillTo_ - fillFrom_) * t);
  return t >= 1.0f;
}

// Rises from 0 to 1 over the lead-in, holds, then falls over the same length. With a lead-in of
// 0.5 and a duration of 2 it is full from 0.5 to 2 and back at 0 by 2.5. Without a lead-in there
// is no pulse.
float TimeCutPlay::Pulse(float now) const {
  const float since = now - startsAt_;
  if (leadIn_ <= 0) return 0;
  const float outAt = leadIn_ + std::max(0.0f, cut_.duration - leadIn_);
  if (since < leadIn_) return std::max(0.0f, since / leadIn_);
  if (since < outAt) return 1.0f;
  return std::max(0.0f, 1.0f - (since - outAt) / leadIn_);
}

// `v` runs from 0 to 1: at 0 the clock has its normal size and the text size 30, at 1 the clock is
// a tenth larger and the text 35.
void TimeCutPlay::ShowPulse(float v, const Ref<CanvasGroup>& effect, const Ref<Transform>& clock,
                            const Ref<Text>& label) {
  if (effect) effect->SetAlpha(v);
  if (clock) clock->SetLocalScale(Vector3{1, 1, 1} * (1.0f + 0.1f * v));
  if (label) label->fontSize = 30 + static_cast<int>(std::lround(5.0f * v));
}

namespace {

// Switching off takes effect at once, switching on fades in over one second. Materials without the
// "_OnOff" property are skipped.
void SetMaterial(const MaterialRef& material, bool on, const Ref<GameObject>& owner) {
  if (!material || !material->HasProperty("_OnOff")) return;
  if (!on) {
    material->SetFloat("_OnOff", 0);
    return;
  }
  // The tween holds the material weakly, so it does not keep a material alive after its model is
  // gone.
  std::weak_ptr<Material> weak = material;
  Tween::Value(owner, 0, 1, 1.0f, [weak](float v) {
    if (MaterialRef m = weak.lock()) m->SetFloat("_OnOff", v);
  });
}

}  // namespace

void SetOnOffBrunEFfect(const Ref<C_TPSAccessoryPath>& path, bool on, const Ref<GameObject>& owner) {
  if (!path) return;
  for (const Ref<Component>& c : path->meshRenderer)
    if (Ref<Renderer> r = c.As<Renderer>()) SetMaterial(r->GetMaterial(), on, owner);
  for (const Ref<Component>& c : path->skinnedMeshRenderers) {
    Ref<Renderer> r = c.As<Renderer>();
    if (!r) continue;
    SetMaterial(r->GetMaterial(), on, owner);
    // Skinned meshes may carry several materials, so the whole list is switched as well as the
    // main one.
    for (const MaterialRef& m : r->Materials()) SetMaterial(m, on, owner);
  }
}

void ShowStepMark(const Ref<GameObject>& upgradingEffect, const Ref<C_TPSAccessoryPath>& path, bool running,
                  const Ref<GameObject>& owner) {
  // Turns off both kinds of mark, so it does not matter which of them was shown before.
  if (!running) {
    SetActive(upgradingEffect, false);
    SetOnOffBrunEFfect(path, false, owner);
    return;
  }
  if (!upgradingEffect) return;
  // The lowest quality level shows the effect object; higher levels light the part's materials
  // instead.
  if (QualitySettings::GetQualityLevel() == 0)
    upgradingEffect->SetActive(true);
  else
    SetOnOffBrunEFfect(path, true, owner);
}

// An old price of 0 means no discount: the old price and the percentage are blanked, and the
// division below is not reached.
void ShowPrice(const Ref<Text>& current, const Ref<Text>& old, const Ref<Text>& discount, int32_t price,
               int32_t oldPrice) {
  if (current) current->SetText(ConfigDataHelper::GetCurrencyFormat(price));
  if (old) old->SetText(oldPrice == 0 ? Str("") : ConfigDataHelper::GetCurrencyFormat(oldPrice));
  if (!discount) return;
  if (oldPrice == 0) {
    discount->SetText(Str(""));
    return;
  }
  // The percentage is cut, not rounded: 200 instead of 300 is a third off and reads "33%".
  const float share = static_cast<float>(oldPrice - price) / static_cast<float>(oldPrice) * 100.0f;
  discount->SetText(Str(std::to_string(static_cast<int32_t>(share)) + "%"));
}

Str LevelText(int32_t level) { return Str("Level " + std::to_string(level)); }

Str CatalogueText(const char* key, const char* fallback) {
  return Str(UITextContent::GetI2New(Str(key), Str(fallback)).ValueOr(fallback));
}

// Capitalises the first letter of each word and lowers the rest, so "FREE coins" becomes "Free
// Coins". It works byte by byte.
Str TitleCaption(const char* key, const char* fallback) {
  std::string s = CatalogueText(key, fallback).ValueOr("");
  bool start = true;
  for (char& c : s) {
    // std::toupper and its kin are undefined for negative values, which a plain char may hold.
    const auto u = static_cast<unsigned char>(c);
    c = static_cast<char>(start ? std::toupper(u) : std::tolower(u));
    start = std::isspace(u) != 0;
  }
  return Str(s);
}

namespace {

Str UpperCaption(const char* key, const char* fallback) {
  std::string s = CatalogueText(key, fallback).ValueOr("");
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return Str(s);
}

}  // namespace

void ShowVideoLoading(const Ref<Text>& caption, const Ref<GameObject>& spinner, const Ref<Button>& button) {
  ConfigDataHelper::IsCaculateTime = false;
  if (caption) caption->SetText(UpperCaption("code_ButtonContent_Loading", "Loading"));
  // The spinner is turned on only if the button it belongs to is active and enabled, or if no
  // button is given.
  if (spinner && (!button || button->IsActiveAndEnabled())) spinner->SetActive(true);
}

void ShowVideoFailed(const Ref<Text>& caption, const Ref<GameObject>& spinner) {
  ConfigDataHelper::IsCaculateTime = false;
  if (caption) caption->SetText(UpperCaption("code_ButtonContent_Reload", "Reload"));
  if (spinner) spinner->SetActive(false);
}

// `root` must exist. Both the content node and its background are stretched to fill their parent.
Ref<GameObject> Content(const Ref<GameObject>& root) {
  Ref<GameObject> content = RectTransform::Create("Content", root->GetTransform());
  RectTransform::Of(content->GetTransform().Get())->Stretch();
  RectTransform::Of(
      LayerTemplates::AddPanel(content, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
      ->Stretch();
  return content;
}

Ref<GameObject> Part(const Ref<GameObject>& parent, const char* name, Vector2 at, Vector2 size) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  LayerTemplates::Place(g, at, size);
  return g;
}

Ref<Text> Label(const Ref<GameObject>& parent, const char* name, Vector2 at) {
  Ref<Text> t = LayerTemplates::AddText(parent, name, Str(""));
  LayerTemplates::Place(t->GetGameObject(), at, {300, 50});
  return t;
}

Ref<Text> Label(const Ref<GameObject>& parent, const char* name, Vector2 at, Vector2 size, int fontSize,
                TextAnchor alignment) {
  Ref<Text> t = Label(parent, name, at);
  // Replaces the default 300 by 50 size that the shorter overload has just set.
  LayerTemplates::Place(t->GetGameObject(), at, size);
  LayerTemplates::Style(t, fontSize, Color::White(), alignment);
  return t;
}

// The clip loops because TimeCutPlay::Sound starts it only once and stops it when the cut is over.
// Play on awake is off so that it stays silent until then.
Ref<AudioSource> CutSound(const Ref<GameObject>& parent) {
  Ref<AudioSource> sound = Part(parent, "ReduceTimeAudio", {0, 0}, {1, 1})->AddComponent<AudioSource>();
  sound->SetPlayOnAwake(false);
  sound->SetLoop(true);
  sound->SetClip(std::make_shared<AudioClip>("ReduceTime", 1.0f));
  return sound;
}

// Hands the three texts back through its reference parameters, in the form ShowPrice fills them.
Ref<Button> PriceButton(const Ref<GameObject>& parent, const char* name, Vector2 at, Ref<Text>& price, Ref<Text>& old,
                        Ref<Text>& discount) {
  Ref<Button> b = LayerTemplates::AddButton(parent, name, Str(""));
  LayerTemplates::Place(b->GetGameObject(), at, {260, 90});
  price = Label(b->GetGameObject(), "Price", {0, 0});
  old = Label(b->GetGameObject(), "OldPrice", {0, 40});
  discount = Label(b->GetGameObject(), "Discount", {100, 40});
  return b;
}

// Fills the row's references with new nodes. The two bars share one place and size, so the upgrade
// bar lies exactly on the current one.
void BarRow(WeaponAbility& row, const Ref<GameObject>& parent, const char* name, float y) {
  Ref<GameObject> g = Part(parent, name, {0, y}, {600, 50});
  row.currentValue = Label(g, "Value", {150, 0});
  row.maxValue = Label(Part(g, "Max", {250, 0}, {100, 50}), "Text", {0, 0});
  row.progressBar = Part(g, "Bar", {-100, 0}, {300, 20})->AddComponent<Image>();
  row.progressBarUpgrade = Part(g, "BarUpgrade", {-100, 0}, {300, 20})->AddComponent<Image>();
  row.borderObj = Part(g, "Border", {0, 0}, {600, 50});
}

// The vectors should come in empty: groups and buttons are looked up by index from the start, so
// earlier entries would shift the match.
void SlotParts(const Ref<GameObject>& panel, const Ref<GameObject>& buy, const Ref<GameObject>& step,
               const Ref<GameObject>& all, std::vector<Ref<GameObject>>& groups, std::vector<Ref<Button>>& buttons,
               std::vector<Ref<Text>>& texts, int32_t lastText) {
  // Groups 4, 5, 6, 9 and 10 are the step's; the others the buy's.
  const Ref<GameObject> parents[] = {buy, buy, buy, buy, step, step, step, buy, buy, step, step, buy};
  constexpr size_t kUpgradeAll = 7;
  for (size_t i = 0; i < std::size(parents); ++i) {
    const std::string name = "Group" + std::to_string(i);
    groups.push_back(Part(parents[i], name.c_str(), {-300.0f + 100.0f * static_cast<float>(i % 6), 0}, {100, 80}));
  }
  for (size_t i = 0; i < 9; ++i) {
    const std::string name = "Button" + std::to_string(i);
    // Button 7 goes on `all` rather than into its own group; the other eight sit in the group of
    // the same number.
    Ref<Button> b = LayerTemplates::AddButton(i == kUpgradeAll ? all : groups[i], name.c_str(), Str(""));
    LayerTemplates::Place(b->GetGameObject(), {0, 0}, {100, 80});
    buttons.push_back(b);
  }
  // `lastText` is inclusive, so 10 makes eleven texts. Texts 0 to 8 lie on the button of their
  // number, later ones directly on the panel.
  for (int32_t i = 0; i <= lastText; ++i) {
    const std::string name = "Text" + std::to_string(i);
    Ref<GameObject> holder = i <= 8 ? buttons[static_cast<size_t>(i)]->GetGameObject() : panel;
    texts.push_back(Label(holder, name.c_str(), {0, -20.0f * static_cast<float>(i % 4)}));
  }
}

}  // namespace item_screen
