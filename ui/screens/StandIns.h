#pragma once
// Screens of later parts of the menus, as stand-ins generated from their declared message sets
// (StandInList.inl): their entities, components and sets, and their layer templates. A stand-in
// records what the router hands it (C_StandIn). Each stand-in's registries are compiled in
// files of their own (standins/<Name>.cpp).
#include "ui/screens/DownloadData.h"
#include "ui/screens/Loading.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/PopupChangeQuest.h"
#include "ui/screens/PopupConfirm.h"
#include "ui/screens/PopupDailyGift.h"
#include "ui/screens/PopupEnergy.h"
#include "ui/screens/PopupNewFeed.h"
#include "ui/screens/PopupOk.h"
#include "ui/screens/PopupReward.h"
#include "ui/screens/PopupWatchAds.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/StandIn.h"

#define SHOREHOLD_SI_CAT(a, b) SHOREHOLD_SI_CAT2(a, b)
#define SHOREHOLD_SI_CAT2(a, b) a##b

#define SHOREHOLD_STANDIN_NAME LCampaignRank
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/None.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LArsenal
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/None.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LPopupPower
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupPowerO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LTutorial
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LTutorialO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LPopupOffer
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupOfferO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LPopupOfferI.inl"
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LPopupListButton
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupListButtonO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LPopupListButtonI.inl"
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LPopupRecommended
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupRecommendedO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LPopupRecommendedI.inl"
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LPopupBuyAmmo
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupBuyAmmoO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LPopupBuyAmmoI.inl"
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LPopupBuyWeapon
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupBuyWeaponO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LPopupBuyWeaponI.inl"
#include "ui/screens/StandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME LPopupChestReward_New
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LPopupChestReward_NewO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/None.inl"
#include "ui/screens/StandInScreen.inl"

// Layers the router treats as special that have no stand-in template yet: their entity types.
class E_LUpdateNameRegion : public E_VMF_UI_Layer {};
class E_LPopupBuyBooster : public E_VMF_UI_Layer {};
class E_DownloadAssetBundle : public E_VMF_UI_Layer {};
class E_LPopupDailyQuest : public E_VMF_UI_Layer {};
class E_LPopupChest : public E_VMF_UI_Layer {};

struct StandInScreens {
  // Registers the stand-ins' layer templates under "Layers/<name>" (once per engine).
  static void RegisterTemplates();
};
