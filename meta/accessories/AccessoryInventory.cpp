/*
 * Builds and runs the inventory tab of the arsenal hub, where the player's accessories and tickets
 * are listed, inspected, equipped and sold. The hub reaches it through InventoryOfTheHub, whose
 * Open leads to a rebuild of the cell records from the cached account, then to the open tab's grid
 * and its first item's panel. The lists, panels and actions share allAccessory and allTicket, so
 * records must be rebuilt before anything is selected from them. An action may pass through a
 * confirm dialog, claims a key so that it is not sent twice, shows the loading sign and starts a
 * call. The answer comes back to the controller, which alters or rebuilds the records and then
 * refreshes the grids.
 */
#include "meta/accessories/AccessoryInventory.h"

#include "meta/accessories/AccessoryCall.h"
#include "meta/accessories/AccessoryInventoryLists.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/io/Workers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "framework/Delegate.h"
#include "meta/accessories/AccessoryPack.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/arsenal/HubInventory.h"
#include "meta/preview/ItemPlacement.h"
#include "meta/preview/OwnedCall.h"
#include "meta/preview/PreviewWidgets.h"
#include "services/RequestResponeHandler.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/UITextContent.h"

// These macros are the parameters of the included MessageSetRegistry.inl, so they have to be
// defined before it. The next block defines the same names with other values, which the language
// allows only if the included file undefines them at its end.
#define SHOREHOLD_UI_SET SocketI_AccessoryInventory
#define SHOREHOLD_UI_ROWS "meta/accessories/SocketI_AccessoryInventoryRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

// The two sets are used differently below: members of SocketI are called and give back an answer,
// such as GetAccount or GetTicket, while members of SocketO are published and nothing is read
// back, such as ShowLoading or ShowPopupOk.
#define SHOREHOLD_UI_SET SocketO_AccessoryInventory
#define SHOREHOLD_UI_ROWS "meta/accessories/SocketO_AccessoryInventoryRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
namespace CM = accessory_inventory::CM;
namespace RS = accessory_inventory::RS;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
namespace CE = ::Korvane::ConfigData::Enums;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
using accessory_inventory::Answer;

