/*
 * Rounds by way of text: 1234567.8 prints as 1234568, which strtod reads back for formatting.
 */
#include "services/GeneralNumber.h"

#include <cstdio>
#include <cstdlib>

#include "engine/text/Culture.h"

std::string GeneralNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", value);
  return NumberFormat::Format(std::strtod(buffer, nullptr), "0.#######");
}
