/*
 * Puts three process-wide settings back in the create step; the component's other steps are empty.
 */
#include "services/startup/C_ResourceManager.h"

#include "config/helper/Config.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

void C_ResourceManager::OnComponentCreate() {
  Config::SetToggleFollowRocket(true);
  Application::SetTargetFrameRate(30);
  Time::SetTimeScale(1.0f);
}
