/*
 * Fills one reward cell with a reward's picture, name and amount, and can count the amount up when
 * the reward is doubled. The item's type and the cell's layout number, IDLayer, together decide
 * which parts change and how the amount is written. SocketLink registers the handlers for the Item
 * and X2Reward messages, and SocketUnlink takes them off. The count-up starts from the number in
 * the amount text, so it depends on what was last written there. Create builds a cell in code.
 */
#include "ui/screens/ItemReward.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "config/gen/economy.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "engine/text/Culture.h"
#include "engine/ui/Controls.h"
#include "framework/VelmorExtensions.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
namespace CM = services_detail::CM;
using RewardType = services_detail::CE::RewardType;

#define SHOREHOLD_UI_SET SocketO_ItemReward
#define SHOREHOLD_UI_ROWS "ui/screens/SocketO_ItemRewardRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

// The layout variants whose rules the widget keeps apart.
constexpr int32_t kNameUpperLayout = 10;
// Here an accessory shows its quality, and a chest's name goes through ToUpperAllFirst.
constexpr int32_t kAccessoryLayout = 11;
// Here weapon names turn red and chest names orange, and accessory amounts get a plus.
constexpr int32_t kColouredNameLayout = 12;
// Here a level reward writes its amount to a text of its own, and a ticket keeps its configured
// name.
constexpr int32_t kLevelLayout = 5;

// A null amount counts as empty and gives a bare "+".
Str Plus(const Str& q) { return Str("+" + q.ValueOr("")); }

// The toolkit's picture of a packaged sprite (its name and size).
Ref<UiSprite> PictureOf(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite) return {};
  const Rect r = sprite->GetRect();
  return New<UiSprite>(UiSprite{sprite->Name(), {r.width, r.height}});
}

}  // namespace

void C_ItemReward::SocketLink() {
  SocketO->Item->Register(nullptr, Bind<&C_ItemReward::SetItemValue>(this));
  SocketO->X2Reward->Register(nullptr, Bind<&C_ItemReward::X2Reward>(this));
}

void C_ItemReward::SocketUnlink() {
  SocketO->Item->UnRegister();
  SocketO->X2Reward->UnRegister();
}

void C_ItemReward::OnComponentDestroy() { SocketO->Dispose(); }

// A null item hides the cell and leaves RewardItem as it was. Each part of the cell is optional
// and is skipped when not set. Tickets and chests leave the icon untouched.
void C_ItemReward::SetItem(Ref<CM::RewardItem> item, Str prefix, int32_t) {
  if (!item) {
    GetGameObject()->SetActive(false);
    return;
  }
  RewardItem = item;
  if (FrameImage && levelAccessory && item->RewardType == RewardType::Accessory && IDLayer == kAccessoryLayout) {
    ShowQuality(item->Quality);
  }
  if (IconImg && item->RewardType != RewardType::Ticket && item->RewardType != RewardType::Chest) {
    IconImg->GetGameObject()->SetActive(true);
    if (Ref<AssetsManager> assets = AssetsManager::Instance()) {
      IconImg->sprite =
          PictureOf(assets->GetSpriteItemByRewardItem(item, item->RewardType == RewardType::Weapon ? weaponType : 0));
    }
  }
  if (NameTxt) {
    Str name = ConfigDataHelper::GetNameItemByRewardItem(item);
    const bool ticket = item->RewardType == RewardType::Ticket;
    if (ticket && IDLayer != kLevelLayout) name = UITextContent::Ticket();
    if (IDLayer == kNameUpperLayout) name = InvariantCase::ToUpper(name);
    if (IDLayer == kAccessoryLayout && item->RewardType == RewardType::Chest)
      name = VelmorExtensions::ToUpperAllFirst(name);
    if (IDLayer == kColouredNameLayout && item->RewardType == RewardType::Weapon)
      NameTxt->color = Color(1, 0, 21 / 255.0f, 1);
    if (IDLayer == kColouredNameLayout && item->RewardType == RewardType::Chest)
      NameTxt->color = Color(1, 153 / 255.0f, 21 / 255.0f, 1);
    NameTxt->SetText(name);
  }
  if (!QuanlityTxt) return;
  const Str q = ConfigDataHelper::GetQuanlityItemByRewardItem(item);
  Str shown;
  // The type gives a first form of the amount, which the checks after the switch may replace. For
  // an amount of "50", energy shows "50", while a type left to the default shows "+50", or "50" on
  // a bare-amount screen.
  switch (item->RewardType) {
    case RewardType::Weapon:
    case RewardType::RemoveAds:
      shown = Str("");
      break;
    case RewardType::Exp:
    case RewardType::Energy:
    case RewardType::Accessory:
      shown = q;
      break;
    default:
      if (item->RewardType == RewardType::Scale && item->ItemId == 7) {
        shown = Plus(q);
      } else if (item->RewardType == RewardType::Ticket && IDLayer == 1) {
        shown = q;
      } else {
        shown = OnBareAmountScreen() ? q : Plus(q);
      }
  }
  // Currency also passes through the default case, but its result is replaced here: the caller's
  // prefix takes the place of the plus.
  if (item->RewardType == RewardType::Currency) shown = Str(prefix.ValueOr("") + q.ValueOr(""));
  if (IDLayer == kColouredNameLayout && item->RewardType == RewardType::Accessory) shown = Plus(q);
  if (item->RewardType == RewardType::Level && IDLayer == kLevelLayout && QuanlityTxtLevel) {
    QuanlityTxt->GetGameObject()->SetActive(false);
    QuanlityTxtLevel->GetGameObject()->SetActive(true);
    QuanlityTxtLevel->SetText(shown);
    return;
  }
  QuanlityTxt->SetText(shown);
}

