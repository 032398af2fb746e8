/*
 * Each layer's link step finds its tutorial component and gives it a Ref to the entity; without
 * the component nothing is linked.
 */
#include "ui/screens/TutorialLayers.h"

void E_LTutorialTurret::SocketLink() {
  C_LTutorialTurret = GetComponent<::C_LTutorialTurret>();
  if (C_LTutorialTurret) C_LTutorialTurret->Entity = GetComponent<E_LTutorialTurret>();
}

void E_LTutorialChest::SocketLink() {
  C_LTutorialChest = GetComponent<::C_LTutorialChest>();
  if (C_LTutorialChest) C_LTutorialChest->Entity = GetComponent<E_LTutorialChest>();
}
