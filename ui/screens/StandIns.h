#pragma once
// Screens of later parts of the menus, as stand-ins generated from their declared message sets
// (StandInList.inl): their entities, components and sets, and their layer templates. A stand-in
// records what the router hands it (C_StandIn). Each stand-in's registries are compiled in
// files of their own (standins/<Name>.cpp).
#include "ui/screens/StartupStandIns.h"
#include "ui/screens/hub/DownloadData.h"
#include "ui/screens/hub/Loading.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/screens/popups/PopupEnergy.h"
#include "ui/screens/popups/PopupListButton.h"
#include "ui/screens/popups/PopupNewFeed.h"
#include "ui/screens/popups/PopupOffer.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/popups/PopupPower.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/screens/popups/PopupWatchAds.h"
#include "ui/screens/quests/PopupChangeQuest.h"
#include "ui/screens/quests/PopupDailyGift.h"
#include "ui/screens/quests/PopupDailyQuest.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/StandIn.h"

#define SHOREHOLD_SI_CAT(a, b) SHOREHOLD_SI_CAT2(a, b)
#define SHOREHOLD_SI_CAT2(a, b) a##b

#define SHOREHOLD_STANDIN_NAME LArsenal
#define SHOREHOLD_STANDIN_SCREEN LArsenalStandIn
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LArsenalO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LArsenalI.inl"
#include "ui/screens/StandInScreen.inl"

// The newer arsenal hub and the accessory inventory it embeds: both have the older hub's sets.
// Two of the inventory's commands are served by the router while it is wired.
class AccessoryInventoryController : public C_StandIn {
 public:
  Ref<SocketO_LArsenal> SocketO = New<SocketO_LArsenal>();
  Ref<SocketI_LArsenal> SocketI = New<SocketI_LArsenal>();
  SetHandle Outgoing() override { return SetOf(SocketO); }
  SetHandle Incoming() override { return SetOf(SocketI); }
  void OnComponentDestroy() override {
    SocketO->Dispose();
    SocketI->Dispose();
  }

 protected:
  bool ServesItself(const char* message) const override;
};

class C_LArsenal_NewStandIn : public C_StandIn {
 public:
  Ref<SocketO_LArsenal> SocketO = New<SocketO_LArsenal>();
  Ref<SocketI_LArsenal> SocketI = New<SocketI_LArsenal>();
  Ref<AccessoryInventoryController> accessoryInventoryController;
  SetHandle Outgoing() override { return SetOf(SocketO); }
  SetHandle Incoming() override { return SetOf(SocketI); }
  void SocketLink() override;
  void OnComponentDestroy() override {
    SocketO->Dispose();
    SocketI->Dispose();
  }

 protected:
  bool ServesItself(const char* message) const override;
};

class E_LArsenal_NewStandIn : public E_VMF_UI_Layer {
 public:
  Ref<::C_LArsenal_NewStandIn> C_LArsenal_NewStandIn;
  void SocketLink() override { C_LArsenal_NewStandIn = GetComponent<::C_LArsenal_NewStandIn>(); }
};

// The arsenal's item screens. Several screens share one pair of sets: those are declared once, by
// the screen that names them or on their own, and the others sit on them.
#define SHOREHOLD_STANDIN_NAME LArsenalAccessory
#define SHOREHOLD_STANDIN_SCREEN LArsenalAccessoryStandIn
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LArsenalAccessoryO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LArsenalAccessoryI.inl"
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LArsenalAccessoryAmmoStandIn
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/WeaponValueO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LArsenalAccessoryHelper
#define SHOREHOLD_STANDIN_SCREEN LArsenalAccessoryHelperStandIn
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/WeaponValueO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LAccessoryPack
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/None.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LArsenalShield
#define SHOREHOLD_STANDIN_SCREEN LArsenalShieldStandIn
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LArsenalShieldO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LArsenalShieldI.inl"
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LArsenalTurret
#define SHOREHOLD_STANDIN_SCREEN LArsenalTurretStandIn
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LArsenalTurretO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LArsenalTurretI.inl"
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LArsenalSupporter
#define SHOREHOLD_STANDIN_SCREEN LArsenalSupporterStandIn
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LArsenalSupporterO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LArsenalSupporterI.inl"
#include "ui/screens/StandInScreen.inl"

