#pragma once
// The backpack "E_LBackpack": the player packs for battle. For each of three modes it lists the
// boosters (in the main mode the supporters) and the tickets owned for that mode, and the sniper
// and hunting weapons; two rows show what is packed, and the detail panel of the selected slot
// equips or unequips tickets, hunting boosters and the equipped weapon, one server call per tap.
// Nothing is sent when a battle starts: what is packed lives in the account.
#include <cstdint>
#include <exception>
#include <vector>

#include "framework/VMF_Component.h"
#include "meta/accessories/BackpackItem.h"
#include "ui/router/RouteSpec.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class RawImage;
class Text;
class Toggle;

class SocketI_LBackpack : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LBackpack
#define SHOREHOLD_UI_ROWS "meta/accessories/SocketI_LBackpackRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LBackpack : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LBackpack
#define SHOREHOLD_UI_ROWS "meta/accessories/SocketO_LBackpackRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

namespace backpack {
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
template <class R>
using Answer = shell_detail::RowNames::RecordAnswer<R>;
using CodeAnswer = shell_detail::RowNames::CodeAnswer;

// The modes the screen packs for.
using BoosterShowType = ::Korvane::ConfigData::Enums::BoosterShowType;

constexpr int32_t kPageSize = 12;
// The pager's label for `count` entries on `page`: the entries up to the end of that page, "/",
// the count.
Str PageLabel(int32_t page, int32_t count);
}  // namespace backpack

class C_LBackpack : public VMF_UIComponent {
 public:
  using TicketAnswer = backpack::Answer<backpack::RS::GetTicketResponseData>;
  using EquipTicketAnswer = backpack::Answer<backpack::RS::EquipTicketResponseData>;
  using EquipBoosterAnswer = backpack::Answer<backpack::RS::EquipBoosterResponseData>;

  Ref<SocketI_LBackpack> SocketI = New<SocketI_LBackpack>();
  Ref<SocketO_LBackpack> SocketO = New<SocketO_LBackpack>();
  Ref<::DetailBackpackItem> DetailBackpackItem;
  std::vector<Ref<BackpackItem>> BackpackItems, BoosterItems, TicketItems;
  Ref<Button> moreBtn, buyBtn, equipBtn, unequipBtn, viewUpgradeBtn;
  Ref<Button> preBtn, nextBtn;
  Ref<Text> pageTxt;
  std::vector<Ref<GameObject>> ticketNtfImgs;
  Ref<Toggle> boosterTgl, ticketTgl, weaponTgl, materialTgl;
  Ref<Toggle> sniperTgl, shoreholdTgl, huntingTgl;
  // The soldier's picture, drawn by the menu's character camera.
  Ref<RawImage> CharacterImage;
  Ref<GameObject> bottomObj;
  // The holder of the booster row.
  Ref<GameObject> boosterRowObj;
  Ref<backpack::RS::GetAccountResponseData> AccountResponseData;
  Ref<backpack::RS::GetTicketResponseData> TicketResponseData;
  List<Ref<backpack::CM::TicketInfo>> SniperTicketInfos = NewList<Ref<backpack::CM::TicketInfo>>();
  List<Ref<backpack::CM::TicketInfo>> ShoreholdTicketInfos = NewList<Ref<backpack::CM::TicketInfo>>();
  List<Ref<backpack::CM::BoosterInfo>> SniperBoosterInfos = NewList<Ref<backpack::CM::BoosterInfo>>();
  List<Ref<backpack::CM::BoosterInfo>> HuntingBoosterInfos = NewList<Ref<backpack::CM::BoosterInfo>>();
  int32_t currentPage = 0;
  backpack::BoosterShowType showType = backpack::BoosterShowType::ShoreHold;

