#pragma once
// What the screens at the end of a battle share: the state of the battle result's send, giving
// up a failed one as the battle is left, the scene load with its fallback to the menu, and the fire-and-forget
// logs of ads and mission ends.
#include <cstdint>
#include <string>

namespace leaving_battle {

// The result's send has been answered or has failed (or nothing was sent).
bool ResultSettled();
// The result's send has been accepted (or given up for good, or nothing was sent).
bool ResultAccepted();
// The result has been sent and neither answered nor failed yet.
bool ResultInFlight();
// A result whose send failed is given up: no screen offers it again (PlayerStats::GiveUpSend).
void GiveUpFailedResult();
// Serves the battle result's flags to the screens below the battle (the menus, the tutorial
// layers' ways out), from the battle in play; once, at the program's start.
void ServeResultFlags();
// Loads the scene; the menu scene when that fails.
void LoadSceneOrMenu(const std::string& sceneName);
// On a worker, their outcome unused.
void LogAd(int32_t type, bool isClick);
void LogDeadMission(bool updateOutGame, int32_t respawn, int32_t worldMap, int32_t rematch, int32_t play,
                    int32_t quitGame);

}  // namespace leaving_battle
