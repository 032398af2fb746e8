/*
 * Registers the auto-login layer's template with the start-up's component on it.
 */
#include "ui/screens/hub/AutoLogin.h"

#include "ui/screens/hub/LayerTemplates.h"

void E_LAutoLogin::RegisterTemplate() {
  LayerTemplates::Register<E_LAutoLogin, C_AutoLogin>("E_LAutoLogin", false, 0, false);
}
