#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::SkyrookRequestData::SkyrookRequestData(int32_t dayPlay, int32_t zDId, int32_t play, int32_t show, int32_t kill, int32_t star) : SkyrookRequestData() {
  this->DayPlay = dayPlay;
  this->ZDId = zDId;
  this->Play = play;
  this->Show = show;
  this->Kill = kill;
  this->Star = star;
}
