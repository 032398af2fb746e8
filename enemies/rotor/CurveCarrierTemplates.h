#pragma once
// The code-built templates of the transports flown along curves, registered by the names the bot
// manager loads them under ("Bot/" + the statistics' Model): the carry helicopter that lands and
// unloads soldiers, the sling helicopter that brings a vehicle on a rope. Each is checked when it is registered, with
// an error naming the model: the curves its mover fits or reads by key index must have those keys.
#include <string>

struct CurveCarrierTemplates {
  static constexpr const char* kCarry = "enemy_boeing_carry";
  static constexpr const char* kSling = "enemy_boeing_rope";
  static constexpr const char* kTiltRotor = "enemy_boeing_v22";

  static void RegisterCarry(const std::string& model);
  static void RegisterSling(const std::string& model);
  static void RegisterTiltRotor(const std::string& model);
};
