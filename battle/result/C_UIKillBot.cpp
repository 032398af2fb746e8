/*
 * Runs the notice as three coroutines, each with its own handle so that a later call can stop it:
 * Open fades in and widens, Reveal shows the name and star, Close folds the notice up and
 * deactivates it. The fades, the growth and the width tweens hang on the notice's own object, so
 * one Tween::Kill there ends them together, while the flares' tweens hang on the flare copies. Set
 * the name before activating the object, because OnEnable measures it for the final width.
 */
#include "battle/result/C_UIKillBot.h"

#include <string>

#include "battle/CodeBuiltRects.h"
#include "engine/tween/Tween.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
void Activate(const Ref<GameObject>& g) {
  if (g && !g->ActiveSelf()) g->SetActive(true);
}

Ref<CanvasGroup> Group(const Ref<GameObject>& g) { return g->AddComponent<CanvasGroup>(); }
}  // namespace

Ref<C_UIKillBot> C_UIKillBot::Create(const Ref<Transform>& parent) {
  Ref<GameObject> root = RectTransform::Create("UIKillBot", parent);
  root->SetActive(false);
  Ref<C_UIKillBot> notice = root->AddComponent<C_UIKillBot>();
  notice->rectUIKillBot = root->GetTransform().As<RectTransform>();
  notice->rectUIKillBot->SetSizeDelta({notice->startWidthValue, 80});
  notice->canvasUIKillBot = Group(root);
  notice->canvasUIKillBot->SetAlpha(0);
  Ref<GameObject> info = code_built::MakeRect("Info", root, {0, 0}, {300, 80});
  notice->canvasKillBotInfor = Group(info);
  Ref<GameObject> description = code_built::MakeRect("Description", info, {0, 0}, {300, 80});
  notice->canvasDescription = Group(description);
  notice->botNameObj = code_built::MakeRect("BotName", description, {-20, 0}, {200, 40});
  notice->botNameTxt = code_built::Caption("Name", notice->botNameObj, {0, 0}, {200, 40}, Str(""));
  Ref<GameObject> nameFlare = code_built::MakeRect("NameFlare", notice->botNameObj, {0, 0}, {200, 40});
  notice->rectBotNameFlare = nameFlare->GetTransform().As<RectTransform>();
  notice->canvasBotNameFlare = Group(nameFlare);
  notice->canvasBotNameFlare->SetAlpha(0);
  notice->botNameFlare = code_built::Caption("Name", nameFlare, {0, 0}, {200, 40}, Str(""));
  notice->starImgObj = code_built::MakeRect("Star", description, {110, 0}, {48, 48});
  notice->starImgObj->AddComponent<Image>()->raycastTarget = false;
  Ref<GameObject> starFlare = code_built::MakeRect("StarFlare", notice->starImgObj, {0, 0}, {48, 48});
  notice->rectStarImgFlare = starFlare->GetTransform().As<RectTransform>();
  notice->canvasStarImgFlare = Group(starFlare);
  notice->canvasStarImgFlare->SetAlpha(0);
  starFlare->AddComponent<Image>()->raycastTarget = false;
  // The count hangs under Info beside Description, so Reveal's fade of the name and star leaves it
  // alone, while Close's fade of Info takes it along.
  notice->numberBotKillTxt = code_built::Caption("Count", info, {130, 0}, {60, 40}, Str(""));
  return notice;
}

void C_UIKillBot::OnEnable() {
  // A name 150 wide opens the notice to 370; with an empty name the earlier width stays, 300 at
  // first.
  if (botNameTxt && !botNameTxt->GetText().IsNullOrEmpty()) endWidthValue = botNameTxt->PreferredWidth() + 220;
  Activate(botNameObj);
  Activate(starImgObj);
  isOpenKillBotDone = false;
  if (opening_) StopCoroutine(opening_);
  opening_ = StartCoroutine(Open(kOpenFade));
  // The notice counts as open from here: the star panel's countdown and combo run while it
  // unrolls (kills that come during the opening would be dropped otherwise).
  isOpenKillBotDone = true;
}

void C_UIKillBot::OnDisable() {
  // Close fades this group to 0 and a first opening does not fade it back in, so without this
  // reset the next notice would open with its contents hidden.
  if (canvasKillBotInfor) canvasKillBotInfor->SetAlpha(1);
  numberBotKillShow = 0;
  opening_ = reveal_ = closing_ = Coroutine();
}

void C_UIKillBot::FadeGroup(const Ref<CanvasGroup>& group, float to, float seconds) {
  if (!group) return;
  // Starts from the alpha the group has now, so a fade cut short at 0.4 goes on from 0.4 without a
  // jump. The tween belongs to the notice's object, not the group's, which lets the notice's
  // Tween::Kill end it.
  Tween::Value(GetGameObject(), group->Alpha(), to, seconds, Delegate<void(float)>(Bind<&CanvasGroup::SetAlpha>(group)))
      .SetEase(Ease::Linear);
}

void C_UIKillBot::SetWidth(float width) {
  if (rectUIKillBot) rectUIKillBot->SetSizeDelta({width, rectUIKillBot->SizeDelta().y});
}

