// The outgoing set of a part of the weapon parts screen beyond SocketO_Layer: the weapon shown.
// clang-format off
SHOREHOLD_UI_VALUE(SetWeapon, Ref<services_detail::CM::Weapon>)
// clang-format on
