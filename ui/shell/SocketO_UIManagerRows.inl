// The rows of SocketO_UIManager, in 6 parts (each part's registry is compiled on its own).
#include "ui/shell/SocketO_UIManagerRows1.inl"
#include "ui/shell/SocketO_UIManagerRows2.inl"
#include "ui/shell/SocketO_UIManagerRows3.inl"
#include "ui/shell/SocketO_UIManagerRows4.inl"
#include "ui/shell/SocketO_UIManagerRows5.inl"
#include "ui/shell/SocketO_UIManagerRows6.inl"
