#pragma once
// The message sets of the shop's special-pack detail widget, which shows one special pack over
// the shop and offers to buy it. The widget owns both sets; its host links them.
#include "meta/CellRecords.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class SocketI_SpecialPackDetail : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_SpecialPackDetail
#define SHOREHOLD_UI_ROWS "meta/SocketI_SpecialPackDetailRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_SpecialPackDetail : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_SpecialPackDetail
#define SHOREHOLD_UI_ROWS "meta/SocketO_SpecialPackDetailRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};