namespace accessories {

namespace {

using Owner = std::weak_ptr<AccessoryInventoryController>;

// One call shape for the three requests of this controller; R is the response data, which fixes
// the type of the answer handed to the call's answered function.
template <class R>
using InventoryCall = AccessoryCall<AccessoryInventoryController, R>;

// Turns the weak owner into a usable pointer, or null when the action should be dropped. The
// response type named here has no bearing on the result; the alias just needs some type to be
// spelled out.
std::shared_ptr<AccessoryInventoryController> Alive(const Owner& owner) {
  return InventoryCall<RS::SellAccessoryResponseData>::Alive(owner);
}

// What a confirm dialog was shown for: the accessory it named, so that a list rebuilt behind the
// dialog cannot change what its OK does.
struct SaleConfirm {
  // Weak, so a dialog left open does not keep the controller alive; Run checks it before acting.
  Owner owner;
  Str objectId;
  int32_t itemId = 0;
  // The price quoted in the dialog's text. It is carried along so that the reward shown after the
  // sale matches what the player agreed to, even if cashValue has been overwritten by then.
  float cash = 0;
  void Run() {
    if (auto c = Alive(owner)) c->SellAccessory(objectId, itemId, cash);
  }
};
// Holds the weapon as well as the accessory: the equip goes to the weapon named when the dialog
// opened, even if currentWeaponEquiped has changed since.
struct EquipConfirm {
  Owner owner;
  Str objectId;
  int32_t weaponId = 0;
  void Run() {
    if (auto c = Alive(owner)) c->EquipAccessory(objectId, weaponId);
  }
};

// An unknown weapon or one without a name gives an empty string, so the messages built from it
// still read, only with nothing between the colour marks.
std::string WeaponName(int32_t weaponId) {
  Ref<CM::Weapon> w = ConfigDataHelper::GetWeaponById(weaponId);
  return w && !w->Name.IsNull() ? w->Name.Value() : std::string();
}

std::string Named(const std::string& name) { return "<color=#FFAE00>" + name + "</color>"; }

// Drops the fraction instead of rounding: 12.9 reads 12. OnSellAnswer truncates the reward in the
// same way, so the dialog and the reward popup show the same sum.
std::string CashText(float cash) { return std::to_string(static_cast<int64_t>(std::trunc(cash))); }

// Accepts a missing object, which lets the panel code below switch parts on and off without
// checking each one first.
void Show(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

// Reads the object's own flag, not that of its parents: a button switched on inside a hidden panel
// still counts as shown. OnEquipTicket relies on this flag to tell equipping from taking off.
bool Shown(const Ref<GameObject>& g) { return g && g->ActiveSelf(); }

Ref<GameObject> Child(const Ref<GameObject>& parent, const std::string& name) {
  return RectTransform::Create(name, parent->GetTransform());
}

using accessory_text::RoundEven;
using accessory_text::Shortest;
using accessory_text::Upper;

// Rounds to two places first and prints the shortest form after that, so 1.504 reads 1.5 and no
// trailing zeros appear.
std::string TwoPlaces(float value) { return Shortest(static_cast<float>(RoundEven(value, 2))); }

// A spawn rate as a percentage: 0.25 reads "25%".
std::string Percent(float rate) { return Shortest(static_cast<float>(static_cast<double>(rate) * 100.0)) + "%"; }

// The order fixes the rows of the accessory panel, top to bottom. kBasicRowTerms is read with the
// same running index, so a type added or moved here needs the same change there, or a row carries
// another row's label.
constexpr AccessoryAttributeType kBasicRows[] = {
    AccessoryAttributeType::PiercingArmorPower, AccessoryAttributeType::PVEDamage,
    AccessoryAttributeType::FiringRate,         AccessoryAttributeType::MagazineSize,
    AccessoryAttributeType::ReloadTime,         AccessoryAttributeType::SpreadNormal};

}  // namespace

// Gives other screens the same highlighted weapon name that the messages here use, while the
// helpers behind it stay private to this file.
std::string NamedWeapon(int32_t weaponId) { return Named(WeaponName(weaponId)); }

// An empty result means that the accessory may go on the weapon; otherwise the text is ready to be
// shown. Whether the accessory fits is tested before the level, so a player is not told to upgrade
// a weapon that could never take it.
std::string EquipRefusal(const AccessoryCellDto& accessory, const WeaponCellDto& weapon, int32_t weaponId) {
  if (!ArsenalHelpper::CheckAccessorySupportWeapon(accessory, weaponId))
    return "This accessory don't support for your current weapon " + NamedWeapon(weaponId);
  if (!ArsenalHelpper::CheckLevelSupport(accessory, weapon, weaponId))
    return "Your current weapon (" + NamedWeapon(weaponId) +
           ") doesn't enough level to equip this accessory!Please upgrade then comeback!";
  return {};
}

namespace {

using T = LayerTemplates;

// Where the grid and the detail panels stand on the hub (its centre the screen's).
constexpr Vector2 kInventoryGridAt{-540, -137}, kInventoryGridSize{680, 765};
// The panel covers x from 300 to 900, as it is 600 wide around 600. The grid ends at -200, since
// -540 plus half of 680 is -200, which leaves the 500 units between them for the model's picture.
constexpr Vector2 kInventoryPanelAt{600, -110}, kInventoryPanelSize{600, 800};
// The light veil over a picked tab or cell.
constexpr Color kSelectedTint{0.85f, 0.9f, 1, 0.3f};

// A label of the inventory: its text, place, size, letter size and alignment.
Ref<Text> InventoryLabel(const Ref<GameObject>& parent, const std::string& name, const Str& text, Vector2 at,
                         Vector2 size, int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter) {
  // Text and place are set before the style; the label is returned so that callers can keep it and
  // fill it later, while fixed captions simply drop the result.
  Ref<Text> t = T::AddText(parent, name, text);
  T::Place(t->GetGameObject(), at, size);
  T::Style(t, fontSize, Color::White(), alignment);
  return t;
}

// An action of the detail panels: a button with its caption from the catalogue.
Ref<GameObject> ActionButton(const Ref<GameObject>& panel, const std::string& name, const char* key, Vector2 at) {
  // Returns the button's object and not the button itself: the panels mostly show and hide it, and
  // FollowTabs looks the Button component up again when it attaches the handlers.
  Ref<Button> b = T::AddButton(panel, name, UITextContent::GetI2(Str(key)));
  T::Place(b->GetGameObject(), at, {170, 64});
  if (Ref<Text> caption = b->GetGameObject()->GetComponentInChildren<Text>(true)) caption->fontSize = 24;
  return b->GetGameObject();
}

// A detail panel on the right of the grid, with its backdrop.
Ref<GameObject> DetailPanel(const Ref<GameObject>& root, const std::string& name) {
  // Both panels get the same place and size, so they lie on top of each other; ShowPanel is what
  // keeps one of them hidden.
  Ref<GameObject> panel = Child(root, name);
  T::Place(panel, kInventoryPanelAt, kInventoryPanelSize);
  RectTransform::Of(T::AddPanel(panel, "Background", Color(0.1f, 0.12f, 0.16f, 1))->GetTransform().Get())->Stretch();
  return panel;
}

// The catalogue terms naming the basic rows, in the rows' order.
constexpr const char* kBasicRowTerms[] = {"ui_stat_piercing_armor", "ui_stat_damage",      "ui_stat_fire_rate",
                                          "ui_stat_magazine",       "ui_stat_reload_time", "ui_stat_recoil"};

}  // namespace

// Builds the whole tab in code and fills the controller's part lists as it goes. The order in
// which parts are pushed matters, because later methods pair them by index: attributes with
// iconAttributes and attributesValue, specialAttributes with its texts and notices, starYellow
// with starGray. No records are loaded and no handlers attached to the tabs here; that waits for
// Open.
Ref<AccessoryInventoryController> AccessoryInventoryController::Create(const Ref<GameObject>& parent) {
  // The tab fills the hub under its tab row: the kind tabs over the grid on the left, the
  // selected accessory's or ticket's panel on the right, the model's picture between them.
  Ref<GameObject> root = Child(parent, "AccessoryInventory");
  RectTransform::Of(root->GetTransform().Get())->Stretch();
  // Faded in once the right panel has given way (the hub's right panel runs the fade).
  root->AddComponent<CanvasGroup>()->SetAlpha(0);
  // The controller sits on the tab's root object, so everything created below it lives and dies
  // with the same tree.
  Ref<AccessoryInventoryController> c = root->AddComponent<AccessoryInventoryController>();
  c->accessoryPanel = DetailPanel(root, "AccessoryPanel");
  c->upgradeButton = ActionButton(c->accessoryPanel, "btn_Upgrade", "ui_upgrade", {-190, -330});
  c->sellButton = ActionButton(c->accessoryPanel, "btn_Sell", "ui_sell", {0, -330});
  // The three buttons are 170 wide and 190 apart, which leaves gaps of 20. The equipped label made
  // next takes exactly the place of the equip button, since SetEquipedButton shows one or the
  // other.
  c->equipButton = ActionButton(c->accessoryPanel, "btn_Equip", "EQUIP", {190, -330});
  c->equipedButton =
      InventoryLabel(c->accessoryPanel, "Equiped", UITextContent::GetI2(Str("ui_equipped")), {190, -330}, {170, 64}, 24)
          ->GetGameObject();
  c->ticketPanel = DetailPanel(root, "TicketPanel");
  c->equipTicketButton = ActionButton(c->ticketPanel, "btn_EquipTicket", "EQUIP", {-100, -330});
  c->unEquipTicketButton = ActionButton(c->ticketPanel, "btn_UnEquipTicket", "ui_unequip", {100, -330});
  Ref<GameObject> picture = Child(c->ticketPanel, "TicketImage");
  T::Place(picture, {0, 160}, {300, 180});
  c->ticketImage = picture->AddComponent<Image>();
  c->ticketImage->raycastTarget = false;
  c->ticketLeftTxt = InventoryLabel(picture, "TicketLeftTxt", Str(""), {-100, 0}, {100, 50}, 28);
  c->ticketRigthTxt = InventoryLabel(picture, "TicketRightTxt", Str(""), {100, 0}, {100, 50}, 28);
  c->ticketName = InventoryLabel(c->ticketPanel, "TicketName", Str(""), {0, 340}, {560, 50}, 30);
  c->ownTxt = InventoryLabel(c->ticketPanel, "OwnTxt", Str(""), {0, 290}, {560, 40}, 26);
  c->descripttion = InventoryLabel(c->ticketPanel, "Description", Str(""), {0, -20}, {540, 180}, 24);
  c->descripttion->horizontalOverflow = HorizontalWrapMode::Wrap;
  // Starts hidden because the accessory panel occupies the same place.
  c->ticketPanel->SetActive(false);
  c->itemName = InventoryLabel(c->accessoryPanel, "ItemName", Str(""), {0, 350}, {560, 50}, 30);
  c->qualityTxt = InventoryLabel(c->accessoryPanel, "QualityTxt", Str(""), {0, 302}, {560, 40}, 24);
  // One row per basic line type: the line's icon, its name and its value.
  Ref<GameObject> rows = Child(c->accessoryPanel, "Attributes");
  T::Place(rows, {0, 90}, {560, 264});
  size_t r = 0;
  for (AccessoryAttributeType t : kBasicRows) {
    // The row is named after its attribute type. The name is working data: ShowAccessoryAttributes
    // finds the line for a row by comparing it, so renaming a row would leave it showing the
    // placeholder dashes.
    Ref<GameObject> row = Child(rows, AccessoryNames::Attribute(t));
    // Six rows of 44 fill the 264 high block: the first centre is at 110, which is 132 less half a
    // row, and the last at 110 - 5 * 44 = -110.
    T::Place(row, {0, 110 - 44.0f * static_cast<float>(r)}, {560, 40});
    c->attributes.push_back(row);
    Ref<GameObject> icon = Child(row, "Icon");
    T::Place(icon, {-255, 0}, {32, 32});
    c->iconAttributes.push_back(icon->AddComponent<Image>());
    c->iconAttributes.back()->raycastTarget = false;
    // The index into the terms is advanced here, inside the call, after the row's place has been
    // worked out from its old value.
    InventoryLabel(row, "Name", UITextContent::GetI2(Str(kBasicRowTerms[r++])), {-65, 0}, {330, 36}, 22,
                   TextAnchor::MiddleLeft);
    c->attributesValue.push_back(
        InventoryLabel(row, "Value", Str(""), {200, 0}, {140, 36}, 22, TextAnchor::MiddleRight));
  }
  // Four rows for the special lines, each with the bubble a tap opens beside it.
  Ref<GameObject> specials = Child(c->accessoryPanel, "SpecialAttributes");
  T::Place(specials, {0, -170}, {560, 160});
  for (int32_t i = 0; i < 4; ++i) {
    Ref<GameObject> row = Child(specials, "Special" + std::to_string(i));
    T::Place(row, {0, 60 - 40.0f * static_cast<float>(i)}, {560, 36});
    // Fully transparent: the image is there to give the row's button a surface to be pressed on.
    // Unlike the icons, it keeps its raycast setting.
    row->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    c->specialAttributes.push_back(row);
    c->specialAttributesTxt.push_back(
        InventoryLabel(row, "Text", Str(""), {0, 0}, {540, 36}, 22, TextAnchor::MiddleLeft));
    Ref<InventorySpecialRow> tap = row->AddComponent<InventorySpecialRow>();
    // A plain pointer back to the controller. The row is a descendant of the controller's own
    // object, so it is not meant to be used beyond the controller's life.
    tap->controller = c.Get();
    tap->index = i;
    tap->button = row->AddComponent<Button>();
    Ref<NShowNotify> notice = row->AddComponent<NShowNotify>();
    notice->notifyObj = Child(row, "Notify");
    // The bubble opens to the left of the row: centred at -500 and 360 wide, it ends at -320,
    // which is 40 short of the row's edge at -280.
    T::Place(notice->notifyObj, {-500, 0}, {360, 120});
    T::AddPanel(notice->notifyObj, "Background", Color(0, 0, 0, 0.8f));
    notice->contentTxt = InventoryLabel(notice->notifyObj, "Content", Str(""), {0, 0}, {340, 100}, 20);
    notice->contentTxt->horizontalOverflow = HorizontalWrapMode::Wrap;
    notice->notifyObj->SetActive(false);
    c->specialNotices.push_back(notice);
    // Rows stay hidden until ShowAccessoryAttributes has a special line to put in them.
    row->SetActive(false);
  }
  InventoryLabel(c->accessoryPanel, "CombatPowerLabel", UITextContent::GetI2(Str("ui_combat_power")), {-80, -262},
                 {360, 44}, 26, TextAnchor::MiddleLeft);
  c->combatPowerTxt =
      InventoryLabel(c->accessoryPanel, "CombatPowerTxt", Str(""), {180, -262}, {160, 44}, 26, TextAnchor::MiddleRight);
  Ref<GameObject> stars = Child(c->accessoryPanel, "Stars");
  T::Place(stars, {0, 258}, {240, 36});
  for (int32_t i = 0; i < 5; ++i) {
    Ref<GameObject> star = Child(stars, "Star" + std::to_string(i));
    T::Place(star, {-96.0f + 48.0f * static_cast<float>(i), 0}, {36, 36});
    star->AddComponent<Image>()->color = Color(1, 0.8f, 0.1f, 1);
    c->starYellow.push_back(star);
    // The grey cover lies over the yellow star as its child. A star is lit by hiding the cover, so
    // the yellow image itself never has to change.
    Ref<GameObject> cover = Child(star, "Gray");
    RectTransform::Of(cover->GetTransform().Get())->Stretch();
    Ref<Image> gray = cover->AddComponent<Image>();
    gray->color = Color(0.4f, 0.4f, 0.4f, 1);
    c->starGray.push_back(gray);
  }
  // The weapon the accessory is on, in the panel's upper right corner.
  Ref<GameObject> using_ = Child(c->accessoryPanel, "WeaponUsing");
  T::Place(using_, {220, 302}, {100, 50});
  // Hidden through the canvas group's alpha and not by deactivation; SetWeaponUsingUI switches it
  // between 0 and 1.
  c->weaponUsingCanvas = using_->AddComponent<CanvasGroup>();
  c->weaponUsingCanvas->SetAlpha(0);
  Ref<GameObject> usingIcon = Child(using_, "Icon");
  RectTransform::Of(usingIcon->GetTransform().Get())->Stretch();
  c->weaponUsingIcon = usingIcon->AddComponent<Image>();
  c->weaponUsingIcon->raycastTarget = false;
  static constexpr const char* kTabNames[] = {"SuppessorToggle",        "MagazineToggle", "FlashLightToggle",
                                              "SpecialAccessoryToggle", "CharmToggle",    "TicketToggle",
                                              "AllAccessoryToogle"};
  static constexpr const char* kTabTerms[] = {"ui_suppressors", "ui_magazines", "ui_flashlights", "ui_special",
                                              "ui_charms",      "ui_tickets",   "ui_all"};
  // The kinds in a row of labelled boxes over the grid, All first, each with its icon and its
  // selection mark over it.
  static constexpr int32_t kTabOrder[] = {6, 0, 1, 2, 3, 4, 5};
  // Seven boxes of 118 at steps of 124 take 6 * 124 + 118 = 862, the width of the row, and the
  // first centre lies at -3 * 124 = -372.
  Ref<GameObject> tabs = Child(root, "Tabs");
  T::Place(tabs, {-500, 285}, {862, 60});
  Ref<ToggleGroup> group = tabs->AddComponent<ToggleGroup>();
  for (int32_t place = 0; place < kTabs; ++place) {
    // The place on screen and the tab index are two different numbers. Place 0 gives index 6, the
    // All tab, and place 1 gives index 0. All the arrays filled below are indexed by i, as
    // TabIndexOf expects, while only the position uses place.
    const int32_t i = kTabOrder[place];
    Ref<GameObject> t = Child(tabs, kTabNames[i]);
    T::Place(t, {-372.0f + 124.0f * static_cast<float>(place), 0}, {118, 60});
    t->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.32f, 1);
    Ref<GameObject> icon = Child(t, "Icon");
    T::Place(icon, {0, 14}, {24, 24});
    c->iconsTab[static_cast<size_t>(i)] = icon->AddComponent<Image>();
    c->iconsTab[static_cast<size_t>(i)]->raycastTarget = false;
    InventoryLabel(t, "Label", UITextContent::GetI2(Str(kTabTerms[i])), {0, -15}, {112, 26}, 15);
    Ref<GameObject> selected = Child(t, "Selected");
    RectTransform::Of(selected->GetTransform().Get())->Stretch();
    c->listSelectedBG[static_cast<size_t>(i)] = selected->AddComponent<Image>();
    c->listSelectedBG[static_cast<size_t>(i)]->color = kSelectedTint;
    c->listSelectedBG[static_cast<size_t>(i)]->raycastTarget = false;
    Ref<Toggle> toggle = t->AddComponent<Toggle>();
    // The shared group makes the seven toggles exclude one another when the player picks a tab.
    toggle->SetGroup(group.Get());
    c->tabToggles[static_cast<size_t>(i)] = toggle;
  }
  // The new-item badges, each in the upper right corner of its kind's tab.
  static constexpr const char* kBadges[] = {"SuppessorNew", "FlashLightNew", "MagazineNew", "CharmNew", "SpecialNew"};
  // Maps a badge to its tab. Badges follow the numeric value of the accessory type, because
  // ShowTypeBadges reads countNew with the same index, and the tabs follow their own order: the
  // badge of type value 1 goes on tab 2.
  static constexpr int32_t kBadgeTab[] = {0, 2, 1, 4, 3};
  for (size_t i = 0; i < c->notifyObj.size(); ++i) {
    c->notifyObj[i] = Child(c->tabToggles[static_cast<size_t>(kBadgeTab[i])]->GetGameObject(), kBadges[i]);
    // With half sizes of 59 by 30 for the tab and 7 for the badge, the badge ends 2 units inside
    // the tab's right and upper edges.
    T::Place(c->notifyObj[i], {50, 21}, {14, 14});
    Ref<Image> dot = c->notifyObj[i]->AddComponent<Image>();
    dot->color = Color(1, 0.2f, 0.2f, 1);
    dot->raycastTarget = false;
    c->notifyObj[i]->SetActive(false);
  }
  Ref<GameObject> lists = Child(root, "Lists");
  T::Place(lists, kInventoryGridAt, kInventoryGridSize);
  for (AccessoryTabType tab :
       {AccessoryTabType::All, AccessoryTabType::Suppessor, AccessoryTabType::Magazine, AccessoryTabType::FlashLight,
        AccessoryTabType::SpecialAccessories, AccessoryTabType::Charm}) {
    // The All list is created first, and ListOf depends on that: it falls back to the front of
    // listScrollView when no list has the requested type.
    Ref<AccessoryInventoryScrollViewBase> list = AccessoryInventoryScrollViewBase::Create(lists, tab, c.Get());
    list->viewportHeight = kInventoryGridSize.y;
    list->GetGameObject()->SetActive(false);
    c->listScrollView.push_back(list);
  }
  // The ticket grid is kept apart from listScrollView, so loops over the accessory lists do not
  // reach it and each place that needs it names it.
  c->ticketInventoryScrollView = TicketInventoryScrollView::Create(lists, c.Get());
  c->ticketInventoryScrollView->GetGameObject()->SetActive(false);
  return c;
}

// Relies on the controller being held by a shared pointer already, as it is once AddComponent has
// returned. Requests and dialogs take this weak form, so that a late answer does not prolong the
// controller's life.
std::weak_ptr<AccessoryInventoryController> AccessoryInventoryController::Self() {
  return std::static_pointer_cast<AccessoryInventoryController>(shared_from_this());
}

void AccessoryInventoryController::OnDestroy() {
  SocketO->Dispose();
  SocketI->Dispose();
}

// Null covers three cases alike: the port is not linked, it gave no answer, or the answer has no
// data. Callers treat all of them as a player without records.
Ref<RS::GetAccountResponseData> AccessoryInventoryController::Account() const {
  Answer<RS::GetAccountResponseData> a = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
  return a ? a->Data : nullptr;
}

// ---- opening and records -------------------------------------------------------------------------

void AccessoryInventoryController::Open() {
  Ref<RS::GetAccountResponseData> account = Account();
  currentWeaponEquiped =
      account && Config::PlayerData ? Config::PlayerData->GetEquippedShoreHoldMachineWeapon(account) : 0;
  // Must come before ReloadData, which stops after rebuilding the records while the ticket tab is
  // current and would then skip the selection and the grids.
  if (currentTab == AccessoryTabType::Ticket) currentTab = AccessoryTabType::All;
  isReClickInventory = true;
  // A window still running from an earlier opening is stopped first. Opened at 0 s and again at
  // 0.8 s, the old one would otherwise clear the flag at 1.0 s, only 0.2 s into the new window.
  if (reClick_) StopCoroutine(reClick_);
  reClick_ = StartCoroutine(ReClickWindow());
  ReloadData(nullptr, nullptr);
  BuildTickets();
  // Counted afresh from the rebuilt records, so openings do not add up. The type's numeric value
  // is the index, and a type beyond the array is left out of the count.
  countNew = {};
  for (const Ref<AccessoryCellDto>& a : *allAccessory) {
    const auto t = static_cast<size_t>(a->Type);
    if (a->IsNew && t < countNew.size()) ++countNew[t];
  }
  ShowTypeBadges();
  ShowInventoryWithTab(currentTab);
}

// Holds isReClickInventory up for one second after the latest opening.
Routine AccessoryInventoryController::ReClickWindow() {
  co_await WaitForSeconds(1.0f);
  isReClickInventory = false;
}

void AccessoryInventoryController::Close() {
  // The check matters: with null and no model on show, OnViewAccessoryClicked logs an error.
  if (currentAccessoryClicked) OnViewAccessoryClicked(nullptr);
}

void AccessoryInventoryController::ShowTypeBadges() {
  for (size_t i = 0; i < notifyObj.size(); ++i) Show(notifyObj[i], countNew[i] > 0);
}

// The listener is attached on Start and not in Create, where the button is assigned only after the
// component has been added.
void InventorySpecialRow::Start() {
  if (button)
    button->onClick.AddListener(UiCall<>::Bind<&InventorySpecialRow::Pressed>(GetComponent<InventorySpecialRow>()));
}

void InventorySpecialRow::Pressed() {
  if (controller) controller->ShowNotify(index);
}

// A tab without a list of its own, which includes Ticket, gets the first list, the All list. Code
// that must act on the ticket page therefore tests for the ticket tab before it asks here.
Ref<AccessoryInventoryScrollViewBase> AccessoryInventoryController::ListOf(AccessoryTabType tab) const {
  for (const Ref<AccessoryInventoryScrollViewBase>& l : listScrollView)
    if (l->type == tab) return l;
  return listScrollView.empty() ? nullptr : listScrollView.front();
}

// Gives the index used by tabToggles, listSelectedBG and iconsTab. It is not the enum's numeric
// value, so a plain cast would pick the wrong tab; All, and any value not listed, gives 6.
int32_t AccessoryInventoryController::TabIndexOf(AccessoryTabType tab) {
  switch (tab) {
    case AccessoryTabType::Suppessor:
      return 0;
    case AccessoryTabType::Magazine:
      return 1;
    case AccessoryTabType::FlashLight:
      return 2;
    case AccessoryTabType::SpecialAccessories:
      return 3;
    case AccessoryTabType::Charm:
      return 4;
    case AccessoryTabType::Ticket:
      return 5;
    default:
      return 6;
  }
}

void AccessoryInventoryController::FollowTabs() {
  // Runs on each page change but attaches the handlers once; a second round would run every
  // handler twice per press.
  if (followingTabs_) return;
  followingTabs_ = true;
  Ref<AccessoryInventoryController> self = GetComponent<AccessoryInventoryController>();
  // The order has to be that of TabIndexOf, since entry i is attached to tabToggles[i].
  const UiCall<bool> calls[kTabs] = {UiCall<bool>::Bind<&AccessoryInventoryController::OnSuppessorToggle>(self),
                                     UiCall<bool>::Bind<&AccessoryInventoryController::OnMagazineToggle>(self),
                                     UiCall<bool>::Bind<&AccessoryInventoryController::OnFlashLightToggle>(self),
                                     UiCall<bool>::Bind<&AccessoryInventoryController::OnSpecialToggle>(self),
                                     UiCall<bool>::Bind<&AccessoryInventoryController::OnCharmToggle>(self),
                                     UiCall<bool>::Bind<&AccessoryInventoryController::OnTicketToggle>(self),
                                     UiCall<bool>::Bind<&AccessoryInventoryController::OnAllToggle>(self)};
  for (size_t i = 0; i < tabToggles.size(); ++i)
    if (tabToggles[i]) tabToggles[i]->onValueChanged.AddListener(calls[i]);
  // The panels' actions, each button its own: both ticket buttons toggle the ticket.
  const std::pair<const Ref<GameObject>*, UiCall<>> actions[] = {
      {&upgradeButton, UiCall<>::Bind<&AccessoryInventoryController::ShowAccessoryUpgrade>(self)},
      {&sellButton, UiCall<>::Bind<&AccessoryInventoryController::OnSellAccessory>(self)},
      {&equipButton, UiCall<>::Bind<&AccessoryInventoryController::OnEquipAccessory>(self)},
      {&equipTicketButton, UiCall<>::Bind<&AccessoryInventoryController::OnEquipTicket>(self)},
      {&unEquipTicketButton, UiCall<>::Bind<&AccessoryInventoryController::OnEquipTicket>(self)}};
  for (const auto& [button, call] : actions)
    if (Ref<Button> b = *button ? (*button)->GetComponent<Button>() : nullptr) b->onClick.AddListener(call);
}

void AccessoryInventoryController::ShowTabParts(int32_t tabIndex, bool isOn) {
  // A negative index turns into a very large unsigned one, so the single bounds check below
  // rejects both ends.
  const auto i = static_cast<size_t>(tabIndex);
  if (i >= listSelectedBG.size()) return;
  if (listSelectedBG[i]) listSelectedBG[i]->SetEnabled(isOn);
  // Only the special accessories tab, index 3, recolours its icon: white while open and amber
  // otherwise.
  if (i == 3 && iconsTab[i]) iconsTab[i]->color = isOn ? Color(1, 1, 1, 1) : Color(1, 0.698f, 0, 1);
}

// The page changes on the switch-on alone. When one tab replaces another, both report, and the one
// going off must not open anything.
void AccessoryInventoryController::OnValueChange(int32_t tabIndex, bool isOn, AccessoryTabType tab) {
  ShowTabParts(tabIndex, isOn);
  if (isOn) {
    ShowInventoryWithTab(tab);
    return;
  }
  if (tab == AccessoryTabType::Ticket) Show(accessoryPanel, false);
}

// The single way to change the page. It can be called from a toggle's handler as well as from
// Open, because setting the toggles here does not call the handlers back. It ends by selecting the
// first item of the page, so an earlier selection is not kept.
void AccessoryInventoryController::ShowInventoryWithTab(AccessoryTabType tab) {
  FollowTabs();
  currentTab = tab;
  // The toggles show the tab without reporting it again.
  for (int32_t i = 0; i < kTabs; ++i) {
    const bool on = i == TabIndexOf(tab);
    if (tabToggles[static_cast<size_t>(i)]) tabToggles[static_cast<size_t>(i)]->SetIsOnWithoutNotify(on);
    ShowTabParts(i, on);
  }
  // The accessory model's picture has no place on the ticket page, so its parent is hidden there
  // and comes back with the other tabs.
  if (renderParent) renderParent->GetGameObject()->SetActive(tab != AccessoryTabType::Ticket);
  // The open tab's page is shown afresh: its list takes the records again on being enabled.
  for (const Ref<AccessoryInventoryScrollViewBase>& l : listScrollView) l->GetGameObject()->SetActive(false);
  if (ticketInventoryScrollView) ticketInventoryScrollView->GetGameObject()->SetActive(false);
  if (tab == AccessoryTabType::Ticket) {
    if (ticketInventoryScrollView) ticketInventoryScrollView->GetGameObject()->SetActive(true);
  } else if (Ref<AccessoryInventoryScrollViewBase> l = ListOf(tab)) {
    l->GetGameObject()->SetActive(true);
  }
  if (tab == AccessoryTabType::Ticket) {
    // Tickets the player has run out of are not candidates, so with none left the selection is
    // null and the ticket panel closes.
    List<Ref<BoosterCellDto>> owned = OwnedTickets();
    SelectTicket(owned->empty() ? nullptr : owned->front());
    return;
  }
  Cells cells = AccessoriesOf(tab);
  SelectAccessory(cells->empty() ? nullptr : cells->front());
}

// Does not return null: the ticket tab, missing records and a type without accessories all give an
// empty list, so callers can go straight to empty() and front(). For All the list is a copy that
// shares the cells, and reordering it leaves allAccessory as it was.
ArsenalHelpper::Cells AccessoryInventoryController::AccessoriesOf(AccessoryTabType tab) const {
  if (!allAccessory || tab == AccessoryTabType::Ticket) return NewList<Ref<AccessoryCellDto>>();
  if (tab == AccessoryTabType::All) return New<ListVec<Ref<AccessoryCellDto>>>(*allAccessory);
  Cells cells = ArsenalHelpper::GetAccessoriesByType(allAccessory, tab);
  return cells ? cells : NewList<Ref<AccessoryCellDto>>();
}

// BuildTickets also makes cells for tickets the player does not hold; this filters them out by
// amount.
List<Ref<BoosterCellDto>> AccessoryInventoryController::OwnedTickets() const {
  auto owned = NewList<Ref<BoosterCellDto>>();
  if (allTicket)
    for (const Ref<BoosterCellDto>& t : *allTicket)
      if (t && t->Amount > 0) owned->push_back(t);
  return owned;
}

// Rebuilds the accessory records and settles the selection. The order of preference is the
// requested id, then the accessory selected before, then the first one of the open tab. After a
// sale the requested id is the sold one: once it is gone from the records, a selection the player
// has changed meanwhile survives, and otherwise the first cell is taken.
void AccessoryInventoryController::ReloadData(const List<Str>& consumeIds, const Str& selectedObjId) {
  (void)consumeIds;  // gone from the rebuilt records, as the data manager removed them
  Ref<RS::GetAccountResponseData> account = Account();
  Cells cells =
      account ? ArsenalHelpper::ConvertListAccessoryInfoToListAccessoryCellDto(account->AccessoryInfos) : nullptr;
  allAccessory = cells ? ArsenalHelpper::SortAccessoies(cells) : NewList<Ref<AccessoryCellDto>>();
  // Index is the position in the full sorted list, not in a tab's list. The check for another
  // accessory on the same slot and selectedIndex both use it, so it has to be set again after each
  // sort.
  for (size_t i = 0; i < allAccessory->size(); ++i) (*allAccessory)[i]->Index = static_cast<int32_t>(i);
  if (currentTab == AccessoryTabType::Ticket) return;
  // Taken before SelectAccessory replaces currentAccessory; it is the id handed to the grids when
  // nothing is left to select.
  const Str selectedBefore = currentAccessory ? currentAccessory->ObjectID : Str();
  Ref<AccessoryCellDto> keep = selectedObjId.IsNullOrEmpty() ? nullptr : FindOwned(selectedObjId);
  if (!keep && currentAccessory && !currentAccessory->ObjectID.IsNullOrEmpty())
    keep = FindOwned(currentAccessory->ObjectID);
  // An accessory that is owned but belongs to another kind is not kept: on the magazine tab a
  // charm gives way to the first magazine. The All tab accepts any kind.
  if (!keep || (currentTab != AccessoryTabType::All && keep->Type != currentTab)) {
    Cells shown = AccessoriesOf(currentTab);
    keep = shown->empty() ? nullptr : shown->front();
  }
  SelectAccessory(keep);
  // The grids drop the consumed cells and rebind the others, the open tab's first.
  const Str reselect = keep ? keep->ObjectID : selectedBefore;
  if (Ref<AccessoryInventoryScrollViewBase> open = ListOf(currentTab)) open->ReLoadChild(consumeIds, reselect);
  for (const Ref<AccessoryInventoryScrollViewBase>& l : listScrollView)
    if (l != ListOf(currentTab)) l->ReLoadChild(consumeIds, reselect);
}

// Looks up by object id, which tells two copies of the same item apart. A null or empty id finds
// nothing, so OnEquipAnswer can pass the id of an accessory to take off even when there was none.
Ref<AccessoryCellDto> AccessoryInventoryController::FindOwned(const Str& objectId) const {
  if (!allAccessory || objectId.IsNullOrEmpty()) return nullptr;
  for (const Ref<AccessoryCellDto>& c : *allAccessory)
    if (c && c->ObjectID == objectId) return c;
  return nullptr;
}

// Makes new cells on every call and replaces the whole list, so cell pointers taken earlier no
// longer belong to allTicket and must be looked up again by ID. The list is never null afterwards;
// it is empty when the ticket configuration is absent.
void AccessoryInventoryController::BuildTickets() {
  auto cells = NewList<Ref<BoosterCellDto>>();
  Answer<RS::GetTicketResponseData> answer = SocketI->GetTicket ? SocketI->GetTicket->Call() : nullptr;
  List<Ref<CM::TicketInfo>> held = answer && answer->Data ? answer->Data->TicketInfos : nullptr;
  List<int32_t> ids = ConfigDataHelper::GetTicketShorehold();
  List<Ref<CM::Ticket>> all = ConfigDataHelper::GetAllTicket();
  if (ids && all)
    for (const Ref<CM::Ticket>& t : *all) {
      // Tickets that are hidden or not meant for this mode are skipped, whether or not the player
      // holds them.
      if (!t || t->Hide || std::find(ids->begin(), ids->end(), t->Id) == ids->end()) continue;
      auto cell = New<BoosterCellDto>();
      cell->ID = t->Id;
      // A ticket the player does not hold keeps the cell's initial amount and state; a held one
      // takes them from the first record with its id.
      if (held)
        for (const Ref<CM::TicketInfo>& info : *held)
          if (info && info->Id == t->Id) {
            cell->IsPurchase = true;
            cell->Amount = info->Amount;
            cell->isEquip = info->State == CE::TicketState::Equipped;
            break;
          }
      cells->push_back(cell);
    }
  allTicket = cells;
}

void AccessoryInventoryController::ReloadTickets() {
  // The id is saved first because BuildTickets replaces the cells; the selection is then found
  // again among the new ones.
  const int32_t selected = currentTicketSelected ? currentTicketSelected->ID : 0;
  BuildTickets();
  Ref<BoosterCellDto> now;
  for (const Ref<BoosterCellDto>& t : *allTicket)
    if (t->ID == selected) now = t;
  // With another page open the ticket panel must not come up by itself, as SelectTicket would hide
  // the accessory panel.
  if (currentTab == AccessoryTabType::Ticket || ticketPanel->ActiveSelf()) SelectTicket(now);
}

// ---- selection ------------------------------------------------------------------------------------

void AccessoryInventoryController::SelectAccessory(const Ref<AccessoryCellDto>& accessory) {
  // Closes the ticket panel in each case. With no accessory, the accessory panel it has just
  // opened is closed again a few steps below.
  ShowPanel(false);
  currentAccessory = accessory;
  if (!accessory) {
    DeActiveAllButton();
    Show(accessoryPanel, false);
    if (currentAccessoryClicked) OnViewAccessoryClicked(nullptr);
    return;
  }
  ShowTopInformation(accessory);
  ShowAccessoryAttributes(accessory);
  selectedIndex = accessory->Index;
  SetUpgradeButton(accessory->Level);
  // Compares with currentWeaponEquiped, which Open and OnEquipAccessory read from the account.
  SetEquipedButton(accessory->WeaponsUsing);
  ShowLevelItem(accessory->Level);
  SetWeaponUsingUI(accessory->WeaponsUsing);
}

void AccessoryInventoryController::ShowTopInformation(const Ref<AccessoryCellDto>& accessory) {
  if (!accessory) return;
  if (itemName) itemName->SetText(Str(Upper(accessory->Name.ValueOr(""))));
  if (!qualityTxt || !accessory->AccessoryDetail) return;
  const AccessoryQuality q = accessory->AccessoryDetail->Quality;
  qualityTxt->SetText(Str(Upper(AccessoryNames::Quality(q))));
  const auto i = static_cast<int32_t>(q);
  // The text is set for any quality, but the colour table has four entries, so a value outside 0
  // to 3 keeps the colour of the label as it is.
  if (i >= 0 && i < 4) qualityTxt->color = qualityColor[static_cast<size_t>(i)];
}

// Fills the panel in two passes over the accessory's lines. The six fixed rows are looked up by
// name and show dashes when the accessory has no such line; the special rows are then filled from
// the top with what remains. The power at the foot is worked out from the level, independently of
// the lines.
void AccessoryInventoryController::ShowAccessoryAttributes(const Ref<AccessoryCellDto>& accessory) {
  if (!accessory || !accessory->AccessoryDetail) return;
  const auto& lines = accessory->AccessoryDetail->Attributes;
  if (lines && !lines->empty()) {
    for (size_t r = 0; r < attributes.size(); ++r) {
      const std::string name = attributes[r] ? attributes[r]->Name() : std::string();
      const NAttribute::AccessoryAttribute* found = nullptr;
      for (const Ref<NAttribute::AccessoryAttribute>& l : *lines)
        if (l && AccessoryNames::Attribute(l->attributeType) == name) {
          found = l.Get();
          break;
        }
      // Colour 0 marks a row the accessory affects, colour 1 a row it leaves alone; icon and value
      // take the same one.
      const Color& colour = attributeColor[found ? 0 : 1];
      if (r < iconAttributes.size() && iconAttributes[r]) iconAttributes[r]->color = colour;
      if (r < attributesValue.size() && attributesValue[r]) {
        attributesValue[r]->color = colour;
        attributesValue[r]->SetText(Str(found ? TwoPlaces(found->value) : std::string("---")));
      }
    }
    // All special rows and their notices are cleared first, because the new accessory may fill
    // fewer rows than the last one did.
    for (const Ref<GameObject>& row : specialAttributes) Show(row, false);
    showNotify = {};
    specialAttributeName = {};
    specialAttributeValue = {};
    size_t k = 0;
    for (const Ref<NAttribute::AccessoryAttribute>& l : *lines) {
      if (!l || k >= specialAttributes.size() || k >= showNotify.size()) break;
      // Types up to 6 belong to the fixed rows. An increase-type line is skipped as well; the
      // matching increase-value line is the one that gets a row, under the name the helper derives
      // from its type.
      if (static_cast<int>(l->attributeType) <= 6 || ArsenalHelpper::IsIncreaseTypeAttribute(l->attributeType))
        continue;
      specialAttributeName[k] = ArsenalHelpper::IsIncreaseValueAttribute(l->attributeType)
                                    ? ArsenalHelpper::GetIncreaseValueAttributeNameByIncreaseType(l->attributeType)
                                    : AccessoryNames::Attribute(l->attributeType);
      specialAttributeValue[k] = static_cast<float>(RoundEven(l->value, 2));
      // The row shows just the name; the value is kept in specialAttributeValue and appears in the
      // bubble after a tap.
      if (k < specialAttributesTxt.size() && specialAttributesTxt[k])
        specialAttributesTxt[k]->SetText(Str(specialAttributeName[k]));
      Show(specialAttributes[k], true);
      if (k < specialNotices.size()) showNotify[k] = specialNotices[k];
      // Advanced only when a row was filled, so skipped lines leave no gaps: a basic line, a
      // special one, another basic one and a special one fill rows 0 and 1.
      ++k;
    }
  }
  accessoryPowerBase = accessory->PowerBase;
  Ref<CM::AccessoryConfig> config = ConfigDataHelper::GetAccessoryConfig();
  const double stat = config ? config->UpgradeStat : 0.0;
  // Each level above the first adds the same share of the base. With a stat of 0.1, a base of 100
  // and level 3 this gives 0.1 * 100 * 2 + 100 = 120; at level 1 the base stands alone. Without a
  // configuration the stat is 0 and the base shows at every level.
  const double power = stat * accessory->PowerBase * (accessory->Level - 1) + accessory->PowerBase;
  if (combatPowerTxt) combatPowerTxt->SetText(Str(std::to_string(static_cast<int64_t>(std::nearbyint(power)))));
}

void AccessoryInventoryController::ShowNotify(int32_t index) {
  // A row without a special line has no notice in showNotify, so the tap is ignored, as is an
  // index outside the array.
  if (index < 0 || static_cast<size_t>(index) >= showNotify.size() || !showNotify[static_cast<size_t>(index)]) return;
  const auto i = static_cast<size_t>(index);
  showNotify[i]->ShowNotifyOnInventory(specialAttributeName[i] + " " + Shortest(specialAttributeValue[i]));
}

void AccessoryInventoryController::ShowLevelItem(int32_t level) {
  // The detail stars follow the grid cell's rule.
  const int32_t lit = std::min(level, 5);
  for (size_t i = 0; i < 5; ++i) {
    if (i < starYellow.size()) Show(starYellow[i], true);
    if (i < starGray.size() && starGray[i]) starGray[i]->GetGameObject()->SetActive(static_cast<int32_t>(i) >= lit);
  }
}

// Weapon 0 stands for an accessory that is on no weapon. The old icon is then left in place,
// unseen at alpha 0, and replaced the next time a weapon is shown.
void AccessoryInventoryController::SetWeaponUsingUI(int32_t weaponID) {
  if (weaponID != 0) {
    if (Ref<AssetsManager> assets = AssetsManager::Instance(); assets && weaponUsingIcon)
      weaponUsingIcon->sprite = PictureOf(assets->GetImageWeaponById(weaponID, 0));
    if (weaponUsingCanvas) weaponUsingCanvas->SetAlpha(1);
  } else if (weaponUsingCanvas) {
    weaponUsingCanvas->SetAlpha(0);
  }
}

// Swaps the model shown in the middle. Null removes it, and since that is reported as an error
// when nothing is shown, callers check currentAccessoryClicked first. An accessory that shares its
// model with the one on show reuses the copy and is only placed again.
void AccessoryInventoryController::OnViewAccessoryClicked(const Ref<AccessoryCellDto>& accessory) {
  if (!accessory) {
    if (currentAccessoryClicked) {
      EngineObject::Destroy(currentAccessoryClicked);
      currentAccessoryClicked = nullptr;
      accessoryPositionController = nullptr;
    } else {
      Debug::LogError("Không có Model để hiển thị");
    }
    return;
  }
  Ref<GameObject> model = ArsenalHelpper::GetAccessoryModel(accessory);
  if (!model) {
    Debug::LogError("Không tìm thấy model của AccessoryID: " + std::to_string(accessory->ID));
    // Without a model for the new pick the old one is taken away, so that the picture does not
    // contradict the panel.
    if (currentAccessoryClicked) OnViewAccessoryClicked(nullptr);
    return;
  }
  if (currentAccessoryClicked && currentAccessoryClicked->Name() != model->Name()) {
    EngineObject::Destroy(currentAccessoryClicked);
    currentAccessoryClicked = nullptr;
  }
  if (!currentAccessoryClicked) {
    currentAccessoryClicked = EngineObject::Instantiate(model);
    // The copy keeps the template's name, so that the same model is recognised on the next pick.
    currentAccessoryClicked->SetName(model->Name());
  }
  // Looked up even for a reused copy. A model without this component stays on show, but it is
  // neither placed nor framed by the camera.
  accessoryPositionController = currentAccessoryClicked->GetComponent<AccessoryPositionController>();
  if (!accessoryPositionController) {
    Debug::LogError("Chưa gắn cript cài đặt vị trí cho AccessoryID: " + std::to_string(accessory->ID));
    return;
  }
  accessoryPositionController->SetAccessoryPositionOnInventory(renderParent);
  if (C_LArsenal) C_LArsenal->SetUpCameraOnInventory(currentAccessoryClicked);
}

void AccessoryInventoryController::SelectTicket(const Ref<BoosterCellDto>& ticket) {
  currentTicketSelected = ticket;
  // Called for a null ticket too: it hides the accessory panel, and the ticket panel it opens is
  // closed again just below.
  ShowPanel(true);
  if (!ticket) {
    Show(ticketPanel, false);
    return;
  }
  ShowTicketRigthPanelInfo(ticket);
}

void AccessoryInventoryController::ShowTicketRigthPanelInfo(const Ref<BoosterCellDto>& ticket) {
  if (!ticket) return;
  // The accessory's model would otherwise stay instantiated behind the ticket page.
  if (currentAccessoryClicked) OnViewAccessoryClicked(nullptr);
  Ref<CM::Ticket> config = ConfigDataHelper::GetTicketById(ticket->ID);
  // The rate feeds the percentage in both texts: 0.25 becomes 25%. A ticket without the attribute
  // counts as rate 0.
  const float rate = config && config->TicketAttribute ? config->TicketAttribute->MissileSpawnRate : 0.0f;
  const std::string percent = Percent(rate);
  if (config) {
    if (ticketName)
      ticketName->SetText(
          Str(Upper(UITextContent::StringFormat(UITextContent::GetI2(config->Name), {percent}).ValueOr(""))));
    Str description = UITextContent::GetI2(config->Description);
    // The percentage goes into the description only when the rate is not 0; otherwise the
    // catalogue text is shown as it stands, with no formatting.
    if (rate != 0.0f) description = UITextContent::StringFormat(Str(description.ValueOr("")), {percent});
    if (descripttion) descripttion->SetText(description);
  }
  if (ownTxt) ownTxt->SetText(Str(std::to_string(ticket->Amount)));
  // Exactly one of the two buttons is shown, and OnEquipTicket later reads the equip button's
  // state to know which direction a press means.
  Show(equipTicketButton, !ticket->isEquip);
  Show(unEquipTicketButton, ticket->isEquip);
}

void AccessoryInventoryController::SetTicketIcon(const Ref<UiSprite>& icon, const Str& value, bool ifLeftTxt) {
  if (ticketImage) ticketImage->sprite = icon;
  // Both labels receive the value and one of them is shown, so changing sides cannot bring up an
  // old text.
  for (const Ref<Text>& t : {ticketLeftTxt, ticketRigthTxt})
    if (t) t->SetText(value);
  if (ticketLeftTxt) ticketLeftTxt->GetGameObject()->SetActive(ifLeftTxt);
  if (ticketRigthTxt) ticketRigthTxt->GetGameObject()->SetActive(!ifLeftTxt);
}

void AccessoryInventoryController::ShowPanel(bool isTicket) {
  Show(ticketPanel, isTicket);
  Show(accessoryPanel, !isTicket);
}

void AccessoryInventoryController::DeActiveAllButton() {
  for (const Ref<GameObject>& b : {upgradeButton, sellButton, equipButton, equipedButton}) Show(b, false);
}

void AccessoryInventoryController::SetUpgradeButton(int32_t level) {
  // Level 0 offers neither action. Levels 1 to 4 can be upgraded and sold, and from level 5 on
  // only the sale remains.
  Show(upgradeButton, level != 0 && level < 5);
  Show(sellButton, level != 0);
}

void AccessoryInventoryController::SetEquipedButton(int32_t weaponUsing) {
  Show(equipButton, weaponUsing != currentWeaponEquiped);
  Show(equipedButton, weaponUsing == currentWeaponEquiped);
}

// ---- actions --------------------------------------------------------------------------------------

bool AccessoryInventoryController::Claim(const std::string& key) { return inFlight_.insert(key).second; }

// Frees the key taken by Claim and takes the loading sign down. It has to follow each started
// call, failed ones included, or the same action on that item would be ignored from then on.
void AccessoryInventoryController::CallEnded(const std::string& key) {
  inFlight_.erase(key);
  SocketO->HideLoading->Publish();
}

void AccessoryInventoryController::ShowAccessoryUpgrade() {
  if (currentAccessory) SocketO->ShowAccessoryUpgrade->Publish(allAccessory, currentAccessory);
}

// Works out the price and asks first; the request is sent by SellAccessory when the dialog is
// confirmed. The wording changes when the accessory is on a weapon, so that the player knows it
// will be missing there.
void AccessoryInventoryController::OnSellAccessory() {
  const Ref<AccessoryCellDto> a = currentAccessory;
  if (!a || !a->AccessoryDetail) return;
  // The level is passed counting from zero, so a level 1 accessory asks for entry 0.
  cashValue = static_cast<float>(ConfigDataHelper::GetCashSellAccessory(
      static_cast<int32_t>(a->AccessoryDetail->Quality), static_cast<int32_t>(a->Type), a->Level - 1));
  const std::string name = a->Name.ValueOr("");
  std::string text;
  if (a->WeaponsUsing != 0)
    text = "This accessory is equpied on " + Named(WeaponName(a->WeaponsUsing)) + "Do you still want to sell " +
           Named(name) + " for " + CashText(cashValue) + " CASH?";
  else
    text = "Would you like to sell " + Named(name) + " for " + CashText(cashValue) + " CASH?";
  // Shared, because the dialog answers long after this method has returned. It stores ids and the
  // price instead of the cell, which a reload may replace while the dialog is open.
  auto confirm = std::make_shared<SaleConfirm>();
  confirm->owner = Self();
  confirm->objectId = a->ObjectID;
  confirm->itemId = a->ID;
  confirm->cash = cashValue;
  SocketO->ShowPopupConfirmWithContentAction->Publish(Str(text), Action(Bind<&SaleConfirm::Run>(confirm)), Action());
}

void AccessoryInventoryController::SellAccessory(const Str& objectId, int32_t itemId, float cash) {
  // The records may have changed while the dialog was up, so ownership is checked again. It also
  // ensures that objectId is not null, which the key below needs.
  if (!FindOwned(objectId)) {
    Debug::LogWarning("accessory " + objectId.ValueOr("") + " is no longer owned: not sold");
    return;
  }
  // The prefix separates the kinds of request: a sale and an equip of the same accessory hold
  // different keys and do not block each other, while a second sale of it is dropped without a
  // message.
  const std::string key = "Sell:" + objectId.Value();
  if (!Claim(key)) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::SellAccessoryRequestData>();
  request->ItemID = itemId;
  request->ObjectID = objectId;
  auto call = std::make_shared<InventoryCall<RS::SellAccessoryResponseData>>();
  call->owner = Self();
  call->key = key;
  call->work = PortCall<&SocketI_AccessoryInventory::SellAccessory>(SocketI, request);
  // Captures the id and the price by value; the controller comes in as an argument, so the
  // function does not hold on to it.
  call->answered = [objectId, cash](AccessoryInventoryController& c, const Answer<RS::SellAccessoryResponseData>& a) {
    c.OnSellAnswer(objectId, cash, a);
  };
  StartOwnedCall(call);
}

void AccessoryInventoryController::OnSellAnswer(const Str& objectId, float cash,
                                                const Answer<RS::SellAccessoryResponseData>& a) {
  // A missing answer or any code other than OK leaves the records and the grids untouched.
  if (!a || a->ReturnCode != ReturnCode::OK) return;
  auto reward = New<CM::RewardItem>(CE::RewardType::Currency, 2, 1, 1, static_cast<int32_t>(std::trunc(cash)));
  SocketO->ShowPopupReward->Publish(NewList<Ref<CM::RewardItem>>({reward}), a->IsLocal);
  // The sold id is passed twice: as the cell for the grids to drop, and as the preferred
  // selection, which then falls through to the current or the first accessory.
  ReloadData(NewList<Str>({objectId}), objectId);
}

Ref<WeaponCellDto> AccessoryInventoryController::WeaponCell(int32_t weaponId) const {
  auto cell = New<WeaponCellDto>();
  cell->ID = weaponId;
  // Starts as an empty list and stays one for a weapon the player does not own or one without
  // upgrade times, so the level check is not handed a null list.
  cell->UpgradeTime = NewList<DateTime>();
  Ref<RS::GetAccountResponseData> account = Account();
  if (account && account->WeaponInfos)
    for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos)
      if (w && w->WeaponID == weaponId) {
        cell->IsPurchase = true;
        cell->Level = w->Level;
        if (w->UpgradeTime) cell->UpgradeTime = w->UpgradeTime;
      }
  return cell;
}

