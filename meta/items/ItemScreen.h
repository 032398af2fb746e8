#pragma once
// The common header of the item detail screens (weapon, turret, their upgrade screens): the
// record names they read, the layer messages every one of them follows, the test of the layers
// that cover one, the layers that
// cover one.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "base/Base.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/Delegate.h"
#include "framework/VMF_Component.h"
#include "meta/items/ItemScreenCall.h"
#include "meta/preview/CellRecords.h"
#include "meta/preview/LayerName.h"
#include "meta/preview/TimedLevelUpgrade.h"
#include "services/ApiEnvelopes.h"
#include "services/app/AdmobManager.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenSets.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/PopupContent.h"

namespace item_screen {
namespace CM = ::Korvane::ConfigData::Models;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
template <class R>
using Answer = SocketI_UIManager::RecordAnswer<R>;

// The three layer messages of the outgoing set `o` go to the screen's layer handlers.
template <class Screen, class Out>
void LinkLayers(Out& o, Screen* screen) {
  using VelmorFW::EventDriven::Bind;
  o.LayerCreate->Register(Bind<&Screen::OnLayerCreate>(screen));
  o.LayerDestroy->Register(Bind<&Screen::OnLayerDestroy>(screen));
  o.LayerReCreate->Register(Bind<&Screen::OnLayerReCreate>(screen));
}
template <class Out>
void UnlinkLayers(Out& o) {
  o.LayerCreate->UnRegister();
  o.LayerDestroy->UnRegister();
  o.LayerReCreate->UnRegister();
}

// The rewarded-video messages go to the screen's ad handlers (`add`), or stop going there.
template <class Screen>
void LinkAds(const Ref<Screen>& self, bool add) {
  using VelmorFW::EventDriven::Bind;
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads) return;
  if (add) {
    ads->OnTicketRewarded.AddListener(Bind<&Screen::OnTicketRewarded>(self));
    ads->OnVideoRequest.AddListener(Bind<&Screen::OnVideoRequest>(self));
    ads->OnVideoLoaded.AddListener(Bind<&Screen::OnVideoLoaded>(self));
    ads->OnVideoFailedToLoad.AddListener(Bind<&Screen::OnVideoFailedToLoad>(self));
    return;
  }
  ads->OnTicketRewarded.RemoveListener(Bind<&Screen::OnTicketRewarded>(self));
  ads->OnVideoRequest.RemoveListener(Bind<&Screen::OnVideoRequest>(self));
  ads->OnVideoLoaded.RemoveListener(Bind<&Screen::OnVideoLoaded>(self));
  ads->OnVideoFailedToLoad.RemoveListener(Bind<&Screen::OnVideoFailedToLoad>(self));
}

// Whether `layer` is one of the screens named in `names` (the ones that cover a screen whole).
template <size_t N>
bool NamedIn(const Ref<E_VMF_UI_Layer>& layer, const char* const (&names)[N]) {
  return std::any_of(std::begin(names), std::end(names), [&](const char* name) { return IsLayerNamed(layer, name); });
}

// The notice of a step short of materials none of which the shop sells: more come from battles.
template <class Out>
void ShowNoMaterialForSale(Out& o) {
  o.ShowPopupOk->Publish(PopupContent::not_enough_material_des());
}

// The dialog of a refused purchase or upgrade through the outgoing set `o`: a locked item, not
// enough cash, not enough gold; too few materials (where no purchase is offered); any other
// refusal, the error notice with its code, so that no refusal goes unexplained.
template <class Out>
void ShowRefusal(Out& o, ::Korvane::API::SharedData::Enums::ReturnCode code) {
  using Code = ::Korvane::API::SharedData::Enums::ReturnCode;
  if (code == Code::NotEnoughMaterial) return ShowNoMaterialForSale(o);
  const ServerCall::Reaction r = ServerCall::ReactionTo(code);
  if (r.kind == ServerCall::Reaction::Kind::Confirm) o.ShowPopupConfirm->Publish(r.confirm);
  if (r.kind == ServerCall::Reaction::Kind::Ok) o.ShowPopupOk->Publish(r.text);
}

// What every item screen holds beside its parts: whether it shows another player's item, the
// covering layers open over it, and its calls in flight (one per operation, press to answer).
class ScreenState {
 public:
  bool isOtherProfileView = false;
  // Counted full-screen layers open over the screen; the content is hidden while there is one.
  int32_t layerStack = 0;
  bool InFlight(const std::string& operation) const { return inFlight_.Has(operation); }

 protected:
  bool Claim(const std::string& operation) { return inFlight_.Claim(operation); }
  // A call ended, answered or failed: its operation is free again and the loading overlay that
  // `out` showed for it comes down.
  template <class Out>
  void EndCall(const std::string& operation, const Ref<Out>& out) {
    inFlight_.End(operation);
    if (out && out->HideLoading) out->HideLoading->Publish();
  }

  CallsInFlight inFlight_;
  // The screen is rebuilt from the account on its next update.
  bool refreshPending_ = false;
};

// The state of a screen with a timed level step: its count-down, the finish-now price worked out
// again every kFinishNowRefresh game seconds, and the rewarded videos it asked for.
class TimedStepState : public ScreenState {
 public:
  // The rewarded-video kind of an ad time cut.
  static constexpr int32_t kUnlockUpgradeVideo = 12;
  // How often a running step's finish-now price is worked out again, in game seconds.
  static constexpr float kFinishNowRefresh = 3.0f;

  bool onUpgrading = false;

 protected:
  StepCountdown countdown_;
  bool countdownRunning_ = false;
  float nextFinishNowAt_ = 0;
  // The videos the screen asked for and the time cuts they owe.
  RewardTicketBook tickets_;
};

}  // namespace item_screen
