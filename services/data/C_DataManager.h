#pragma once
// The client-side keeper of the player's account, between the screens and the API client.
#include "services/ServiceTypes.h"

class C_DataManager {
 public:
  // True before the accounts are listed (or when the list is empty of data) and for a device with
  // exactly one account.
  static bool isNewAccount();
};