// Decides whether the equip is refused, needs a confirm or goes out at once. A refusal comes
// first, then the question about the accessory already in the weapon's slot, then the one about
// the other weapon this accessory is on. When both questions apply only the first is asked, and
// its OK sends the request.
void AccessoryInventoryController::OnEquipAccessory() {
  const Ref<AccessoryCellDto> a = currentAccessory;
  if (!a) return;
  Ref<RS::GetAccountResponseData> account = Account();
  // Read again at this point because the player may have changed weapons since the tab was opened;
  // without an account the last known weapon is used.
  if (account && Config::PlayerData)
    currentWeaponEquiped = Config::PlayerData->GetEquippedShoreHoldMachineWeapon(account);
  const int32_t w = currentWeaponEquiped;
  const std::string weapon = WeaponName(w);
  if (const std::string refused = EquipRefusal(*a, *WeaponCell(w), w); !refused.empty()) {
    SocketO->ShowPopupOk->Publish(Str(refused));
    return;
  }
  auto confirm = std::make_shared<EquipConfirm>();
  confirm->owner = Self();
  confirm->objectId = a->ObjectID;
  confirm->weaponId = w;
  if (ArsenalHelpper::CheckCurrentWeaponUsingDifferenAccessory(allAccessory, a->Type, a->Index, w)) {
    SocketO->ShowPopupConfirmWithContentAction->Publish(
        Str("Your current weapon " + Named(weapon) +
            " is equipping another accessory at this slot. Do you want to continue to change?"),
        Action(Bind<&EquipConfirm::Run>(confirm)), Action());
    return;
  }
  if (a->WeaponsUsing != 0 && a->WeaponsUsing != w) {
    SocketO->ShowPopupConfirmWithContentAction->Publish(
        Str("This accessory have equiped on " + Named(WeaponName(a->WeaponsUsing)) + ". Do you want to continue?"),
        Action(Bind<&EquipConfirm::Run>(confirm)), Action());
    return;
  }
  EquipAccessory(a->ObjectID, w);
}

