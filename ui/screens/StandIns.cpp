#include "ui/screens/StandIns.h"

#include "ui/screens/hub/LayerTemplates.h"

void RegisterArsenalNewTemplate();
void RegisterArsenalAccessoryTemplate();

void StandInScreens::RegisterTemplates() {
#define SHOREHOLD_STANDIN(name, layer, out, in, topBar, index, background) \
  LayerTemplates::Register<E_##name, C_##name>(layer, topBar, index, background);
#include "ui/screens/StandInList.inl"
#undef SHOREHOLD_STANDIN
  RegisterArsenalNewTemplate();
  RegisterArsenalAccessoryTemplate();
}