// Needs levelAccessory and FrameImage to be set, which SetItem checks before calling. The badges
// are ordered from best to worst and the colours the other way: quality 4 takes badge 0 and colour
// 3, quality 1 takes badge 3 and colour 0. Outside 1 to 4 the badge and background are still
// shown, but with the looks they already had.
void C_ItemReward::ShowQuality(int32_t quality) {
  levelAccessory->GetGameObject()->SetActive(true);
  if (BgItemAccessory) BgItemAccessory->GetGameObject()->SetActive(true);
  if (quality < 1 || quality > 4) return;
  const size_t badge = static_cast<size_t>(4 - quality);
  if (badge < ImageLeveAcc.size()) levelAccessory->sprite = ImageLeveAcc[badge];
  FrameImage->GetGameObject()->SetActive(quality >= 3);
  const size_t colour = static_cast<size_t>(quality - 1);
  if (BgItemAccessory && colour < Bgcolor.size()) BgItemAccessory->color = Bgcolor[colour];
}

// Looks for a listed name on the cell itself and then on each parent up to the root. The names
// must match exactly, so renaming one of these objects brings the plus back to its amounts.
bool C_ItemReward::OnBareAmountScreen() const {
  static constexpr std::array<std::string_view, 7> kScreens{
      "E_LPopupDailyGift",        "E_LPopupDailyQuest", "E_LPopupChest", "E_LCampaign",
      "ShopScrollViewCellDetail", "E_LPopupReward",     "E_LMailBox"};
  for (Ref<Transform> t = GetTransform(); t; t = t->Parent()) {
    const std::string& name = t->GetGameObject()->Name();
    if (std::find(kScreens.begin(), kScreens.end(), name) != kScreens.end()) return true;
  }
  return false;
}

void C_ItemReward::X2Reward(Ref<CM::RewardItem> doubled) {
  if (!doubled || !QuanlityTxt) return;
  std::string shown = QuanlityTxt->GetText().ValueOr("");
  // A comma anywhere makes the comma the group separator, otherwise the point is taken: "1,500"
  // and "1.500" both read as 1500. Text that does not parse counts from 0.
  const char separator = shown.find(',') != std::string::npos ? ',' : '.';
  shown.erase(std::remove(shown.begin(), shown.end(), separator), shown.end());
  int64_t from = 0;
  if (!shell_detail::ParseInteger(shown, from)) from = 0;
  // In an inactive hierarchy no count-up starts and the old amount stays.
  if (GetGameObject()->ActiveInHierarchy()) {
    StartCoroutine(EffectShowPoint(static_cast<int32_t>(from), doubled->Quantity, QuanlityTxt, Action()));
  }
}

// Counts in equal steps, one each TimeStep, until TimeShow is used up or the target is reached.
// When the target is not above the start, the loop is skipped and the final amount is written
// directly.
Routine C_ItemReward::EffectShowPoint(int32_t from, int32_t to, Ref<Text> text, Action end) {
  if (!text) co_return;
  Ref<AudioSource> sound = Efx_x2 ? Efx_x2->GetComponent<AudioSource>() : Ref<AudioSource>();
  if (Efx_x2) Efx_x2->SetActive(true);
  if (sound) sound->Play();
  const int32_t ticks = static_cast<int32_t>(TimeShow / TimeStep);
  // Whole-number division rounds the step down: 0 to 99 in 10 ticks gives steps of 9 and ends at
  // 90. The minimum of 1 keeps small differences moving.
  const int32_t step = std::max(1, ticks > 0 ? (to - from) / ticks : 1);
  int32_t current = from;
  float elapsed = 0;
  while (elapsed < TimeShow && current < to && text) {
    current += step;
    text->SetText(Str(std::to_string(current)));
    elapsed += TimeStep;
    if (current >= to) break;
    co_await WaitForSeconds(TimeStep);
  }
  if (sound) sound->Stop();
  // Writes the exact target, which the steps may have missed, now with group separators.
  text->SetText(Str(NumberFormat::Format(to, "0,0")));
  if (end) end();
}

// The cell is inactive while its parts are made and is switched on once the entity holds the
// widget. FrameImage, levelAccessory and QuanlityTxtLevel are not set here, and SetItem skips what
// needs them.
Ref<C_ItemReward> E_ItemReward::Create(const Ref<Transform>& parent, const std::string& name, int32_t layout) {
  Ref<GameObject> cell = RectTransform::Create(name, parent);
  cell->SetActive(false);
  Ref<::C_ItemReward> widget = cell->AddComponent<::C_ItemReward>();
  widget->IDLayer = layout;
  widget->IconImg = RectTransform::Create("Icon", cell->GetTransform())->AddComponent<Image>();
  widget->NameTxt = LayerTemplates::AddText(cell, "Name", Str(""));
  widget->QuanlityTxt = LayerTemplates::AddText(cell, "Quantity", Str(""));
  widget->Efx_x2 = RectTransform::Create("Efx_x2", cell->GetTransform());
  widget->Efx_x2->AddComponent<AudioSource>()->SetPlayOnAwake(false);
  widget->Efx_x2->GetComponent<AudioSource>()->SetClip(std::make_shared<AudioClip>("CountUp", 0.5f));
  widget->Efx_x2->SetActive(false);
  Ref<E_ItemReward> entity = cell->AddComponent<E_ItemReward>();
  entity->Components = NewArray<Ref<VMF_UIComponent>>({widget});
  cell->SetActive(true);
  return widget;
}
