/*
 * Fills one weapon's kill record after the default constructor has run. Thirteen int arguments
 * stand in a row and four maps of one type follow, so a swapped pair compiles unnoticed.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::KillInfo::KillInfo(int32_t weaponID, int32_t shot, int32_t shotOnTarget, int32_t headShot, int32_t kill, int32_t killTwo, int32_t killThree, int32_t killFive, int32_t wallBuster, int32_t kingslayer, int32_t survival, int32_t longshot, int32_t damage, Map<int32_t, int32_t> killLevelHeadshot, Map<int32_t, int32_t> killLevelBodyshot, Map<int32_t, int32_t> killLevelWallbuster, Map<int32_t, int32_t> killLevelOrArmorWallBusterWithHeadshot, int32_t killFriend) : KillInfo() {
  this->WeaponID = weaponID;
  this->Shot = shot;
  this->ShotOnTarget = shotOnTarget;
  this->HeadShot = headShot;
  this->Kill = kill;
  this->KillTwo = killTwo;
  this->KillThree = killThree;
  this->KillFive = killFive;
  this->WallBuster = wallBuster;
  this->Kingslayer = kingslayer;
  this->Survival = survival;
  this->Longshot = longshot;
  // The argument is called damage, but the member it fills is TotalDamage.
  this->TotalDamage = damage;
  this->KillLevelHeadshot = killLevelHeadshot;
  this->KillLevelBodyshot = killLevelBodyshot;
  this->KillLevelWallbuster = killLevelWallbuster;
  // Argument and member names differ here too; this is the last of the four maps.
  this->KillLevelWallBusterWithHeadshot = killLevelOrArmorWallBusterWithHeadshot;
  this->KillFriend = killFriend;
}
