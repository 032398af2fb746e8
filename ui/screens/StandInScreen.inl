// The classes of one stand-in screen X: SocketO_X and SocketI_X (the declared rows over the base
// sets), the recording component C_X and the entity E_X with its field C_X. Define
// SHOREHOLD_STANDIN_NAME (X), SHOREHOLD_STANDIN_OUT and SHOREHOLD_STANDIN_IN (rows files), then
// include this file (after StandIns.h defines SHOREHOLD_SI_CAT). Where a real screen of the menus
// takes the name X, SHOREHOLD_STANDIN_SCREEN names the stand-in's component and entity instead
// (the sets keep X).
#define SHOREHOLD_SI_OUT SHOREHOLD_SI_CAT(SocketO_, SHOREHOLD_STANDIN_NAME)
#define SHOREHOLD_SI_IN SHOREHOLD_SI_CAT(SocketI_, SHOREHOLD_STANDIN_NAME)
#ifdef SHOREHOLD_STANDIN_SCREEN
#define SHOREHOLD_SI_C SHOREHOLD_SI_CAT(C_, SHOREHOLD_STANDIN_SCREEN)
#define SHOREHOLD_SI_E SHOREHOLD_SI_CAT(E_, SHOREHOLD_STANDIN_SCREEN)
#else
#define SHOREHOLD_SI_C SHOREHOLD_SI_CAT(C_, SHOREHOLD_STANDIN_NAME)
#define SHOREHOLD_SI_E SHOREHOLD_SI_CAT(E_, SHOREHOLD_STANDIN_NAME)
#endif

class SHOREHOLD_SI_OUT : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SHOREHOLD_SI_OUT
#define SHOREHOLD_UI_ROWS SHOREHOLD_STANDIN_OUT
#define SHOREHOLD_UI_BASE SocketO_Layer
#ifdef SHOREHOLD_STANDIN_OUT_PARTS
#define SHOREHOLD_UI_PARTS SHOREHOLD_STANDIN_OUT_PARTS
#endif
#include "ui/shell/MessageSetBody.inl"
};

class SHOREHOLD_SI_IN : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SHOREHOLD_SI_IN
#define SHOREHOLD_UI_ROWS SHOREHOLD_STANDIN_IN
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

#ifndef SHOREHOLD_STANDIN_SETS_ONLY
class SHOREHOLD_SI_C : public C_StandIn {
 public:
  Ref<SHOREHOLD_SI_OUT> SocketO = New<SHOREHOLD_SI_OUT>();
  Ref<SHOREHOLD_SI_IN> SocketI = New<SHOREHOLD_SI_IN>();
  SetHandle Outgoing() override { return SetOf(SocketO); }
  SetHandle Incoming() override { return SetOf(SocketI); }
  void OnComponentDestroy() override {
    SocketO->Dispose();
    SocketI->Dispose();
  }
};

class SHOREHOLD_SI_E : public E_VMF_UI_Layer {
 public:
  Ref<::SHOREHOLD_SI_C> SHOREHOLD_SI_C;
  void SocketLink() override { SHOREHOLD_SI_C = GetComponent<::SHOREHOLD_SI_C>(); }
};
#endif

#undef SHOREHOLD_SI_OUT
#undef SHOREHOLD_SI_IN
#undef SHOREHOLD_SI_C
#undef SHOREHOLD_SI_E
#undef SHOREHOLD_STANDIN_NAME
#undef SHOREHOLD_STANDIN_OUT
#undef SHOREHOLD_STANDIN_IN
#undef SHOREHOLD_STANDIN_OUT_PARTS
#undef SHOREHOLD_STANDIN_SETS_ONLY
#undef SHOREHOLD_STANDIN_SCREEN
