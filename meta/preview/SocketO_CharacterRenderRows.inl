// The outgoing set of the main menu's 3D previews (turret rig and soldier).
// clang-format off
SHOREHOLD_UI_COMMAND(TpdRotateCharacterListener, Vector2)
SHOREHOLD_UI_COMMAND(UpdateAccount, Ref<services_detail::RS::GetAccountResponseData>)
SHOREHOLD_UI_COMMAND(OnWeaponChange, List<Ref<services_detail::CM::WeaponInfo>>)
SHOREHOLD_UI_COMMAND(ShowCharacterModel)
SHOREHOLD_UI_COMMAND(ShowCharacterInfo, Ref<services_detail::CM::WeaponInfo>)
SHOREHOLD_UI_COMMAND(ShowTurretInfos, Ref<services_detail::CM::TurretInfo>, Ref<services_detail::CM::WeaponInfo>, Ref<services_detail::CM::WeaponInfo>, int32_t)
SHOREHOLD_UI_COMMAND(LayerCreate, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(LayerDestroy, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_EVENT(ShowArsenal, int32_t)
SHOREHOLD_UI_EVENT(ShowArsenalWithTab, int32_t, ArsenalTab)
SHOREHOLD_UI_EVENT(ShowArsenalNewWithTab, int32_t, ArsenalTabType)
SHOREHOLD_UI_COMMAND(OnWeaponEquippedChanged, int32_t)
SHOREHOLD_UI_COMMAND(OnTurretChanged, List<Ref<services_detail::CM::TurretInfo>>)
SHOREHOLD_UI_COMMAND(OnTurretEquippedChanged, int32_t)
SHOREHOLD_UI_EVENT(ShowPopupNewFeed, List<int32_t>)
SHOREHOLD_UI_COMMAND(HidePopupNewFeed)
// clang-format on
