/*
 * Fills one reward cell from a reward record, choosing picture, placement and wording by the
 * reward's kind and the cell's IDLayer. SetItem drives a fill: it stores the reward, then sets the
 * quality badge, the icon, the name and the amount in that order, passing over parts the cell does
 * not have. Placement is layered, so a later step may deliberately override an earlier one.
 * Doubling arrives as a message bound in SocketLink and counts up from the text on show, so it
 * needs a fill before it. E_ItemReward::Create assembles a simple cell in code.
 */
#include "ui/screens/hub/ItemReward.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "config/gen/economy.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "engine/text/Culture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "framework/VMF_Helper.h"
#include "framework/VelmorExtensions.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
namespace CM = services_detail::CM;
using RewardType = services_detail::CE::RewardType;

// These defines are the parameters of the registry include below and must stand before it. The
// header builds the class body from the same rows file, so both follow one list of messages.
#define SHOREHOLD_UI_SET SocketO_ItemReward
#define SHOREHOLD_UI_ROWS "ui/screens/hub/SocketO_ItemRewardRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

// The layout variants whose rules the widget keeps apart.
constexpr int32_t kGiftLayout = 0;
constexpr int32_t kCardLayout = 1;
constexpr int32_t kWeaponCardLayout = 2;
constexpr int32_t kTicketUprightLayout = 4;
constexpr int32_t kLevelLayout = 5;
constexpr int32_t kTicketPictureLayout = 6;
constexpr int32_t kNameUpperLayout = 10;
constexpr int32_t kAccessoryLayout = 11;
constexpr int32_t kColouredNameLayout = 12;
constexpr int32_t kCurrencyRaisedLayout = 13;
constexpr int32_t kGoldId = 1;
constexpr int32_t kCashId = 2;
constexpr int32_t kBigChestDay = 6;
// The chest whose picture sits higher, and the item whose weapon backing shows in layout 2.
constexpr int32_t kRaisedChestId = 100001;
constexpr int32_t kBackedItemId = 51;
// The offer product whose ticket rewards layout 12 counts, and where they sit in its rewards.
constexpr size_t kTicketOfferProduct = 98;
// Keep the indices ascending: OfferedTickets checks just the last one against the length of the
// rewards.
constexpr std::array<size_t, 3> kTicketOfferRewards{2, 3, 4};

// A null transform, or one without a rect, is passed over, so callers may hand in optional parts
// unchecked.
void Place(const Ref<Transform>& t, Vector2 position) {
  if (RectTransform* rt = t ? RectTransform::Of(t.Get()) : nullptr) rt->SetAnchoredPosition(position);
}
void Place(const Ref<Component>& c, Vector2 position) {
  if (c) Place(c->GetTransform(), position);
}
void Place3D(const Ref<Component>& c, Vector3 position) {
  if (RectTransform* rt = c ? RectTransform::Of(c->GetTransform().Get()) : nullptr) rt->SetAnchoredPosition3D(position);
}
void Size(const Ref<Component>& c, Vector2 size) {
  if (RectTransform* rt = c ? RectTransform::Of(c->GetTransform().Get()) : nullptr) rt->SetSizeDelta(size);
}
void ShowAll(const std::vector<Ref<Image>>& images) {
  for (const Ref<Image>& image : images)
    if (image) image->GetGameObject()->SetActive(true);
}

// The tickets the offer product grants, or none when the product list or its rewards are too
// short to hold them.
std::optional<int32_t> OfferedTickets() {
  List<Ref<CM::IAPProduct>> products = ConfigDataHelper::GetListIAPProduct();
  // Index 98 needs at least 99 products, and reward index 4 needs at least five rewards.
  if (!products || products->size() <= kTicketOfferProduct) return std::nullopt;
  const Ref<CM::IAPProduct>& product = (*products)[kTicketOfferProduct];
  if (!product || !product->Rewards || product->Rewards->size() <= kTicketOfferRewards.back()) return std::nullopt;
  int32_t sum = 0;
  for (size_t i : kTicketOfferRewards) {
    const Ref<CM::RewardItem>& reward = (*product->Rewards)[i];
    // One missing reward gives no amount at all rather than a partial sum, and QuantityText then
    // keeps the ticket's own amount.
    if (!reward) return std::nullopt;
    sum += reward->QuantityMin;
  }
  return sum;
}

