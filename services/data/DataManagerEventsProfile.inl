// Outgoing messages of the subscriptions, events, offers, profile, name and currency (members of SocketO_DataManager).
// clang-format off
  Return<Ref<services_detail::RQ::GetAccountRequestData>, RecordAnswer<services_detail::RS::GetAccountsResponseData>> GetAccounts;
  Return<Ref<services_detail::RQ::SelectAccountRequestData>, RecordAnswer<services_detail::RS::SelectAccountResponseData>> SelectAccount;
  Return<RecordAnswer<services_detail::RS::GetAccountResponseData>> GetAccount;
  Return<RecordAnswer<services_detail::RS::GetInfoCurrencyResponseData>> GetInfoCurrency;
  Return<RecordAnswer<services_detail::RS::GetProfileResponseData>> GetProfile;
  Return<Ref<services_detail::RQ::GetOtherProfileRequestData>, RecordAnswer<services_detail::RS::GetOtherProfileResponseData>> GetOtherProfile;
  Return<Ref<services_detail::RQ::UpdateWeaponEquippedRequestData>, CodeAnswer> UpdateWeaponEquipped;
  CallMessage<Str> UpdateFBID;
  Return<Str, Str, int32_t, CodeAnswer> UpdateNickNameAndRegion;
  Return<Ref<services_detail::RQ::UpdateNicknameAndRegionRequestData>, CodeAnswer> UpdateNickNameAndRegionWithGold;
  CallMessage<> ClearAccountData;
  Return<RecordAnswer<services_detail::RS::GetAccountResponseData>> AccountInfo;
  Return<RecordAnswer<services_detail::RS::GetEventsResponseData>> GetPlayerOffer;
  Return<List<Ref<services_detail::CM::EventData>>> GetGoldEvents;
  Return<List<Ref<services_detail::CM::EventData>>> GetWeaponEvents;
  Return<List<Ref<services_detail::CM::EventData>>> GetSpecialEvents;
  Return<List<Ref<services_detail::CM::EventData>>> GetTryWeaponEvents;
  Return<Ref<services_detail::RS::PiggyBankEventDetail>> GetPiggyBankEvent;
  Return<List<Ref<services_detail::CM::EventData>>> GetSpecial2Events;
  Return<Ref<services_detail::RQ::UpdateEventLastShowRequestData>, CodeAnswer> UpdateEventLastShow;
  Void<Ref<services_detail::RS::GetAccountResponseData>> SaveLocalAccount;
  Void<int32_t> OnWeaponEquippedChanged;
  Void<bool> OnFreeGoldChanged;
  Void<RecordAnswer<services_detail::RS::GetAccountResponseData>> OnAccountDataChange;
  Void<RecordAnswer<services_detail::RS::GetAccountsResponseData>> OnAccountsDataChange;
  Void<> OnAccountLevelChange;
  Void<List<Ref<services_detail::CM::EventData>>> OnGoldEventDataChange;
  Void<List<Ref<services_detail::CM::EventData>>> OnWeaponEventDataChange;
  Void<List<Ref<services_detail::CM::EventData>>> OnSpecialEventDataChange;
  Void<List<Ref<services_detail::CM::EventData>>> OnSpecial2EventDataChange;
  Void<Ref<services_detail::RS::PiggyBankEventDetail>> OnPiggyBankEventDataChange;
// clang-format on
