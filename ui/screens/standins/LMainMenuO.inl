// The main menu's outgoing set beyond SocketO_Layer, as declared, in two parts.
#include "ui/screens/standins/LMainMenuO1.inl"
#include "ui/screens/standins/LMainMenuO2.inl"
