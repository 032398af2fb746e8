#pragma once
// What the two chest-reward popups (the card one and the older cell one) do alike: the rows of the
// record the router hands them, and the OK that hands a chest's rewards over once per batch. Each
// popup keeps its own operations; these only bind them and run the common close.
#include "ui/screens/popups/PopupChestReward.h"

namespace ChestRewardPopupRows {

// Binds the record's rows and the tutorial's event to the popup's operations of the same names.
template <class Popup>
void Link(Popup* popup) {
  using VelmorFW::EventDriven::Bind;
  auto& o = *popup->SocketO;
  o.SetReward->Register(nullptr, Bind<&Popup::SetReward>(popup));
  o.SetIsLocal->Register(nullptr, Bind<&Popup::SetIsLocal>(popup));
  o.SetNote->Register(nullptr, Bind<&Popup::SetNote>(popup));
  o.SetModel->Register(nullptr, Bind<&Popup::SetModel>(popup));
  o.SetBatch->Register(nullptr, Bind<&Popup::SetBatch>(popup));
  o.SetOKAction->Register(Bind<&Popup::SetOKAction>(popup));
  o.TutEvent->Register(Bind<&Popup::OnTutEvent>(popup));
}

// Drops what Link bound, and the level row a router may have bound as well.
template <class SocketSet>
void Unlink(SocketSet& o) {
  o.SetReward->UnRegister();
  o.SetIsLocal->UnRegister();
  o.SetNote->UnRegister();
  o.SetModel->UnRegister();
  o.SetBatch->UnRegister();
  o.SetLevel->UnRegister();
  o.SetOKAction->UnRegister();
  o.TutEvent->UnRegister();
}

// OK: the opener's action, the profile asked for again, the rewards handed to the item processing
// (once per batch, and once per record however often OK is pressed), then the popup closed.
template <class Popup>
void HandOverAndClose(Popup& popup, bool& handedOver) {
  if (popup.OkAction) popup.OkAction();
  popup.SocketO->GetProfileAndEvent->Publish();
  if (!handedOver && ChestRewardBatches::Claim(popup.batch))
    popup.SocketO->AddItemProcess->Publish(popup.Reward, popup.IsLocal);
  handedOver = true;
  popup.SocketO->HideThis->Publish();
}

}  // namespace ChestRewardPopupRows
