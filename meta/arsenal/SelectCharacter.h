#pragma once
// The first-time character choice: soldiers stand in a 3D scene, a tap on one brings him to the
// centre (the two swap places in ten steps) and the confirm button stores the centre soldier's
// type. The screen asks to move on to the name-and-region screen as soon as it is created, and
// again after the confirm.
//
// The model camera (E_ModelCamera, C_ModelCamera) is the template entity of a 3D character view:
// its camera and the point where the shown character stands.
#include <cstdint>
#include <string>

#include "base/Base.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/VMF_Component.h"
#include "framework/VMF_ExtendEntity.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class SocketO_ModelCamera {
 public:
  Ref<VelmorFW::EventDriven::TED_ReturnMessage<Ref<Transform>>> GetCenterCharacter =
      New<VelmorFW::EventDriven::TED_ReturnMessage<Ref<Transform>>>();
};

class C_ModelCamera : public VMF_Component {
 public:
  Ref<SocketO_ModelCamera> SocketO = New<SocketO_ModelCamera>();
  // Where the shown character stands.
  Ref<Transform> CenterCharacter;

  C_ModelCamera() = default;
  // A copy answers for its own centre: it gets a set of its own.
  C_ModelCamera(const C_ModelCamera& other) : VMF_Component(other), CenterCharacter(other.CenterCharacter) {}

  Ref<Transform> GetCenterCharacter() { return CenterCharacter; }

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  // The set's link to this component goes with it.
  void SocketUnlink() override { SocketO->GetCenterCharacter->UnRegister(); }
  void OnComponentDestroy() override {}
};

class E_ModelCamera : public VMF_ExtendEntity {
 public:
  Ref<C_ModelCamera> ModelCamera;
  void SocketLink() override { ModelCamera = GetComponent<C_ModelCamera>(); }
  void SocketUnlink() override {}
};

class SocketI_SelectCharacter : public UiMessageSet {
 public:
#define SHOREHOLD_UI_CLASS SocketI_SelectCharacter
#define SHOREHOLD_UI_ROWS "meta/arsenal/SocketI_SelectCharacterRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_SelectCharacter : public UiMessageSet {
 public:
#define SHOREHOLD_UI_CLASS SocketO_SelectCharacter
#define SHOREHOLD_UI_ROWS "meta/arsenal/SocketO_SelectCharacterRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#include "ui/shell/MessageSetBody.inl"
};

class C_SelectCharacter : public VMF_UIComponent {
 public:
  Ref<SocketI_SelectCharacter> SocketI = New<SocketI_SelectCharacter>();
  Ref<SocketO_SelectCharacter> SocketO = New<SocketO_SelectCharacter>();

  Ref<Text> Version;
  Ref<Button> SelectCharacterButton;
  // Seconds between two steps of a swap.
  float TranslateDelay = 0.1f;
  // A template carrying an E_ModelCamera entity.
  Ref<GameObject> ModelCameraPrefab;
  // The camera of the selection scene, which taps are cast from.
  Ref<Camera> ModelCamera;
  Ref<Transform> centerCharacter;
  bool isTranslating = false;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override { SelectModel(); }
  void SocketUnlink() override {}
  void OnComponentDestroy() override {}

  // The confirm button: stores the centre soldier's type and moves on.
  void SelectCharacter();
  void ChangeLayer();
  // The account part of the account query's answer when it is OK, else none.
  Ref<services_detail::CM::AccountInfo> GetAccount();
  // A copy of the template's model-camera entity.
  static Ref<E_ModelCamera> InitEntity(const Ref<GameObject>& prefab);
  static Ref<Transform> GetCenterCharacter(const Ref<E_ModelCamera>& entity);
  void DestroyCamera();

 private:
  void SelectModel();
  Routine TranslateCharacter(Ref<Transform> currentCharacter, Ref<Transform> selectedCharacter);
};

// The selection screen's layer: finds its component.
class E_LSelectCharacter : public E_VMF_UI_Layer {
 public:
  Ref<C_SelectCharacter> SelectCharacter;
  void SocketLink() override { SelectCharacter = GetComponent<C_SelectCharacter>(); }
  void SocketUnlink() override {}
};
