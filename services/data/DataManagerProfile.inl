// Request operations and queries of the subscriptions, events, offers, profile, name and currency (declarations inside
// C_DataManager).
RecordAnswer<services_detail::RS::GetProfileResponseData> GetProfileResponseData;
RecordAnswer<services_detail::RS::GetOtherProfileResponseData> GetOtherProfileResponseData;
CodeAnswer UpdateWeaponEquippedResponseData;
CodeAnswer UpdateNicknameAndRegionResponseData;
RecordAnswer<services_detail::RS::GetEventsResponseData> GetPlayerOfferResponseData;
CodeAnswer UpdateEventLastShowResponseData;
// The offers the shop and the popups show, derived from the fetched offers and pruned as they
// run out, are shown or stop applying.
List<Ref<services_detail::CM::EventData>> ListGoldEvent;
List<Ref<services_detail::CM::EventData>> ListWeaponEvent;
List<Ref<services_detail::CM::EventData>> ListSpecialEvent;
List<Ref<services_detail::CM::EventData>> ListTryWeaponEvent;
List<Ref<services_detail::CM::EventData>> ListSpecial2Event;

// Subscription bonuses of the active subscriptions, into the live player record.
void UpdateSub();
// Rebuilds the five event lists from the fetched offers.
void UpdateGameEvent();
RecordAnswer<services_detail::RS::GetProfileResponseData> GetProfile();
RecordAnswer<services_detail::RS::GetOtherProfileResponseData> GetOtherProfile(
    Ref<services_detail::RQ::GetOtherProfileRequestData> reqData);
CodeAnswer UpdateWeaponEquipped(Ref<services_detail::RQ::UpdateWeaponEquippedRequestData> reqData);
RecordAnswer<services_detail::RS::GetInfoCurrencyResponseData> GetInfoCurrency();
// Spends a currency (gold or cash) from the cached balance, with spend-quest progress.
void UpdateCurrency(Ref<services_detail::CM::Currency> currency);
CodeAnswer UpdateNicknameAndRegion(Str nickname, Str region, int32_t avatarId);
CodeAnswer UpdateNickNameAndRegionWithGold(Ref<services_detail::RQ::UpdateNicknameAndRegionRequestData> request);
void UpdateNameAndRegion(Ref<services_detail::RQ::UpdateNicknameAndRegionRequestData> request);
void UpdatePlayerInfo(Str accountId, Str displayName, Str countryName, int32_t avatarId, int32_t borderId);
void UpdateLastTimeGetAdFreeCrate();
void UpdateLastTimeGetAdFreeGold();
void UpdateAdFree();
static void StaticUpdateAdFree();
void UpdateFBID(Str id);
void UpdateNumberOfTimesChangedQuest();
void UpdateGetBigQuest();

// Events, offers and piggy bank.
RecordAnswer<services_detail::RS::GetEventsResponseData> GetPlayerOffer();
CodeAnswer UpdateEventLastShow(Ref<services_detail::RQ::UpdateEventLastShowRequestData> arg);
void UpdateGameEvent(Ref<services_detail::RQ::UpdateEventLastShowRequestData> reqData);
// On the server clock: a lifetime of 0 never ends; a start more than 10 s ahead counts as over.
static bool IsExpired(DateTime TimeStart, float LifeTimeHour);
List<Ref<services_detail::CM::EventData>> GetGoldEvents();
List<Ref<services_detail::CM::EventData>> GetWeaponEvents();
List<Ref<services_detail::CM::EventData>> GetSpecialEvents();
List<Ref<services_detail::CM::EventData>> GetSpecial2Events();
List<Ref<services_detail::CM::EventData>> GetTryWeaponEvents();
Ref<services_detail::RS::PiggyBankEventDetail> GetPiggyBankEvent();
static Ref<services_detail::RS::PiggyBankEventDetail> StaticGetPiggyBankEvent();
void UpdateWeaponEvent(int32_t weaponId);
void UpdateTryWeaponEvent(int32_t weaponId);
void UpdateSpecial2Event(int32_t weaponId);
void UpdateStartPack();
