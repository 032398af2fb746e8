// The dialog titles of PopupLabel, one row each:
// SHOREHOLD_TEXT(Property, "key", case rule, pattern, "built-in English text").
// clang-format off
SHOREHOLD_TEXT(not_enough_material, "not_enough_material", Upper, Guarded, "NOT ENOUGH MATERIALS")
SHOREHOLD_TEXT(mail_later, "mail_later", Upper, Guarded, "LATER")
SHOREHOLD_TEXT(go_to_mailbox, "go_to_mailbox", Upper, Guarded, "GO TO MAILBOX")
SHOREHOLD_TEXT(NOTIFICATION, "NOTIFICATION", Upper, Guarded, "NOTIFICATION")
SHOREHOLD_TEXT(Alert, "code_PopupLabel_Alert", Upper, Guarded, "Alert")
SHOREHOLD_TEXT(FacebookAlert, "code_PopupLabel_FacebookAlert", Upper, Plain, "")
SHOREHOLD_TEXT(GoogleAlert, "code_PopupLabel_GoogleAlert", Upper, Plain, "")
SHOREHOLD_TEXT(GameCenterAlert, "code_PopupLabel_GameCenterAlert", Upper, Plain, "")
SHOREHOLD_TEXT(QuestAlert, "code_PopupLabel_QuestAlert", Upper, Plain, "")
SHOREHOLD_TEXT(ItemAlert, "code_PopupLabel_ItemAlert", Upper, Guarded, "ItemAlert")
SHOREHOLD_TEXT(ShopAlert, "code_PopupLabel_ShopAlert", Upper, Guarded, "ShopAlert")
SHOREHOLD_TEXT(ArsenalAlert, "code_PopupLabel_ArsenalAlert", Upper, Plain, "")
SHOREHOLD_TEXT(PopupAlert, "code_PopupLabel_PopupAlert", Upper, Plain, "")
SHOREHOLD_TEXT(PveWarning, "ui_pve_warning", Stored, Guarded, "Kill all boss with a red exclamation mark in this battle")
SHOREHOLD_TEXT(ui_last_chance, "ui_last_chance", Stored, Guarded, "LAST CHANCE")
// clang-format on
