// The main menu's outgoing set beyond SocketO_Layer, as declared, in two parts.
#include "ui/screens/hub/SocketO_LMainMenuRows1.inl"
#include "ui/screens/hub/SocketO_LMainMenuRows2.inl"
