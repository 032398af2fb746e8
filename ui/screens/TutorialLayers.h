#pragma once
// The turret and chest tutorial layers as a battle hosts them: each layer's entity hands its
// component the entity, and the component's outgoing set carries the close (HideThis) that the
// battle hears. What the tutorials show and guide comes with their layer templates; a battle
// without those templates shows no tutorial.
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"

// The tutorials' outgoing set; the battle uses only the layer messages.
class SocketO_LTutorial : public SocketO_Layer {};

// What both tutorial components hold for the battle: the outgoing set and their layer's entity.
class TutorialLayerComponent : public VMF_UIComponent {
 public:
  Ref<SocketO_LTutorial> SocketO = New<SocketO_LTutorial>();
  Ref<E_VMF_UI_Layer> Entity;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override { SocketO->Dispose(); }
};

class C_LTutorialTurret : public TutorialLayerComponent {};
class C_LTutorialChest : public TutorialLayerComponent {};

class E_LTutorialTurret : public E_VMF_UI_Layer {
 public:
  Ref<::C_LTutorialTurret> C_LTutorialTurret;
  void SocketLink() override;
};

class E_LTutorialChest : public E_VMF_UI_Layer {
 public:
  Ref<::C_LTutorialChest> C_LTutorialChest;
  void SocketLink() override;
};
