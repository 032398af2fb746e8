#include "ui/screens/StartupStandIns.h"

#include "ui/screens/LayerTemplates.h"

void StartupScreens::RegisterTemplates() {
  LayerTemplates::Register<E_LSelectAccount, C_LSelectAccount>("E_LSelectAccount", false, 0, false);
  LayerTemplates::Register<E_LSelectServer, C_SelectServer>("E_LSelectServer", false, 0, false);
  LayerTemplates::Register<E_LSelectCharacterStandIn, C_SelectCharacterStandIn>("E_LSelectCharacter", false, 0, false);
  LayerTemplates::Register<E_LCreateNameRegion, C_CreateNameRegion>("E_LCreateNameRegion", false, 0, false);
  LayerTemplates::Register<E_LAutoLogin, C_AutoLogin>("E_LAutoLogin", false, 0, false);
}