void AccessoryInventoryController::EquipAccessory(const Str& objectId, int32_t weaponId) {
  Ref<AccessoryCellDto> a = FindOwned(objectId);
  if (!a) {
    Debug::LogWarning("accessory " + objectId.ValueOr("") + " is no longer owned: not equipped");
    return;
  }
  // Finds what is on the weapon's slot now, at sending time and not when the dialog opened, so the
  // request names the accessory that is really being replaced.
  Str unequip = ArsenalHelpper::GetObjIdUnEquipedByWeaponIdAndAccessoryType(allAccessory, a->Type, weaponId);
  // The accessory already on the weapon is not taken off itself.
  if (unequip == objectId) unequip = nullptr;
  // The weapon is not part of the key: while one equip of this accessory is under way, a second
  // one to another weapon is dropped too.
  const std::string key = "Equip:" + objectId.Value();
  if (!Claim(key)) return;
  SocketO->ShowLoading->Publish();
  auto request =
      New<RQ::EquipAccessoryRequestData>(a->ID, objectId, weaponId, true, unequip.IsNullOrEmpty() ? Str() : unequip);
  auto call = std::make_shared<InventoryCall<RS::EquipAccessoryResponseData>>();
  call->owner = Self();
  call->key = key;
  call->work = PortCall<&SocketI_AccessoryInventory::EquipAccessory>(SocketI, request);
  // The replaced accessory's id and the weapon travel with the answer, so the records change for
  // what was requested and not for what is selected by then.
  call->answered = [objectId, unequip, weaponId](AccessoryInventoryController& c,
                                                 const Answer<RS::EquipAccessoryResponseData>& a) {
    c.OnEquipAnswer(objectId, unequip, weaponId, a);
  };
  StartOwnedCall(call);
}

