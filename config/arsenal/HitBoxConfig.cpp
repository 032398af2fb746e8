/*
 * Stores one float per hit zone; they share a type, so only argument order tells the zones apart.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

HitBoxConfig::HitBoxConfig(float head, float heart, float eye, float body, float autopodium, float top, float bird) {
  this->Head = head;
  this->Heart = heart;
  this->Eye = eye;
  this->Body = body;
  this->Autopodium = autopodium;
  this->Top = top;
  this->Bird = bird;
}

}  // namespace Korvane::ConfigData::Models
