// The rows of SocketI_UIManager, in 3 parts (each part's registry is compiled on its own).
#include "ui/shell/SocketI_UIManagerRows1.inl"
#include "ui/shell/SocketI_UIManagerRows2.inl"
#include "ui/shell/SocketI_UIManagerRows3.inl"
