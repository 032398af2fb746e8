// Part 1 of the router set's messages, compiled on its own to keep each file small.
#include "ui/shell/RouterSets.h"

#define SHOREHOLD_UI_SET SocketO_UIManager
#define SHOREHOLD_UI_PART 1
#define SHOREHOLD_UI_PART_ROWS "ui/shell/SocketO_UIManagerRows1.inl"
#include "ui/shell/MessageSetPart.inl"
