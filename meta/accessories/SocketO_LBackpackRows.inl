// The backpack's outgoing set beyond SocketO_Layer: the data manager's change notices the router
// relays to it, and the screens and dialogs it asks for.
// clang-format off
SHOREHOLD_UI_COMMAND(OnSupporterChanged, List<Ref<services_detail::CM::SupporterInfo>>)
SHOREHOLD_UI_COMMAND(OnBoosterChanged, List<Ref<services_detail::CM::BoosterInfo>>)
SHOREHOLD_UI_COMMAND(OnTicketChanged, List<Ref<services_detail::CM::TicketInfo>>)
SHOREHOLD_UI_COMMAND(OnMaterialChanged, List<Ref<services_detail::CM::MaterialInfo>>)
SHOREHOLD_UI_EVENT(ShowArsenalWithTab, int32_t, ArsenalTab)
SHOREHOLD_UI_EVENT(ShowPopupBuyTicket, Ref<services_detail::CM::Ticket>)
SHOREHOLD_UI_EVENT(ShowPopupBuyBooster, Ref<services_detail::CM::Booster>)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(ShowArsenalSupporterWithID, int32_t)
SHOREHOLD_UI_EVENT(ShowArsenalSupporterUpgradeWithID, int32_t)
SHOREHOLD_UI_EVENT(ChooseTabTicket)
SHOREHOLD_UI_EVENT(ChooseTicket)
SHOREHOLD_UI_EVENT(EquipTicket)
// clang-format on
