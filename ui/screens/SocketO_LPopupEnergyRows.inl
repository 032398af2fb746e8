// The in-battle energy popup's outgoing set beyond SocketO_Layer: the dialogs and loading layer
// it asks its host for, the energy calls its host answers, and the command that hides its VIP
// offer.
// clang-format off
SHOREHOLD_UI_EVENT(ShowLoading)
SHOREHOLD_UI_EVENT(HideLoading)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(ShowPopupConfirm, PopupConfirmEnum)
SHOREHOLD_UI_QUERY(GetEnergy, services_detail::RecordAnswer<services_detail::RS::GetEnergyResponseData>, bool)
SHOREHOLD_UI_QUERY(AdRewardFreeEnergy, services_detail::RecordAnswer<services_detail::RS::AdRewardFreeEnergyResponseData>, Str)
SHOREHOLD_UI_QUERY(BuyEnergy, services_detail::RecordAnswer<services_detail::RS::BuyEnergyResponseData>, Ref<services_detail::RQ::BuyEnergyRequestData>)
SHOREHOLD_UI_COMMAND(DisableGoVip)
// clang-format on