// Fades in and grows, then widens; a first opening goes on with the reveal.
Routine C_UIKillBot::Open(float fade) {
  // The fade time also serves as the mode: kOpenFade means a first opening, any other value a
  // reopening, which skips the reveal. The exact comparison holds because callers pass the
  // constant itself, so kOpenFade and kReopen must stay different.
  const bool first = fade == kOpenFade;
  FadeGroup(canvasUIKillBot, 1, fade);
  if (!first) FadeGroup(canvasKillBotInfor, 1, fade);
  Tween::Scale(GetGameObject(), {1.3f, 1.3f, 1.3f}, fade);
  co_await WaitForSeconds(fade);
  Tween::Value(GetGameObject(), startWidthValue, endWidthValue, kWiden,
               Delegate<void(float)>(Bind<&C_UIKillBot::SetWidth>(this)))
      .SetEase(Ease::Linear);
  co_await WaitForSeconds(kWiden);
  opening_ = Coroutine();
  if (first) ShowInfor();
}

void C_UIKillBot::ShowInfor() {
  if (reveal_) StopCoroutine(reveal_);
  reveal_ = StartCoroutine(Reveal());
}

Routine C_UIKillBot::Reveal() {
  Activate(botNameObj);
  if (canvasDescription) {
    canvasDescription->SetAlpha(0);
    FadeGroup(canvasDescription, 1, kDescriptionFade);
  }
  ShowStarOrBotName(rectBotNameFlare, canvasBotNameFlare);
  co_await WaitForSeconds(kStarAfter);
  Activate(starImgObj);
  co_await WaitForSeconds(kStarFlareAfter);
  ShowStarOrBotName(rectStarImgFlare, canvasStarImgFlare);
  isOpenKillBotDone = true;
  reveal_ = Coroutine();
}

// The flare grows from 1 to 3 and fades from 1 to 0; it stops with the flare copy.
void C_UIKillBot::ShowStarOrBotName(const Ref<RectTransform>& rectFlare, const Ref<CanvasGroup>& canvasFlare) {
  if (rectFlare) {
    Ref<GameObject> flare = rectFlare->GetGameObject();
    // Ends an earlier flare on this copy before scale and alpha are set back to 1, so two runs do
    // not pull at the same values. The notice's own fades are on another object and go on.
    Tween::Kill(flare);
    rectFlare->SetLocalScale({1, 1, 1});
    Tween::Scale(flare, {3, 3, 3}, kFlare).SetEase(Ease::Linear);
    if (canvasFlare) {
      canvasFlare->SetAlpha(1);
      Tween::Value(flare, 1, 0, kFlare, Delegate<void(float)>(Bind<&CanvasGroup::SetAlpha>(canvasFlare)))
          .SetEase(Ease::Linear);
    }
  }
}

void C_UIKillBot::CheckReOpenUIKillBot(int32_t botCount) {
  // An alpha below 1 is taken as a fade under way. Its tweens and both coroutines are stopped
  // first, otherwise a running Close would still shrink and deactivate the notice after it was
  // reopened. At full alpha only the count changes.
  if (canvasUIKillBot && canvasUIKillBot->Alpha() < 1) {
    Tween::Kill(GetGameObject());
    if (closing_) StopCoroutine(closing_);
    if (opening_) StopCoroutine(opening_);
    closing_ = Coroutine();
    opening_ = StartCoroutine(Open(kReopen));
  }
  SetNumberBotKill(botCount);
}

void C_UIKillBot::SetNumberBotKill(int32_t botCount) {
  numberBotKillShow = botCount;
  if (numberBotKillTxt) numberBotKillTxt->SetText(botCount < 2 ? Str("") : Str("x" + std::to_string(botCount)));
}

void C_UIKillBot::SetPerNumberBotKill() {
  // Counts on from the number last set or shown, and writes it from 1 on: after OnDisable's reset
  // the first call gives "x1".
  ++numberBotKillShow;
  if (numberBotKillTxt) numberBotKillTxt->SetText(Str("x" + std::to_string(numberBotKillShow)));
}

void C_UIKillBot::SetBotName(Str botName) {
  // The flare copy takes the name first, because the move on the next line may leave botName
  // empty.
  if (botNameFlare) botNameFlare->SetText(botName);
  if (botNameTxt) botNameTxt->SetText(std::move(botName));
}

Str C_UIKillBot::GetBotName() const { return botNameTxt ? botNameTxt->GetText() : Str(""); }

void C_UIKillBot::CloseUIKillBot() {
  // An opening still waiting would otherwise widen the notice again or go on to the reveal during
  // the close.
  if (opening_) StopCoroutine(opening_);
  opening_ = Coroutine();
  if (closing_) StopCoroutine(closing_);
  closing_ = StartCoroutine(Close());
}

Routine C_UIKillBot::Close() {
  Tween::Kill(GetGameObject());
  FadeGroup(canvasUIKillBot, 0, kCloseFade);
  FadeGroup(canvasKillBotInfor, 0, kCloseInfo);
  // The contents fade first and the width shrinks after them, so the notice is deactivated at 0.2
  // + 0.2 = 0.4 s, before the 0.5 s fade of the whole has run its length.
  co_await WaitForSeconds(kCloseInfo);
  Tween::Value(GetGameObject(), endWidthValue, 0, kCloseShrink,
               Delegate<void(float)>(Bind<&C_UIKillBot::SetWidth>(this)))
      .SetEase(Ease::Linear);
  co_await WaitForSeconds(kCloseShrink);
  closing_ = Coroutine();
  isOpenKillBotDone = false;
  // Comes last because deactivating brings on OnDisable, which zeroes the count and drops the
  // handles.
  GetGameObject()->SetActive(false);
}
