// The promotion-package popup's outgoing set beyond SocketO_Layer: the product the router hands
// it and the purchase it hands on.
// clang-format off
SHOREHOLD_UI_VALUE(SetIAPProduct, Ref<services_detail::CM::IAPProduct>)
SHOREHOLD_UI_EVENT(RequestBuyItem, Ref<ShopItemInfo>)
// clang-format on
