/*
 * Runs a countdown in which the image's fill is the clock: the seconds shown and the end are both
 * worked out from it. The skill icon adds a picture and keeps the battle sprite it was made from,
 * so that a caller can ask whether it already shows that sprite.
 */
#include "battle/player/UIItemLoading.h"

#include <cstdio>

#include "engine/render/Render.h"
#include "engine/text/Culture.h"

std::string HudNumber(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

Ref<UiSprite> UiSpriteOf(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite) return {};
  const Rect r = sprite->GetRect();
  return New<UiSprite>(UiSprite{sprite->Name(), {r.width, r.height}});
}

UIItemLoading::UIItemLoading(const UIItemLoading& other)
    : Component(other),
      ItemLoading(other.ItemLoading),
      txt_Countdown(other.txt_Countdown),
      txt_Status(other.txt_Status),
      sp_ItemLoading(other.sp_ItemLoading) {}

Routine UIItemLoading::CoolingDown(float castTime, Action actionCallback, std::string status) {
  if (ItemLoading) ItemLoading->SetActive(true);
  if (sp_ItemLoading) sp_ItemLoading->SetFillAmount(1);
  if (txt_Countdown) txt_Countdown->SetText(HudNumber(castTime));
  if (!status.empty() && txt_Status) txt_Status->SetText(status);
  while (ItemLoading && ItemLoading->ActiveSelf() && sp_ItemLoading && sp_ItemLoading->FillAmount() != 0) {
    co_await WaitForEndOfFrame();
    // The widget may have been hidden or removed during the wait, so it is checked again before
    // the fill is touched.
    if (!ItemLoading || !ItemLoading->ActiveSelf() || !sp_ItemLoading) co_return;
    // castTime is the divisor and must be above 0.
    sp_ItemLoading->SetFillAmount(sp_ItemLoading->FillAmount() - Time::DeltaTime() / castTime);
    // Cut, not rounded: castTime 5 at fill 0.5 gives 2.5 and shows 02, and the last second shows
    // 00.
    const int left = TruncToInt32(sp_ItemLoading->FillAmount() * castTime);
    if (txt_Countdown) txt_Countdown->SetText(NumberFormat::Format(left, "00"));
    if (sp_ItemLoading->FillAmount() == 0) {
      if (actionCallback) actionCallback();
      if (ItemLoading) ItemLoading->SetActive(false);
      co_return;
    }
  }
}

void UIItemLoading::Disable() {
  if (ItemLoading) ItemLoading->SetActive(false);
}

void UITakeSkillInfo::SetSource(const std::shared_ptr<Sprite>& sprite) {
  source_ = sprite;
  // UiSpriteOf makes a new picture at each call, so EqualSource compares the kept sprite instead.
  if (mySource) mySource->sprite = UiSpriteOf(sprite);
}

bool UITakeSkillInfo::EqualSource(const std::shared_ptr<Sprite>& sprite) const { return source_ == sprite; }
