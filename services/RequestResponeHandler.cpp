#include "services/RequestResponeHandler.h"

float RequestResponeHandler::ApiGetTime() { return MainLoopClock::ApiGetTime(); }

DateTime RequestResponeHandler::ServerTime() { return MainLoopClock::ServerTime(); }

void RequestResponeHandler::SetTime(DateTime time) { MainLoopClock::SetServerTime(time); }

DateTime RequestResponeHandler::UtcNow() { return MainLoopClock::ServerUtcNow(); }

bool RequestResponeHandler::OutOfTime() { return OutTime.load() < CurrentTime.load() - ApiGetTime(); }
