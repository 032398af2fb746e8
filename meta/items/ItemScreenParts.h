#pragma once
// The small pieces the item detail screens share: showing and hiding parts, a button's one click
// action, the price texts of a step button, the level caption, and the template's parts.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Base.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"
#include "framework/Delegate.h"
#include "meta/preview/TimedLevelUpgrade.h"
#include "ui/screens/hub/WeaponAbility.h"

class AudioSource;
class C_TPSAccessoryPath;
class Camera;
class RenderTexture;

namespace item_screen {

inline void SetActive(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
template <class T>
void SetActive(const Ref<T>& c, bool shown) {
  if (c) c->GetGameObject()->SetActive(shown);
}

// The button's click handlers are replaced by the one operation on `screen`.
template <auto M, class Screen>
void SetButton(const Ref<Button>& button, const Ref<Screen>& screen) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(UiCall<>::Bind<M>(screen));
}

// The price in the currency format; the old price (empty for 0) and the discount share, truncated
// to whole percent (empty without an old price).
void ShowPrice(const Ref<Text>& current, const Ref<Text>& old, const Ref<Text>& discount, int32_t price,
               int32_t oldPrice);

Str LevelText(int32_t level);
// The catalogue's text of `key`, or `fallback` where the catalogue has none.
Str CatalogueText(const char* key, const char* fallback);
// The same in title case (lower case, the first letter and every letter after a blank in upper
// case), as the step block's captions read.
Str TitleCaption(const char* key, const char* fallback);

// The ad button while a rewarded video loads: its caption reads so, the spinner shows while the
// button is shown, and the shared time-cut caption stops; after a failed load it reads "reload".
void ShowVideoLoading(const Ref<Text>& caption, const Ref<GameObject>& spinner, const Ref<Button>& button);
void ShowVideoFailed(const Ref<Text>& caption, const Ref<GameObject>& spinner);

// The model preview's square texture of `side` with a depth buffer of `depth` bits, drawn by
// `camera` into `icon`; a texture made before is released first.
void MakePreview(const Ref<Camera>& camera, const Ref<RawImage>& icon, std::shared_ptr<RenderTexture>& texture,
                 const char* name, int side, int depth);
// The same at half the configured size and depth (kept small).
void MakeHalfPreview(const Ref<Camera>& camera, const Ref<RawImage>& icon, std::shared_ptr<RenderTexture>& texture,
                     const char* name);
void ReleasePreview(const Ref<Camera>& camera, const Ref<RawImage>& icon, std::shared_ptr<RenderTexture>& texture);

// The marker over the preview follows `node` as `camera` sees it, placed over `panel`; nothing
// without a node or a follower on the marker.
void TrackNode(const Ref<Button>& marker, const Ref<Transform>& node, const Ref<GameObject>& panel,
               const Ref<Camera>& camera);

// The game server's ad log (a click, or a paid reward) on a worker; its answer is not needed.
void LogAdAsync(int32_t type, bool isClick);

// The ad time cut played out on a step block: from the step as it ran when the video was asked
// for, the remaining time runs down by the cut and the fill grows by it over the cut's duration,
// after a lead-in.
class TimeCutPlay {
 public:
  void Start(const TimedLevelUpgrade& from, DateTime now, int32_t fallbackCut, float fill, float startsAt,
             float leadIn);
  // The frame's time text and fill; true once the cut has played out.
  bool Tick(float now, const Ref<Text>& label, const Ref<Image>& fill) const;
  const TimedLevelUpgrade::AdCut& Cut() const { return cut_; }
  float StartsAt() const { return startsAt_; }
  // The pulse at `now`, 0 to 1: it comes in over the lead-in, holds while the time runs down and
  // goes out over as long again as the cut ends.
  float Pulse(float now) const;
  // The pulse shown: the cut's effect fades with it, the clock grows by a tenth and the time text
  // by five points.
  static void ShowPulse(float v, const Ref<CanvasGroup>& effect, const Ref<Transform>& clock, const Ref<Text>& label);
  // The cut's sound at `now` (nothing without a source): silent through the lead-in, started once
  // as the lead-in ends, stopped once the time has run down.
  void Sound(float now, const Ref<AudioSource>& sound);

 private:
  TimedLevelUpgrade::AdCut cut_;
  float startsAt_ = 0, leadIn_ = 0, fillFrom_ = 0, fillTo_ = 0;
  bool soundStarted_ = false;
};

// The sound stops if it plays (a level reached ends the time cut's sound).
void StopSound(const Ref<AudioSource>& sound);

// The mark of a model whose timed step runs: every material of the model's meshes that has the
// float "_OnOff" fades it in over a second (`on`, while `owner` lives) or drops it to 0 at once;
// other materials are left alone. Nothing without the model's nodes.
void SetOnOffBrunEFfect(const Ref<C_TPSAccessoryPath>& path, bool on, const Ref<GameObject>& owner);

// The running step's mark on the model: the screen's picture at the lowest quality level, else
// the burn effect (only when the screen has the picture); both go when no step runs.
void ShowStepMark(const Ref<GameObject>& upgradingEffect, const Ref<C_TPSAccessoryPath>& path, bool running,
                  const Ref<GameObject>& owner);

// `g` goes right above `anchor` among their siblings (the guided tutorial's highlight over its
// dimming panel); nothing without either.
void PlaceAbove(const Ref<GameObject>& g, const Ref<GameObject>& anchor);

// ---- template parts
// The screen's content under `root`, stretched over it on the screen's background.
Ref<GameObject> Content(const Ref<GameObject>& root);
Ref<GameObject> Part(const Ref<GameObject>& parent, const char* name, Vector2 at, Vector2 size);
Ref<Text> Label(const Ref<GameObject>& parent, const char* name, Vector2 at);
// A label in its own rect: `size` large, with its letter size and alignment.
Ref<Text> Label(const Ref<GameObject>& parent, const char* name, Vector2 at, Vector2 size, int fontSize,
                TextAnchor alignment = TextAnchor::MiddleCenter);
// The time cut's sound source under `parent`: silent until played, looping until stopped.
Ref<AudioSource> CutSound(const Ref<GameObject>& parent);
// A step button with its price, old price and discount texts.
Ref<Button> PriceButton(const Ref<GameObject>& parent, const char* name, Vector2 at, Ref<Text>& price, Ref<Text>& old,
                        Ref<Text>& discount);
// A statistic row: its value text, the maximum's holder, bar, gain bar and border.
void BarRow(WeaponAbility& row, const Ref<GameObject>& parent, const char* name, float y);
// An information panel's slot-numbered groups, buttons and texts under `panel`: the buy and equip
// slots' groups in `buy`, the step slots' in `step`, the upgrade-all button in `all`; a slot's
// texts sit on its button, the rest on the panel.
void SlotParts(const Ref<GameObject>& panel, const Ref<GameObject>& buy, const Ref<GameObject>& step,
               const Ref<GameObject>& all, std::vector<Ref<GameObject>>& groups, std::vector<Ref<Button>>& buttons,
               std::vector<Ref<Text>>& texts, int32_t lastText);

}  // namespace item_screen
