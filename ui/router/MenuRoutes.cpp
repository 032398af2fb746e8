#include "ui/router/MenuRoutes.h"

#include "ui/screens/BgCenter.h"
#include "ui/screens/StandIns.h"

namespace {

// A stand-in screen's route: its layer, the operations that open and close it, whether it
// announces itself and puts a back entry on the top bar.
template <class E, class C>
RouteSpec StandIn(const char* name, const char* layer, std::vector<const char*> show, const char* hide, bool announced,
                  bool backEntry) {
  RouteSpec r{};
  r.name = name;
  r.layerName = layer;
  r.type = LayerType::Of<E>();
  r.host = HostOf<C>(name);
  r.showOperations = std::move(show);
  r.hideOperation = hide;
  r.layerCreate = announced;
  r.layerDestroy = announced;
  r.backEntry = backEntry;
  r.standIn = true;
  return r;
}

// The backdrop of the start-up screens: opened by the router's first-screen choice only; its own
// HideThis closes it, and it hears of every announced layer.
RouteSpec BgCenter() {
  RouteSpec r{};
  r.name = "BgCenter";
  r.layerName = "E_LBgCenter";
  r.type = LayerType::Of<E_LBgCenter>();
  r.host = HostOf<C_LBgCenter>("C_LBgCenter");
  r.hideOperation = "HideBgCenter";
  r.closeBase = false;
  r.relays = {{"LayerCreate"}};
  return r;
}

// The power popup: the stage asks for more combat power than the equipped items give.
RouteSpec PopupPower() {
  RouteSpec r{};
  r.name = "PopupPower";
  r.layerName = "E_LPopupPower";
  r.type = LayerType::Of<E_LPopupPower>();
  r.host = HostOf<C_LPopupPower>("C_LPopupPower");
  r.showOperations = {"ShowPopupPower"};
  r.hideOperation = "HidePopupPower";
  r.forwards = {{"ShowArsenalNewWithTab"}, {"ShowMatchMaking"}};
  r.passIn = {{"Init", {0}}};
  return r;
}

}  // namespace

const std::vector<const RouteSpec*>& MenuRoutes::All() {
  static const RouteSpec routes[] = {
      BgCenter(),
      PopupPower(),
      StandIn<E_LMainMenu, C_LMainMenu>("MainMenu", "E_LMainMenu", {"ShowMainMenu"}, "HideMainMenu", true, false),
      StandIn<E_LDownloadData, C_LDownloadData>("DownloadData", "E_LDownloadData", {"ShowDownloadData"},
                                                "HideDownloadData", false, false),
      StandIn<E_LCampaign, C_LCampaign>("Campaign", "E_LCampaign", {"ShowCampaign"}, "HideCampaign", true, true),
      StandIn<E_LCampaignRank, C_LCampaignRank>("CampaignRank", "E_LCampaignRank", {"ShowCampaignRank"},
                                                "HideCampaignRank", true, true),
      StandIn<E_LArsenal, C_LArsenal>("Arsenal", "E_LArsenal", {"ShowArsenal", "ShowArsenalWithTab"}, "HideArsenal",
                                      true, true),
      StandIn<E_LPopupConfirm, C_LPopupConfirm>(
          "PopupConfirm", "E_LPopupConfirm",
          {"ShowPopupConfirm", "ShowPopupConfirmWithAction", "ShowPopupConfirmWithActionValue",
           "ShowPopupConfirmWithContentAction", "ShowPopupOkWithContentAction"},
          "HidePopupConfirm", false, false),
      StandIn<E_LPopupOk, C_LPopupOk>("PopupOk", "E_LPopupOk",
                                      {"ShowPopupOk", "ShowPopupOkAction", "ShowPopupOkSprite"}, "HidePopupOk", true,
                                      false),
      StandIn<E_LPopupReward, C_LPopupReward>(
          "PopupReward", "E_LPopupReward",
          {"ShowPopupReward", "ShowPopupRewardWithNote", "ShowPopupRewardX2", "ShowPopupRewardX2WithNote",
           "ShowPopupRewardWithContent", "ShowPopupRewardWithContentAndNote", "ShowPopupRewardWithAction"},
          "HidePopupReward", true, false),
      StandIn<E_LTutorial, C_LTutorial>("Tutorial", "E_LTutorial", {"ShowTutorial"}, "HideTutorial", false, false),
      StandIn<E_LLoading, C_LLoading>("Loading", "E_LLoading", {"ShowLoading"}, "HideLoading", false, false),
  };
  static const std::vector<const RouteSpec*> all = [] {
    std::vector<const RouteSpec*> v;
    for (const RouteSpec& r : routes) v.push_back(&r);
    return v;
  }();
  return all;
}