Str Plus(const Str& q) { return Str("+" + q.ValueOr("")); }

}  // namespace

// SocketI, SocketO and RewardItem are left out, so they take their member initialisers: the copy
// gets new message sets and holds no reward until it is filled. Sharing SocketO would let one cell
// unregister or dispose the other's handlers. A new configured field must be added to this list,
// or copies fall back to its default.
C_ItemReward::C_ItemReward(const C_ItemReward& other)
    : VMF_UIComponent(other),
      ticketParent(other.ticketParent),
      IconImg(other.IconImg),
      SmallIcon(other.SmallIcon),
      IconWeapon(other.IconWeapon),
      NameTxt(other.NameTxt),
      QuanlityTxt(other.QuanlityTxt),
      QuanlityTxtLevel(other.QuanlityTxtLevel),
      SetSize(other.SetSize),
      IDLayer(other.IDLayer),
      IconimgDailyChest(other.IconimgDailyChest),
      IconWP_bg(other.IconWP_bg),
      weaponType(other.weaponType),
      dayID(other.dayID),
      levelAccessory(other.levelAccessory),
      FrameImage(other.FrameImage),
      BgItemAccessory(other.BgItemAccessory),
      ImageLeveAcc(other.ImageLeveAcc),
      frameMaterials(other.frameMaterials),
      Bgcolor(other.Bgcolor),
      Efx_x2(other.Efx_x2),
      rewardtypeID(other.rewardtypeID),
      TimeStep(other.TimeStep),
      TimeShow(other.TimeShow) {}

// The handlers are bound to this object, so a message registered here needs its UnRegister in
// SocketUnlink.
void C_ItemReward::SocketLink() {
  SocketO->Item->Register(nullptr, Bind<&C_ItemReward::SetItemValue>(this));
  SocketO->X2Reward->Register(nullptr, Bind<&C_ItemReward::X2Reward>(this));
}

void C_ItemReward::SocketUnlink() {
  SocketO->Item->UnRegister();
  SocketO->X2Reward->UnRegister();
}

void C_ItemReward::OnComponentDestroy() { SocketO->Dispose(); }

