#pragma once
// One slot of the backpack: a supporter, a weapon, a booster or a ticket with its icon (or the
// ticket's model), name, description, amount or level, a notice mark and a new mark. Its toggle
// shows the same record in the backpack's detail panel; an empty ticket-row slot instead asks the
// screen to equip a ticket. The records are the data layer's own objects, shared, not copies, so
// clearing a ticket's new flag here clears it in the cached account too.
//
// DetailBackpackItem is that detail panel: a slot with the action buttons the shown record allows.
#include <cstdint>
#include <memory>

#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "framework/TED_VoidMessage.h"
#include "services/data/DataQuestKinds.h"

class Image;
struct UiSprite;
class Text;
class Toggle;
class DetailBackpackItem;

namespace backpack {
namespace CM = ::Korvane::ConfigData::Models;
}

class BackpackItem : public Component {
 public:
  using CM_Booster = Ref<backpack::CM::Booster>;
  using CM_Ticket = Ref<backpack::CM::Ticket>;
  using CM_Supporter = Ref<backpack::CM::Supporter>;
  using CM_Weapon = Ref<backpack::CM::Weapon>;

  Ref<Text> nameTxt, desTxt;
  Ref<Image> iconImg;
  Ref<Transform> ticketImg;
  Ref<Text> quanlityTxt;
  Ref<Image> ntfImg;
  // 1 selects the short supporter descriptions.
  int32_t LayerID = 0;
  Ref<Image> newImg;
  Ref<Toggle> myTgl;
  Ref<DetailBackpackItem> detailItem;

  CM_Booster boosterInSD;
  CM_Ticket ticketInSD;
  CM_Supporter supporterInSD;
  CM_Weapon weaponInSD;
  Ref<backpack::CM::BoosterInfo> boosterInfo;
  Ref<backpack::CM::TicketInfo> ticketInfo;
  Ref<backpack::CM::SupporterInfo> supporterInfo;
  Ref<backpack::CM::WeaponInfo> weaponInfo;
  int32_t equippedId = 0;
  CollectItemType collectItemType{};
  std::shared_ptr<VelmorFW::EventDriven::TED_VoidMessage<>> SocketO_AutoEquipTicket =
      std::make_shared<VelmorFW::EventDriven::TED_VoidMessage<>>();

  // Hiding also forgets the shown records and entries.
  void SetActive(bool active);
  virtual void SetData(const Ref<backpack::CM::SupporterInfo>& itemInDB, bool setNtf);
  virtual void SetData(const Ref<backpack::CM::WeaponInfo>& itemInDB, bool setNtf, int32_t equipped);
  virtual void SetData(const Ref<backpack::CM::BoosterInfo>& itemInDB, bool setNtf);
  virtual void SetData(const Ref<backpack::CM::TicketInfo>& itemInDB, bool setNtf);
  // The empty look of a ticket-row slot.
  void SetMoreTicket(bool isMore);
  // The empty look of a hunting-row slot; the kind and the records stay.
  void SetMore(bool isMore);
  void ValidateToggle();
  static void SetText(const Ref<Text>& text, const Str& value);
  void ReShowDetail();
  bool GetToggleActive() const;
  void OnToggleChanged(bool on);

  bool IsBooster() const { return collectItemType == CollectItemType::Booster; }
  bool IsTicket() const { return collectItemType == CollectItemType::TicketAmount; }
  bool IsSupporter() const { return collectItemType == CollectItemType::Supporter; }
  bool IsWeapon() const { return collectItemType == CollectItemType::Weapon; }
  bool IsHuntingBooster() const;

  const Ref<backpack::CM::TicketInfo>& GetTicketInfo() const { return ticketInfo; }
  const Ref<backpack::CM::BoosterInfo>& GetBoosterInfo() const { return boosterInfo; }
  const Ref<backpack::CM::SupporterInfo>& GetSupporterInfo() const { return supporterInfo; }
  const Ref<backpack::CM::WeaponInfo>& GetWeaponInfo() const { return weaponInfo; }
  const CM_Ticket& GetTicket() const { return ticketInSD; }
  const CM_Booster& GetBooster() const { return boosterInSD; }
  const CM_Supporter& GetSupporter() const { return supporterInSD; }
  const CM_Weapon& GetWeapon() const { return weaponInSD; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  // The icon gets the picture only when there is one; otherwise it keeps what it showed.
  void SetIcon(const Ref<UiSprite>& picture);
  void ClearTicketModel();
  void ShowNotice(bool shown);
  void ShowNew(bool shown);

 private:
  UiCall<bool> toggleCall_;
};

class DetailBackpackItem : public BackpackItem {
 public:
  Ref<GameObject> equipBtn, unequipBtn, buyBtn, viewUpgradeBtn;

  void SetData(const Ref<backpack::CM::SupporterInfo>& itemInDB, bool setNtf) override;
  void SetData(const Ref<backpack::CM::WeaponInfo>& itemInDB, bool setNtf, int32_t equipped) override;
  void SetData(const Ref<backpack::CM::BoosterInfo>& itemInDB, bool setNtf) override;
  void SetData(const Ref<backpack::CM::TicketInfo>& itemInDB, bool setNtf) override;
  bool GetActive() const;

 protected:
  void OnDisable() override;

 private:
  void ShowButtons(bool equip, bool unequip, bool buy, bool viewUpgrade);
};
