#include "services/data/C_DataManager.h"

bool C_DataManager::isNewAccount() { return true; }