// A null reward hides the cell and ends the fill. A later fill does not show it again by itself;
// that is done with SetActive.
void C_ItemReward::SetItem(Ref<CM::RewardItem> item, Str prefix, int32_t day) {
  if (!item) {
    GetGameObject()->SetActive(false);
    return;
  }
  // Stored before the helpers run, because ShowIcon and QuantityText look up the picture and the
  // amount through this member rather than through their parameter.
  RewardItem = item;
  // ShowQuality uses FrameImage and levelAccessory without checking them, so this condition is its
  // precondition.
  if (FrameImage && levelAccessory && item->RewardType == RewardType::Accessory && IDLayer == kAccessoryLayout) {
    ShowQuality(item->Quality);
  }
  if (IconImg) ShowIcon(*item, day);
  if (NameTxt) {
    Str name = ConfigDataHelper::GetNameItemByRewardItem(item);
    const bool ticket = item->RewardType == RewardType::Ticket;
    // The general ticket name is put in before the case changes, so layout 10 writes it in upper
    // case too.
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
  // QuantityText also moves the amount text in some layouts, so it is more than a lookup and runs
  // once per fill.
  const Str shown = QuantityText(*item, prefix);
  if (item->RewardType == RewardType::Level && IDLayer == kLevelLayout && QuanlityTxtLevel) {
    QuanlityTxt->GetGameObject()->SetActive(false);
    QuanlityTxtLevel->GetGameObject()->SetActive(true);
    QuanlityTxtLevel->SetText(shown);
    return;
  }
  QuanlityTxt->SetText(shown);
}

// Sets the general picture first, then the adjustments of the kind, then those of the layout, so
// the order of the blocks decides which placement wins. `day` selects the large placement at the
// end, while the chest scale depends on the separate field dayID.
void C_ItemReward::ShowIcon(const CM::RewardItem& item, int32_t day) {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  // Removes the model of the previous fill; without this, a reused cell would pile up ticket
  // models.
  VMF_Helper::Clear(ticketParent);
  const bool inLayout2 = IDLayer == kWeaponCardLayout;
  const bool weaponCard = inLayout2 && !IconWeapon.empty();
  if (item.RewardType == RewardType::Ticket) {
    if (IDLayer == kTicketPictureLayout) {
      IconImg->sprite = PictureOf(assets ? assets->GetSpriteByName("Item/Ticket1") : nullptr);
    } else {
      ShowTicketModel(item);
    }
  } else {
    IconImg->GetGameObject()->SetActive(true);
    // weaponType matters for weapons alone; other kinds ask for their picture with 0.
    IconImg->sprite = PictureOf(
        assets ? assets->GetSpriteItemByRewardItem(RewardItem, item.RewardType == RewardType::Weapon ? weaponType : 0)
               : nullptr);
    if (item.RewardType == RewardType::Weapon) Place(IconImg, {0, -13});
  }
  if (item.RewardType == RewardType::Chest) ShowChest(item);
  if (item.RewardType == RewardType::Avatar && weaponCard) {
    IconImg->GetGameObject()->SetActive(true);
    ShowAll(IconWeapon);
    // With false the icon keeps its local placement, which is now measured from the new parent.
    if (IconWP_bg) IconImg->GetTransform()->SetParent(IconWP_bg->GetTransform(), false);
  }
  if (item.RewardType == RewardType::Ammo && weaponCard) {
    IconImg->GetGameObject()->SetActive(true);
    Place(IconImg, {0, 0});
    // A zero size delta makes the rect exactly as large as the span of its anchors, so with
    // stretched anchors the icon fills its parent.
    Size(IconImg, {0, 0});
  }
  if (item.RewardType == RewardType::Weapon) ShowWeapon(item);
  // Matches on the item id, whatever the reward's kind.
  if (inLayout2 && item.ItemId == kBackedItemId && !IconWeapon.empty() && IconWeapon[0])
    IconWeapon[0]->GetGameObject()->SetActive(true);
  // Cash and gold each get their own offsets for the small picture and the amount beside it; other
  // currency ids keep the placement they already have.
  if (item.RewardType == RewardType::Currency && IDLayer == kCardLayout && SmallIcon) {
    const bool cash = item.ItemId == kCashId;
    if (cash || item.ItemId == kGoldId) {
      if (cash) Place3D(IconImg, {0, -9, 0});
      SmallIcon->sprite = PictureOf(assets ? assets->GetSpriteItemByName(cash ? "Cash" : "Gold") : nullptr);
      Place(SmallIcon, cash ? Vector2{10, -0.5f} : Vector2{32.8f, -0.5f});
      Place(QuanlityTxt, cash ? Vector2{25, -1.800003f} : Vector2{42.9f, 1.800003f});
    }
  }
  if (item.RewardType == RewardType::Level && IDLayer == kLevelLayout) {
    if (QuanlityTxt) QuanlityTxt->GetGameObject()->SetActive(false);
    if (QuanlityTxtLevel) QuanlityTxtLevel->GetGameObject()->SetActive(true);
    Place3D(IconImg, {-115, 0, 0});
  }
  // Stands last so that it overrides the places set above. Gold in layout 1 on day 6, for example,
  // first gets its small icon at x 32.8 and ends with it at -58.6. The scale set by ShowChest is
  // not touched here.
  if ((IDLayer == kGiftLayout || (IDLayer == kCardLayout && day == kBigChestDay)) && SmallIcon) {
    Place(SmallIcon, {-58.6f, 45.9f});
    Size(SmallIcon, {55, 55});
    Place(QuanlityTxt, {52.855f, 45.9f});
    Size(QuanlityTxt, {128, 53});
    Place(IconImg, {-0.000014782f, 0.0000027418f});
    Size(IconImg, {325.0061f, 257.1787f});
  }
}

// Shows a ticket as a model instead of a sprite: the icon and the small picture are hidden and the
// model is made under ticketParent, or under the icon when there is none. If the ticket id finds
// nothing, no model is made.
void C_ItemReward::ShowTicketModel(const CM::RewardItem& item) {
  if (IDLayer == kWeaponCardLayout)
    Place(IconImg, {0, 0});
  else
    Place3D(IconImg, {0, -20, 0});
  IconImg->GetGameObject()->SetActive(false);
  if (SmallIcon) SmallIcon->GetGameObject()->SetActive(false);
  if (Ref<Korvane::ConfigData::Models::Ticket> ticket = ConfigDataHelper::GetTicketById(item.ItemId)) {
    if (Ref<AssetsManager> assets = AssetsManager::Instance())
      assets->GetGameObjectTicketBy(ticket, ticketParent ? ticketParent : IconImg->GetTransform());
  }
  // Undoes the 35 degree turn that a weapon in layout 1 may have left on a reused icon.
  IconImg->GetTransform()->SetLocalRotation(Quaternion::Identity());
  // Layout 4 keeps the rotation its ticket parent already has. In the others the world rotation is
  // reset first and layout 11 tilts afterwards; the other way round the tilt would be lost.
  if (!ticketParent || IDLayer == kTicketUprightLayout) return;
  ticketParent->SetRotation(Quaternion::Identity());
  if (IDLayer == kWeaponCardLayout) Place(ticketParent, {0, 0});
  if (IDLayer == kAccessoryLayout) {
    Place(ticketParent, {-2, 3});
    ticketParent->SetLocalEulerAngles({0, 0, 12});
  }
}

// Replaces the sprite ShowIcon has just set with the chest's own icon, looked up by id.
void C_ItemReward::ShowChest(const CM::RewardItem& item) {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  IconImg->sprite = PictureOf(assets ? assets->GetSpriteIconChestById(item.ItemId, false) : nullptr);
  Place3D(IconImg, {0, -9.5f, 0});
  // The scale follows dayID, not the `day` given to SetItem: 6 gives 1.6, any other value 1.3.
  const float scale = dayID == kBigChestDay ? 1.6f : 1.3f;
  IconImg->GetTransform()->SetLocalScale({scale, scale, scale});
  if (IDLayer == kAccessoryLayout) {
    Place3D(IconImg, {-0.8f, 78, 0});
    Size(IconImg, {124.78f, 124.78f});
  }
  // Comes after the layout 11 rule and wins over it: there this chest ends at y 22 instead of 78
  // but keeps the size 124.78.
  if (item.ItemId == kRaisedChestId) Place3D(IconImg, {0, 22, 0});
}

// Needs the weapon's sprite already on IconImg, since layout 2 copies it from there.
void C_ItemReward::ShowWeapon(const CM::RewardItem& item) {
  if (IDLayer == kWeaponCardLayout && IconimgDailyChest) {
    IconimgDailyChest->GetGameObject()->SetActive(true);
    Place3D(IconimgDailyChest, {0.0001068115f, -0.000007629395f, 0});
    Size(IconimgDailyChest, {111.7775f, 112.3002f});
  }
  if (SetSize) Size(IconImg, {400, 300});
  // Follows SetSize so that layout 5 ends at 385 by 325 even when the flag asks for 400 by 300.
  if (IDLayer == kLevelLayout) Size(IconImg, {385, 325});
  // Ids in this list are left unturned in layout 1: 41 stays as it is, while 40 is turned by 35
  // degrees.
  static constexpr std::array<int32_t, 6> kUpright{38, 39, 41, 50, 54, 60};
  if (IDLayer == kCardLayout && std::find(kUpright.begin(), kUpright.end(), item.ItemId) == kUpright.end())
    IconImg->GetTransform()->SetLocalEulerAngles({0, 0, 35});
  // In layout 2 the icon itself is hidden and element 1 of IconWeapon shows the picture in its
  // place, with its proportions kept.
  if (IDLayer == kWeaponCardLayout && !IconWeapon.empty()) {
    IconImg->GetGameObject()->SetActive(false);
    ShowAll(IconWeapon);
    if (IconWeapon.size() > 1 && IconWeapon[1]) {
      IconWeapon[1]->sprite = IconImg->sprite;
      IconWeapon[1]->preserveAspect = true;
    }
  }
}

// Builds the amount in passes, each replacing the one before: the rule of the kind, then the
// currency prefix, then the exceptions of layout 12. A currency amount of 50 with an empty prefix
// may become "+50" in the switch but ends as "50".
Str C_ItemReward::QuantityText(const CM::RewardItem& item, const Str& prefix) {
  const Str q = ConfigDataHelper::GetQuanlityItemByRewardItem(RewardItem);
  // A starting place for layout 1; the ticket case below moves the text again.
  if (ticketParent && IDLayer == kCardLayout) Place(QuanlityTxt, {-4.6f, 25.2f});
  Str shown;
  switch (item.RewardType) {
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
      // This one scale item gets its plus even on screens that list bare amounts, because it is
      // decided before OnBareAmountScreen is asked.
      if (item.RewardType == RewardType::Scale && item.ItemId == 7) {
        shown = Plus(q);
      } else if (item.RewardType == RewardType::Ticket && IDLayer == kCardLayout) {
        shown = q;
        Place(QuanlityTxt, {19.18395f, 0.000007629395f});
      } else {
        shown = OnBareAmountScreen() ? q : Plus(q);
      }
  }
  if (item.RewardType == RewardType::Currency) shown = Str(prefix.ValueOr("") + q.ValueOr(""));
  if (IDLayer == kColouredNameLayout && item.RewardType == RewardType::Accessory) shown = Plus(q);
  if (IDLayer == kColouredNameLayout && item.RewardType == RewardType::Ticket) {
    // The amount the offer product's ticket rewards give; a product list too short to hold it
    // keeps the ticket's own amount.
    if (std::optional<int32_t> offered = OfferedTickets()) shown = Str("+" + std::to_string(*offered));
  }
  if (IDLayer == kCurrencyRaisedLayout && item.RewardType == RewardType::Currency) Place3D(QuanlityTxt, {0, 45, 0});
  return shown;
}

// Badge pictures run from quality 4 down, colours from quality 1 up. Quality 3 takes badge 1,
// material 1 and colour 2; quality 4 takes badge 0, material 0 and colour 3. A list too short for
// its index leaves that part's look as it was.
void C_ItemReward::ShowQuality(int32_t quality) {
  levelAccessory->GetGameObject()->SetActive(true);
  if (BgItemAccessory) BgItemAccessory->GetGameObject()->SetActive(true);
  // Outside 1 to 4 the badge and background are shown with the looks they already have. The check
  // also keeps the unsigned indices below from wrapping round.
  if (quality < 1 || quality > 4) return;
  const size_t badge = static_cast<size_t>(4 - quality);
  if (badge < ImageLeveAcc.size()) levelAccessory->sprite = ImageLeveAcc[badge];
  FrameImage->GetGameObject()->SetActive(quality >= 3);
  if (quality >= 3) {
    const size_t material = quality == 3 ? 1 : 0;
    if (material < frameMaterials.size()) FrameImage->material = frameMaterials[material];
  }
  const size_t colour = static_cast<size_t>(quality - 1);
  if (BgItemAccessory && colour < Bgcolor.size()) BgItemAccessory->color = Bgcolor[colour];
}

void C_ItemReward::SetItem(Str quantity, Str name) {
  if (NameTxt) NameTxt->SetText(name);
  // An empty or null name blanks the amount too, so an unnamed cell shows no stray number.
  if (QuanlityTxt) QuanlityTxt->SetText(name.ValueOr("").empty() ? Str("") : quantity);
}

void C_ItemReward::SetQuanlity(Str quantity) {
  if (QuanlityTxt) QuanlityTxt->SetText(std::move(quantity));
}

void C_ItemReward::SetName(Str name) {
  if (NameTxt) NameTxt->SetText(std::move(name));
}

void C_ItemReward::SetIcon(const std::string& name) {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  if (IconImg) IconImg->sprite = PictureOf(assets ? assets->GetSpriteItemByName(name) : nullptr);
}

void C_ItemReward::SetActive(bool active) { GetGameObject()->SetActive(active); }

// Walks from the cell itself up to the root and compares object names exactly. The cell must
// therefore already be under its screen when it is filled, and renaming one of these objects
// brings the plus back to its amounts.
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

// Takes its start from the text on show and its end from doubled->Quantity, which is used as it is
// and not multiplied here.
void C_ItemReward::X2Reward(Ref<CM::RewardItem> doubled) {
  if (!doubled || !QuanlityTxt) return;
  std::string shown = QuanlityTxt->GetText().ValueOr("");
  // A comma, if there is one, is taken as the group separator, otherwise a dot: "1,500" and
  // "1.500" both become "1500". Text that still does not parse starts the count at 0.
  const char separator = shown.find(',') != std::string::npos ? ',' : '.';
  shown.erase(std::remove(shown.begin(), shown.end(), separator), shown.end());
  int64_t from = 0;
  if (!shell_detail::ParseInteger(shown, from)) from = 0;
  // An inactive cell starts no count-up and keeps the amount it shows.
  if (GetGameObject()->ActiveInHierarchy()) {
    StartCoroutine(EffectShowPoint(static_cast<int32_t>(from), doubled->Quantity, QuanlityTxt, Action()));
  }
}

// `text` and `end` are taken by value because the coroutine goes on after the call that started it
// has returned.
Routine C_ItemReward::EffectShowPoint(int32_t from, int32_t to, Ref<Text> text, Action end) {
  if (!text) co_return;
  Ref<AudioSource> sound = Efx_x2 ? Efx_x2->GetComponent<AudioSource>() : Ref<AudioSource>();
  if (Efx_x2) Efx_x2->SetActive(true);
  if (sound) sound->Play();
  const int32_t ticks = static_cast<int32_t>(TimeShow / TimeStep);
  // With the default times there are 50 ticks, so 100 to 200 moves by 2 a tick. From 10 to 20 the
  // division gives 0 and the minimum of 1 applies, ending the count after ten ticks.
  const int32_t step = std::max(1, ticks > 0 ? (to - from) / ticks : 1);
  int32_t current = from;
  float elapsed = 0;
  while (elapsed < TimeShow && current < to && text) {
    current += step;
    text->SetText(Str(std::to_string(current)));
    // Adds up the waits asked for, not measured time, so long frames stretch the count beyond
    // TimeShow.
    elapsed += TimeStep;
    if (current >= to) break;
    co_await WaitForSeconds(TimeStep);
  }
  if (sound) sound->Stop();
  // Writes the exact target whatever the loop reached. From 100 to 175 the step is 1, so the count
  // gets to about 150 and jumps the rest.
  text->SetText(Str(NumberFormat::Format(to, "0,0")));
  if (end) end();
}

// The cell stays inactive until its parts and the entity's component list are in place, and is
// activated last so that linking finds them ready. Parts not made here, such as SmallIcon and the
// quality badge, stay null, and the fill skips their steps.
Ref<C_ItemReward> E_ItemReward::Create(const Ref<Transform>& parent, const std::string& name, int32_t layout) {
  Ref<GameObject> cell = RectTransform::Create(name, parent);
  cell->SetActive(false);
  Ref<::C_ItemReward> widget = cell->AddComponent<::C_ItemReward>();
  widget->IDLayer = layout;
  // The parts share out whatever rect the caller gives the cell: the icon over the upper part,
  // the name under it and the quantity along the bottom.
  auto band = [](const Ref<GameObject>& g, float bottom, float top) {
    // With a zero size delta the rect is exactly the band between the anchors: in a cell 100 high
    // the name takes 25 to 50.
    RectTransform* rt = RectTransform::Of(g->GetTransform().Get());
    rt->SetAnchors({0, bottom}, {1, top});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
  };
  Ref<GameObject> icon = RectTransform::Create("Icon", cell->GetTransform());
  band(icon, 0.5f, 1);
  widget->IconImg = icon->AddComponent<Image>();
  widget->IconImg->raycastTarget = false;
  // Shares the icon's band, since ShowTicketModel hides the icon when a model takes its place.
  Ref<GameObject> ticket = RectTransform::Create("Ticket", cell->GetTransform());
  band(ticket, 0.5f, 1);
  widget->ticketParent = ticket->GetTransform();
  widget->NameTxt = LayerTemplates::AddText(cell, "Name", Str(""));
  band(widget->NameTxt->GetGameObject(), 0.25f, 0.5f);
  widget->QuanlityTxt = LayerTemplates::AddText(cell, "Quantity", Str(""));
  band(widget->QuanlityTxt->GetGameObject(), 0, 0.25f);
  for (const Ref<Text>& t : {widget->NameTxt, widget->QuanlityTxt}) t->alignment = TextAnchor::MiddleCenter;
  widget->Efx_x2 = RectTransform::Create("Efx_x2", cell->GetTransform());
  // EffectShowPoint starts the sound itself after showing the object, so it must not also play on
  // activation.
  widget->Efx_x2->AddComponent<AudioSource>()->SetPlayOnAwake(false);
  widget->Efx_x2->GetComponent<AudioSource>()->SetClip(std::make_shared<AudioClip>("CountUp", 0.5f));
  widget->Efx_x2->SetActive(false);
  Ref<E_ItemReward> entity = cell->AddComponent<E_ItemReward>();
  entity->Components = NewArray<Ref<VMF_UIComponent>>({widget});
  cell->SetActive(true);
  return widget;
}
