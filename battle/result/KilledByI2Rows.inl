// The killed-by wordings of the death screen, one row each:
// SHOREHOLD_TEXT(Property, "key", case rule, pattern, "built-in English text").
// clang-format off
SHOREHOLD_TEXT(Headshot, "code_KilledBy_Headshot", Upper, Guarded, "Head shot by")
SHOREHOLD_TEXT(WallHead, "code_KilledBy_WallHead", Upper, Guarded, "Head shot through wall by")
SHOREHOLD_TEXT(WallBody, "code_KilledBy_WallBody", Upper, Guarded, "Shot through wall by")
SHOREHOLD_TEXT(Eyeshot, "code_KilledBy_Eyeshot", Upper, Guarded, "Eyeshot by")
SHOREHOLD_TEXT(WallEye, "code_KilledBy_WallEye", Upper, Guarded, "Eyeshot through wall by")
SHOREHOLD_TEXT(Heartshot, "code_KilledBy_Heartshot", Upper, Guarded, "Heartshot by")
SHOREHOLD_TEXT(WallHeart, "code_KilledBy_WallHeart", Upper, Guarded, "Heartshot through wall by")
// clang-format on
