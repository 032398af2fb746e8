#pragma once
// Runs the deterministic work started so far to its end now (the main loop takes what no worker
// has yet), its callbacks queued for the next frame as usual: for a main loop about to take away
// what the work reads (a scene load, links undone) before that frame comes. Main loop only.
void FinishStartedWork();