  void OnComponentAwake() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketLink() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void MoreClicked();
  void BuyClicked();
  void EquipClicked();
  void UnEquipClicked();
  void ViewUpgradeClicked();
  void PreClicked();
  void NextClicked();
  void OnBoosterToggle(bool on);
  void OnTicketToggle(bool on);
  void OnWeaponToggle(bool on);
  void OnMaterialToggle(bool on);
  void OnSniperChanged(bool on);
  void OnShoreholdChanged(bool on);
  void OnHuntingChanged(bool on);

  // The data manager's change notices (any thread): each redraws on the main loop.
  void OnSupporterChanged(List<Ref<backpack::CM::SupporterInfo>> list);
  void OnBoosterChanged(List<Ref<backpack::CM::BoosterInfo>> list);
  void OnTicketChanged(List<Ref<backpack::CM::TicketInfo>> list);
  void OnWeaponChanged();

  // A ticket read followed at once by a redraw from what is held now.
  void GetTicketData();
  void GetTicket();
  void InitTicket();
  void ShowTicket(const List<Ref<backpack::CM::TicketInfo>>& ticketInfos);
  void ShowTicketNtf();
  void OnAutoEquipTicket();
  void GetBoosterData();
  void ShowBooster(const List<Ref<backpack::CM::BoosterInfo>>& temps, bool isSniper);
  void InitSupporter();
  void GetWeaponData();
  void InitWeapon();
  void SetPage(bool active, int32_t max);
  void ReShowDetail();
  void ValidateToggles();
  // The selected grid slot, else the detail panel (it holds what it last showed); none without both.
  Ref<BackpackItem> GetActiveItem() const;

  void HandleEquipTicket(int32_t ticketId);
  void HandleEquipBooster(::Korvane::ConfigData::Enums::BoosterType type);
  void HandleUpdateWeaponEquipped(int32_t weaponId);
  void OnTicketAnswered(EquipTicketAnswer answer);
  void OnBoosterAnswered(EquipBoosterAnswer answer);
  void OnWeaponAnswered(backpack::CodeAnswer answer);
  void OnTicketRead(TicketAnswer answer);
  void OnTicketFailed(std::exception_ptr error);
  void OnBoosterFailed(std::exception_ptr error);
  void OnWeaponFailed(std::exception_ptr error);
  void OnReadFailed(std::exception_ptr error);

  // The number of entries the active tab pages through.
  int32_t EntryCount() const;

 private:
  // Each call is a switch on the server: a second tap while the first waits would undo it, so one
  // call of each kind is in flight at a time.
  bool ticketCall_ = false, boosterCall_ = false, weaponCall_ = false;
  static bool IsOn(const Ref<Toggle>& toggle);
  template <class Record>
  void FillGrid(const List<Record>& list);
  void Fill(const Ref<BackpackItem>& slot, const Ref<backpack::CM::TicketInfo>& r) { slot->SetData(r, true); }
  void Fill(const Ref<BackpackItem>& slot, const Ref<backpack::CM::BoosterInfo>& r) { slot->SetData(r, false); }
  void Fill(const Ref<BackpackItem>& slot, const Ref<backpack::CM::WeaponInfo>& r) { slot->SetData(r, false, 0); }
  void RedrawActiveTab();
  void MoveTicketToggle(bool weaponsOrMaterials);
  // The booster row, but not while the grid lists the same cards: the campaign's supporters on the
  // boosters tab.
  void ShowBoosterRow();
  List<Ref<backpack::CM::WeaponInfo>> PackableWeapons() const;
  void ReadAccount();
};

class E_LBackpack : public E_VMF_UI_Layer {
 public:
  Ref<::C_LBackpack> C_LBackpack;
  void SocketLink() override { C_LBackpack = GetComponent<::C_LBackpack>(); }
  void SocketUnlink() override {}
  static void RegisterTemplate();
};

// The backpack in the menus: its template and its route (ShowBackpack, HideBackpack).
struct BackpackScreens {
  static void Register();
  static const RouteSpec& Route();
};
