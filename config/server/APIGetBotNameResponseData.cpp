/*
 * Runs the default constructor first, then replaces Names with the argument.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::APIGetBotNameResponseData::APIGetBotNameResponseData(Array<Str> names) : APIGetBotNameResponseData() {
  this->Names = names;
}