// Changes the two records in place instead of reloading, which keeps the order, the indexes and
// the selection. The buttons are set from currentAccessory, as the player may have picked another
// one while waiting.
void AccessoryInventoryController::OnEquipAnswer(const Str& objectId, const Str& unequipObjectId, int32_t weaponId,
                                                 const Answer<RS::EquipAccessoryResponseData>& a) {
  if (!a || a->ReturnCode != ReturnCode::OK) return;
  if (Ref<AccessoryCellDto> equipped = FindOwned(objectId)) equipped->WeaponsUsing = weaponId;
  if (Ref<AccessoryCellDto> off = FindOwned(unequipObjectId)) off->WeaponsUsing = 0;
  if (currentAccessory) SetEquipedButton(currentAccessory->WeaponsUsing);
  ReloadCellContent(objectId, unequipObjectId, FindOwned(objectId), FindOwned(unequipObjectId));
}

// The open tab's list is served first, then the others, so that a hidden list does not show the
// old marks when its tab is opened.
void AccessoryInventoryController::ReloadCellContent(const Str& equipedObjId, const Str& unEquipObjId,
                                                     const Ref<AccessoryCellDto>& accessoryEquiped,
                                                     const Ref<AccessoryCellDto>& accessoryUnEquip) {
  Ref<AccessoryInventoryScrollViewBase> open = ListOf(currentTab);
  if (open) open->ReUpdateCellContentAffterEquip(equipedObjId, unEquipObjId, accessoryEquiped, accessoryUnEquip);
  for (const Ref<AccessoryInventoryScrollViewBase>& l : listScrollView)
    if (l != open) l->ReUpdateCellContentAffterEquip(equipedObjId, unEquipObjId, accessoryEquiped, accessoryUnEquip);
}

