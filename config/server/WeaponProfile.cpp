/*
 * Fills the statistics of one weapon; all eight arguments are int32_t, so only their order tells
 * one counter from another.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::WeaponProfile::WeaponProfile(int32_t weaponID, int32_t battle, int32_t shot, int32_t onTarget, int32_t headShot, int32_t kill, int32_t killFriend, int32_t maxDamage) : WeaponProfile() {
  this->WeaponID = weaponID;
  this->Battle = battle;
  this->Shot = shot;
  this->OnTarget = onTarget;
  this->HeadShot = headShot;
  this->Kill = kill;
  this->KillFriend = killFriend;
  this->MaxDamage = maxDamage;
}
