// Static caches of the energy, daily gift, chests, backpack, materials, tickets and avatars (rows as in
// DataManagerCaches.inl).
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::GetChestResponseData>, GetChestResponseData, true)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::AdRewardFreeEnergyResponseData>, AdRewardFreeEnergyResponseData, false)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::BuyEnergyResponseData>, BuyEnergyResponseData, false)