int32_t AccessoryInventoryController::GetCurrentTabIndex() const {
  // Indexed by the type's numeric value, it gives the place in the tab row, where All is 0 and the
  // others are their tab index plus one. Type value 1 has tab index 2 and so gives 3. Values
  // outside the table count as All.
  static constexpr int32_t kListIndex[] = {1, 3, 2, 5, 4, 6};
  const auto t = static_cast<int32_t>(currentTab);
  return t >= 0 && t < 6 ? kListIndex[t] : 0;
}

void AccessoryInventoryController::SetCurrentAccessory(const Ref<AccessoryCellDto>& accessory) {
  currentAccessory = accessory;
}

// Reads back a value as the panel prints it. The dashes of an absent line count as 0, and
// characters after the number are ignored, so 12.5% gives 12.5.
float AccessoryInventoryController::ConvertStringToFloat(const std::string& value) {
  if (value == "---") return 0;
  float v = 0;
  // A text that is no number reads 0.
  std::from_chars(value.data(), value.data() + value.size(), v);
  return v;
}

// Counts kinds of ticket, not pieces: three of one ticket and one of another make 2.
int32_t AccessoryInventoryController::CountTicketPurchase() const {
  int32_t n = 0;
  if (allTicket)
    for (const Ref<BoosterCellDto>& t : *allTicket) n += t && t->Amount > 0;
  return n;
}

