#pragma once
// A number the way the general number format writes it: seven significant digits at most, no
// trailing zeros (15, 12.5, 0.4), in the current culture.
#include <string>

std::string GeneralNumber(double value);
