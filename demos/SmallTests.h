#pragma once
// The developers' remaining test components: a few act on a key or on being enabled, the rest are
// shells that test objects and scenes carry.
#include <vector>

#include "base/Base.h"
#include "enemies/vehicles/D_Tank_Shot.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/TED_VoidMessage.h"

class C_ChatHelper;
class C_SpinHelper;

// Key K (the frame it goes down) takes a copy of `someThing` from the object pool and hangs it
// under this object.
class E_PoolSpawnTest : public Component {
 public:
  Ref<GameObject> someThing;

 protected:
  void Update() override;
};

class TextColorTest : public Component {
 public:
  Str splitstr = "Ban da tieu diet {0} xe cho linh";
  Ref<Text> text2;

 protected:
  void Start() override;
};

// Logs its object's name and the event when it is enabled and disabled.
class LifecycleLogTest : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class TestPopupSocketO {
 public:
  Ref<VelmorFW::EventDriven::TED_VoidMessage<>> ShowPopupOke = New<VelmorFW::EventDriven::TED_VoidMessage<>>();
  void Dispose() { ShowPopupOke = nullptr; }
};

class TestPopupSocketI {};

class ScriptRunsNothing : public Component {
 protected:
  void Start() override {}
  void Update() override {}
};

class ScrollRectTestStub : public Component {};
class testcommitstub : public ScriptRunsNothing {};
class NPC_Solider_D : public D_INPUT_Head {};

class Script_Weapon_D {
 public:
  std::vector<Ref<GameObject>> Weapon;
};

class DebugOnOff : public Component {};
class TestLoops : public Component {};
class testserverpartialcontent : public Component {};
class HumanBase : public ScriptRunsNothing {};
class ServerTest : public ScriptRunsNothing {};
class ClientTest : public ScriptRunsNothing {};
class ReloadBazoka : public ScriptRunsNothing {};

class EquipmentCharge : public Component {
 protected:
  void Update() override {}
};

class ControlChatAndSpinHelper : public Component {
 public:
  Ref<C_ChatHelper> c_ChatHelper;
  Ref<C_SpinHelper> c_SpinHelper;

 protected:
  void Update() override {}
};

class CheckPhysicSc : public Component {
 public:
  std::vector<Vector3> childPos;
};

// Components named like message sets, which they are not.
class SocketI_LShopCash_new : public ScriptRunsNothing {};
class SocketO_LShopCash_new : public ScriptRunsNothing {};