// Takes an alpha but works as a switch: 1 shows the panel and any other number hides it.
void AccessoryInventoryController::ShowPanelCanvas(int32_t alpha) { Show(accessoryPanel, alpha == 1); }

void AccessoryInventoryController::ShowTicketPanelCanvas(int32_t alpha) { Show(ticketPanel, alpha == 1); }

// Marks an accessory as seen. The count goes down whatever IsNew was before, so it should be
// called once for each accessory that is still new. When the last count reaches 0, the hub's own
// mark is taken down as well.
void AccessoryInventoryController::SubtractionNotify(const Ref<AccessoryCellDto>& accessory) {
  if (!accessory) return;
  accessory->IsNew = false;
  const auto t = static_cast<size_t>(accessory->Type);
  // Keeps the count from going below 0, where the badge test would still work but the next new
  // item would not show.
  if (t < countNew.size() && countNew[t] > 0) --countNew[t];
  ShowTypeBadges();
  for (const Ref<AccessoryInventoryScrollViewBase>& l : listScrollView) l->SubtractionNotify(accessory);
  const bool anyNew = std::any_of(countNew.begin(), countNew.end(), [](int32_t n) { return n > 0; });
  if (!anyNew && C_LArsenal) C_LArsenal->HideAccessoryNotify();
}

