/*
 * Names the strings under which a player's shared values are stored, each one different so that no
 * value overwrites another. "h", "s", "d", "k" and "k1" are also spelled out in PunPlayerInfos, so
 * the two sets agree only while they are changed together.
 */
#pragma once
// The keys of a player's shared properties.
struct PlayerPropertyKeys {
  static constexpr const char* PlayerKillProp = "k";
  // The numbered k keys run from "k1" to "k5", with "k5" at the end of the list.
  static constexpr const char* PlayerDeathProp = "k1";
  static constexpr const char* PlayerHeadShotProp = "k2";
  static constexpr const char* PlayerHeartShotProp = "k3";
  static constexpr const char* PlayerEyeShotProp = "k4";
  static constexpr const char* PlayerHealthProp = "h";
  static constexpr const char* PlayerShootProp = "s";
  static constexpr const char* DamageSlotProp = "d";
  static constexpr const char* PlayerProp = "p";
  static constexpr const char* TurretProp = "t";
  static constexpr const char* ArmorProp = "g";
  static constexpr const char* HouseProp = "n";
  static constexpr const char* WeaponIndexProp = "i";
  static constexpr const char* Ping = "a";
  static constexpr const char* Ram = "b";
  static constexpr const char* Level = "l";
  static constexpr const char* Elo = "e";
  static constexpr const char* PlayerRescueProp = "c";
  static constexpr const char* PlayerLiveProp = "v";
  static constexpr const char* SinglePlay = "z";
  static constexpr const char* PlayerScoreProp = "score";
  static constexpr const char* PlayerCashBonusProp = "k5";
};
