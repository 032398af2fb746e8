#include "engine/ui/Canvas.h"
#include "engine/ui/detail/UiSystem.h"

void UiSystem::RebuildLayout() { RebuildCanvases(); }