// Only the id of the argument is used; the amount and state shown come from the ticket port
// through BuildTickets, so the cached tickets have to be up to date before this is called.
void AccessoryInventoryController::UpdateTicketInfo(const Ref<CM::TicketInfo>& ticket) {
  if (!ticket) return;
  // Only tickets already shown are refilled: a ticket bought for the first time appears when the
  // grids are next built.
  BuildTickets();
  Ref<BoosterCellDto> record;
  for (const Ref<BoosterCellDto>& t : *allTicket)
    if (t && t->ID == ticket->Id) record = t;
  if (!record) return;
  if (ticketInventoryScrollView) ticketInventoryScrollView->UpdateTicketInfo(record);
  if (Ref<AccessoryInventoryScrollViewBase> all = ListOf(AccessoryTabType::All)) all->UpdateTicketInfo(record);
  if (currentTicketSelected && currentTicketSelected->ID == record->ID) {
    // The old cell is no longer in allTicket, so the selection moves to the new one even if the
    // panel is closed.
    currentTicketSelected = record;
    if (ticketPanel && ticketPanel->ActiveSelf()) ShowTicketRigthPanelInfo(record);
  }
}

// Tickets used up are left out, so one that still carries the equipped state with an amount of 0
// takes no place in the limit.
int32_t AccessoryInventoryController::CountTicketEquiped() const {
  int32_t n = 0;
  if (allTicket)
    for (const Ref<BoosterCellDto>& t : *allTicket)
      if (t && t->Amount > 0 && t->isEquip) ++n;
  return n;
}

// Serves both ticket buttons, as the request carries just the ticket's id and toggles its state.
// The limit applies only while the equip button is shown: with the maximum equipped, taking one
// off must still go through.
void AccessoryInventoryController::OnEquipTicket() {
  const Ref<BoosterCellDto> t = currentTicketSelected;
  if (!t) return;
  const std::string key = "EquipTicket:" + std::to_string(t->ID);
  // A toggle sent twice would undo itself.
  if (InFlight(key)) return;
  if (CountTicketEquiped() >= kMaxEquippedTickets && Shown(equipTicketButton)) {
    SocketO->ShowPopupOk->Publish(
        Str("Bạn đã trang bị tối đa 5 vé. Hãy gỡ bớt vé bạn đang trang bị để có thể trang bị vé này"));
    return;
  }
  // The key was found free a few lines above, so the result needs no check. It is claimed after
  // the limit test, since a refused press starts no call that would release it.
  Claim(key);
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::EquipTicketRequestData>(t->ID);
  auto call = std::make_shared<InventoryCall<RS::EquipTicketResponseData>>();
  call->owner = Self();
  call->key = key;
  call->work = PortCall<&SocketI_AccessoryInventory::EquipTicket>(SocketI, request);
  const int32_t id = t->ID;
  call->answered = [id](AccessoryInventoryController& c, const Answer<RS::EquipTicketResponseData>&) {
    c.OnEquipTicketAnswer(id);
  };
  StartOwnedCall(call);
}

void AccessoryInventoryController::OnEquipTicketAnswer(int32_t) {
  // Whatever the answer, the buttons and the cells show the ticket's state as the cached tickets
  // hold it.
  ReloadTickets();
  if (currentTab == AccessoryTabType::Ticket) {
    if (ticketInventoryScrollView) ticketInventoryScrollView->ReUpdateTicketCell();
  } else if (Ref<AccessoryInventoryScrollViewBase> all = ListOf(AccessoryTabType::All)) {
    all->ReUpdateTicketCell();
  }
}

namespace {

// The hub's way into this tab. Build comes first, then Attach, and after that Open and Close as
// the tab is entered and left. Open, Close and UpdateTicketInfo do nothing on a hub whose
// inventory was not built.
class InventoryOfTheHub final : public HubInventory {
 public:
  void Build(const Ref<C_LArsenal_New>& hub) override {
    hub->accessoryInventoryController = AccessoryInventoryController::Create(hub->ContentObj);
    // Shown only while its tab is open: left out on the other tabs, its kind strip would lie
    // unseen under the hub's own tabs and slots and take their presses.
    hub->accessoryInventoryController->GetGameObject()->SetActive(false);
  }
  void Attach(const Ref<C_LArsenal_New>& hub) override {
    const Ref<AccessoryInventoryController>& inventory = hub->accessoryInventoryController;
    if (!inventory) return;
    inventory->C_LArsenal = hub;
    // The hub's inventoryRenderer has to exist by now, as it is used without a check. Models are
    // placed under this transform.
    inventory->renderParent = hub->inventoryRenderer->GetTransform();
  }
  void Open(C_LArsenal_New& hub) override {
    if (!hub.accessoryInventoryController) return;
    // Activated before Open, which starts a coroutine on this object and enables a list beneath
    // it; neither belongs on an inactive object.
    hub.accessoryInventoryController->GetGameObject()->SetActive(true);
    hub.accessoryInventoryController->Open();
  }
  void Close(C_LArsenal_New& hub) override {
    if (!hub.accessoryInventoryController) return;
    // The model is removed while the tab is still active, and the object is switched off last.
    hub.accessoryInventoryController->Close();
    hub.accessoryInventoryController->GetGameObject()->SetActive(false);
  }
  void UpdateTicketInfo(C_LArsenal_New& hub, const Ref<accessory_inventory::CM::TicketInfo>& ticket) override {
    if (hub.accessoryInventoryController) hub.accessoryInventoryController->UpdateTicketInfo(ticket);
  }
};

}  // namespace

// Installs the implementation through HubInventory, so the hub can use the tab without depending
// on the controller's code.
void ServeHubInventory() { HubInventory::Install(std::make_shared<InventoryOfTheHub>()); }

}  // namespace accessories
