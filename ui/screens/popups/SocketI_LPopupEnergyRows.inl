// The energy popup's incoming set beyond SocketI_Layer: the energy calls its host answers (the
// router with the data manager's in the menus, a battle's end screen with the battle variants).
// clang-format off
SHOREHOLD_UI_QUERY(GetEnergy, services_detail::RecordAnswer<services_detail::RS::GetEnergyResponseData>, bool)
SHOREHOLD_UI_QUERY(AdRewardFreeEnergy, services_detail::RecordAnswer<services_detail::RS::AdRewardFreeEnergyResponseData>, Str)
SHOREHOLD_UI_QUERY(BuyEnergy, services_detail::RecordAnswer<services_detail::RS::BuyEnergyResponseData>, Ref<services_detail::RQ::BuyEnergyRequestData>)
// clang-format on
