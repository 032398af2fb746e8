// Incoming queries of the subscriptions, events, offers, profile, name and currency (rows as in
// DataManagerQueries.inl).
// clang-format off
SHOREHOLD_DM_QUERY(GetInfoCurrency, RecordAnswer<services_detail::RS::GetInfoCurrencyResponseData>)
SHOREHOLD_DM_QUERY(GetProfile, RecordAnswer<services_detail::RS::GetProfileResponseData>)
SHOREHOLD_DM_QUERY(GetOtherProfile, Ref<services_detail::RQ::GetOtherProfileRequestData>, RecordAnswer<services_detail::RS::GetOtherProfileResponseData>)
SHOREHOLD_DM_QUERY(UpdateWeaponEquipped, Ref<services_detail::RQ::UpdateWeaponEquippedRequestData>, CodeAnswer)
SHOREHOLD_DM_QUERY(UpdateNickNameAndRegion, Str, Str, int32_t, CodeAnswer)
SHOREHOLD_DM_QUERY(UpdateNickNameAndRegionWithGold, Ref<services_detail::RQ::UpdateNicknameAndRegionRequestData>, CodeAnswer)
SHOREHOLD_DM_QUERY(GetPlayerOffer, RecordAnswer<services_detail::RS::GetEventsResponseData>)
SHOREHOLD_DM_QUERY(UpdateEventLastShow, Ref<services_detail::RQ::UpdateEventLastShowRequestData>, CodeAnswer)
// clang-format on
