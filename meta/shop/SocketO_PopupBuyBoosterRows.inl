// The buy popup's outgoing set beyond SocketO_Layer: the item the router opens it for, the dialogs
// it asks for, and the data manager's change notices the router relays to it.
// clang-format off
SHOREHOLD_UI_VALUE(SetBooster, Ref<services_detail::CM::Booster>)
SHOREHOLD_UI_VALUE(SetTicket, Ref<services_detail::CM::Ticket>)
SHOREHOLD_UI_VALUE(SetMaterial, Ref<services_detail::CM::Material>)
SHOREHOLD_UI_EVENT(ShowPopupConfirm, PopupConfirmEnum)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_COMMAND(OnBoosterChange, List<Ref<services_detail::CM::BoosterInfo>>)
SHOREHOLD_UI_COMMAND(OnTicketChange, List<Ref<services_detail::CM::TicketInfo>>)
SHOREHOLD_UI_COMMAND(OnMaterialChanged, List<Ref<services_detail::CM::MaterialInfo>>)
// clang-format on
