#pragma once
// The buy popup of a booster, a battle ticket or an upgrade material: the item's name, how many the
// player owns, an amount chosen in steps of the item's pack, and a gold and a cash price for the
// whole amount (a material is priced and sold by the pack, as the server sells it).
//
// A purchase is checked against the cached account first (a short purse opens the more-gold or
// more-cash dialog and asks the server nothing); then one call at a time goes to the server, its
// answer reaching the popup on the main loop only while the popup is open. After a purchase the
// owned count is read again from the cached account and the amount returns to one pack.
#include <cstdint>
#include <vector>

#include "framework/VMF_Component.h"
#include "ui/router/RouteSpec.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class Animator;
class Button;
class BuyButton;
class Image;
class InputField;
class Text;
class Transform;

class SocketI_PopupBuyBooster : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_PopupBuyBooster
#define SHOREHOLD_UI_ROWS "meta/shop/SocketI_PopupBuyBoosterRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_PopupBuyBooster : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_PopupBuyBooster
#define SHOREHOLD_UI_ROWS "meta/shop/SocketO_PopupBuyBoosterRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

namespace buy_popups {
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
namespace CM = ::Korvane::ConfigData::Models;
template <class R>
using Answer = shell_detail::RowNames::RecordAnswer<R>;

// The largest amount a popup sells at once.
constexpr int32_t kMaxAmount = 999999;
// A pack below 1 counts as 1: a pack of 0 would make every step and rounding meaningless.
int32_t PackOf(const Ref<CM::BuyInfo>& buyInfo);
// A typed amount: rounded up to a whole number of packs, at least one pack, at most kMaxAmount;
// text that is not a number gives one pack.
int32_t TypedAmount(const Str& text, int32_t pack);
// An amount moved by `delta`, kept between one pack and kMaxAmount.
int32_t SteppedAmount(int32_t amount, int64_t delta, int32_t pack);
}  // namespace buy_popups

class C_LPopupBuyBooster : public VMF_UIComponent {
 public:
  using BoosterAnswer = buy_popups::Answer<buy_popups::RS::BuyBoosterResponseData>;
  using TicketAnswer = buy_popups::Answer<buy_popups::RS::BuyTicketResponseData>;
  using MaterialAnswer = buy_popups::Answer<buy_popups::RS::BuyMaterialResponseData>;
  using Booster = Ref<buy_popups::CM::Booster>;
  using Ticket = Ref<buy_popups::CM::Ticket>;
  using Material = Ref<buy_popups::CM::Material>;

  Ref<SocketI_PopupBuyBooster> SocketI = New<SocketI_PopupBuyBooster>();
  Ref<SocketO_PopupBuyBooster> SocketO = New<SocketO_PopupBuyBooster>();
  std::vector<Ref<Button>> closeBtn;
  Ref<Text> quanlityTxt, nameTxt;
  // The item's picture; a ticket shows its model under `ticketParent` (the picture's place when
  // there is none) in its stead.
  Ref<Image> iconImg;
  Ref<Transform> ticketParent;
  Ref<Button> subBtn, addBtn;
  // The prices of the amount with their sale marks and old prices; the cash price's unlock level.
  Ref<BuyButton> goldBtn, cashBtn;
  Ref<InputField> inputField;
  // The effect that plays again on each step of the amount.
  Ref<Animator> Ef_Lighting;

  Ref<buy_popups::CM::BoosterInfo> boosterInfo;
  Booster boosterInSD;
  Ref<buy_popups::CM::TicketInfo> ticketInfo;
  Ticket ticketInSD;
  Ref<buy_popups::CM::MaterialInfo> materialInfo;
  Material materialInSD;
  Ref<buy_popups::CM::BuyInfo> buyInfo;
  Ref<buy_popups::RS::GetAccountResponseData> AccountResponseData;
  Ref<buy_popups::RS::GetTicketResponseData> TicketResponseData;
  int32_t minAmount = 1;
  int32_t amount = 5;

  int32_t Amount() const { return amount; }

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void SetBooster(Booster booster);
  void SetTicket(Ticket ticket);
  void SetMaterial(Material material);
  void SetInfo(const Booster& itemInSD, const Ref<buy_popups::CM::BoosterInfo>& itemInDB);
  void SetInfo(const Ticket& itemInSD, const Ref<buy_popups::CM::TicketInfo>& itemInDB);
  void SetInfo(const Material& itemInSD, const Ref<buy_popups::CM::MaterialInfo>& itemInDB);
  void ShowUp();
  void CloseClicked();
  void AddClicked();
  void SubClicked();
  void OnAmountTyped(const Str& text);
  void GoldClicked() { Purchase(false); }
  void CashClicked() { Purchase(true); }
  void HandlePurchaseBooster(int32_t itemID, bool byCash);
  void HandlePurchaseTicket(int32_t itemID, bool byCash);
  void HandlePurchaseMaterial(int32_t itemID, bool byCash);
  // Whether the cached account holds the price of the amount in the chosen currency.
  bool CheckPurchase(const Ref<buy_popups::CM::BuyInfo>& info, bool byWithCash);
  void OnPurchaseBoosterSuccess(BoosterAnswer answer);
  void OnPurchaseTicketSuccess(TicketAnswer answer);
  void OnPurchaseMaterialSuccess(MaterialAnswer answer);
  // The data manager's change notices (any thread); the popup reads its item again on the main
  // loop.
  void OnBoosterChange(List<Ref<buy_popups::CM::BoosterInfo>> list);
  void OnTicketChange(List<Ref<buy_popups::CM::TicketInfo>> list);
  void OnMaterialChanged(List<Ref<buy_popups::CM::MaterialInfo>> list);
  void Refresh();

 private:
  void Purchase(bool byCash);
  // Takes the item's price at its level and shows the popup only when it has one; the amount
  // starts at one pack.
  bool TakeBuyInfo(Ref<buy_popups::CM::BuyInfo> info);
  void ShowItem(const Str& name, int64_t owned, bool withIcon);
  // The ticket's model in the icon's place, the one shown before taken away.
  void ShowTicketModel(const Ticket& ticket);
  Ref<GameObject> ticketModel_;
  // How many times the price the amount costs: every item for a booster or a ticket, every pack
  // for a material.
  int64_t PricedUnits() const;
  // The level the item is priced at: a ticket that calls a supporter by that supporter's level,
  // everything else by the account's.
  int32_t PriceLevel() const;
  void ReadAccount();
};

// The buy popup in the menus: its template and its route (the router's ShowPopupBuyBoosterAndTicket,
// which hands over the first item it is given).
struct BuyScreens {
  static void Register();
  static void RegisterTemplate();
};
