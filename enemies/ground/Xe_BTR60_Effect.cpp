/*
 * Switches the hub's shadow on at set-up and off after the wreck.
 */
#include "enemies/ground/Xe_BTR60_Effect.h"

void Xe_BTR60_Effect::InitiBot() {
  if (botNet) botNet->ShowShadow(true);
}

void Xe_BTR60_Effect::Wreck(bool byGun) {
  WreckEffect::Wreck(byGun);
  if (botNet) botNet->ShowShadow(false);
}
