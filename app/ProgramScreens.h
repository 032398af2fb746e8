#pragma once
// Every screen and scene the program shows, registered once for every way into the menus: the
// main job, its cold start, the main menu after a battle and --ui. Call it before each Boot();
// calling it again is harmless, and a call once the configuration is loaded adds the map scenes
// that the configuration names.
void RegisterProgramScreens();
