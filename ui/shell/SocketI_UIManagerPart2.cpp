// Part 2 of the router set's messages, compiled on its own to keep each file small.
#include "ui/shell/RouterSets.h"

#define SHOREHOLD_UI_SET SocketI_UIManager
#define SHOREHOLD_UI_PART 2
#define SHOREHOLD_UI_PART_ROWS "ui/shell/SocketI_UIManagerRows2.inl"
#include "ui/shell/MessageSetPart.inl"