// The sets of the newer hub's item panels.
class SocketO_ArsenalWeaponN : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_ArsenalWeaponN
#define SHOREHOLD_UI_ROWS "ui/screens/standins/ArsenalWeaponNO.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_ArsenalWeaponN : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_ArsenalWeaponN
#define SHOREHOLD_UI_ROWS "ui/screens/standins/ArsenalWeaponNI.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

// A stand-in screen on the sets of SocketO_<Sets> and SocketI_<Sets>: its component C_<Name> and
// its entity E_<Name>.
#define SHOREHOLD_STANDIN_ON_SETS(Name, Sets)                             \
  class C_##Name : public C_StandIn {                                     \
   public:                                                                \
    Ref<SocketO_##Sets> SocketO = New<SocketO_##Sets>();                  \
    Ref<SocketI_##Sets> SocketI = New<SocketI_##Sets>();                  \
    SetHandle Outgoing() override { return SetOf(SocketO); }              \
    SetHandle Incoming() override { return SetOf(SocketI); }              \
    void OnComponentDestroy() override {                                  \
      SocketO->Dispose();                                                 \
      SocketI->Dispose();                                                 \
    }                                                                     \
  };                                                                      \
  class E_##Name : public E_VMF_UI_Layer {                                \
   public:                                                                \
    Ref<::C_##Name> C_##Name;                                             \
    void SocketLink() override { C_##Name = GetComponent<::C_##Name>(); } \
  };

SHOREHOLD_STANDIN_ON_SETS(LArsenalWeaponStandIn, LArsenalAccessory)
SHOREHOLD_STANDIN_ON_SETS(LArsenalTurretUpgradeStandIn, LArsenalTurret)
SHOREHOLD_STANDIN_ON_SETS(LArsenalSupporterUpgradeStandIn, LArsenalSupporter)
SHOREHOLD_STANDIN_ON_SETS(LArsenalWeaponNewStandIn, ArsenalWeaponN)
SHOREHOLD_STANDIN_ON_SETS(LArsenalTurretNewStandIn, ArsenalWeaponN)
SHOREHOLD_STANDIN_ON_SETS(LArsenalSupporterNewStandIn, ArsenalWeaponN)
SHOREHOLD_STANDIN_ON_SETS(LArsenalAccessoryNew, ArsenalWeaponN)
SHOREHOLD_STANDIN_ON_SETS(LAccessoryUpgrade, ArsenalWeaponN)

#define SHOREHOLD_STANDIN_NAME LBackpackStandIn
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LBackpackO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LBackpackI.inl"
#include "ui/screens/StandInScreen.inl"

// The menu tutorial's sets; its screen is the real one (MenuTutorial.h, included below).
#define SHOREHOLD_STANDIN_NAME LTutorial
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LTutorialO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#define SHOREHOLD_STANDIN_SETS_ONLY
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LPopupBuyWeapon
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupBuyWeaponO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LPopupBuyWeaponI.inl"
#define SHOREHOLD_STANDIN_SETS_ONLY
#include "ui/screens/StandInScreen.inl"

// The weapon buy popup's entity, one type for the popup of the menus and, in programs that do not
// link it, its stand-in: the menu tutorial finds either by it.
class E_LPopupBuyWeapon : public E_VMF_UI_Layer {};
using E_LPopupBuyWeaponStandIn = E_LPopupBuyWeapon;
class C_LPopupBuyWeaponStandIn : public C_StandIn {
 public:
  Ref<SocketO_LPopupBuyWeapon> SocketO = New<SocketO_LPopupBuyWeapon>();
  Ref<SocketI_LPopupBuyWeapon> SocketI = New<SocketI_LPopupBuyWeapon>();
  SetHandle Outgoing() override { return SetOf(SocketO); }
  SetHandle Incoming() override { return SetOf(SocketI); }
  void OnComponentDestroy() override {
    SocketO->Dispose();
    SocketI->Dispose();
  }
};

// Layers the router treats as special that have no stand-in template yet: their entity types.
class E_LPopupBuyBooster : public E_VMF_UI_Layer {};
class E_LPopupBuyAmmo : public E_VMF_UI_Layer {};

struct StandInScreens {
  // Registers the stand-ins' layer templates under "Layers/<name>" (once per engine).
  static void RegisterTemplates();
};

// The menus know the tutorial layer by the stand-ins' header.
#include "ui/screens/tutorials/MenuTutorial.h"
