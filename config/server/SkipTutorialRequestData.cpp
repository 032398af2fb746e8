#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::SkipTutorialRequestData::SkipTutorialRequestData(int32_t step, int32_t type) : SkipTutorialRequestData() {
  this->Step = step;
  this->Type = type;
}
