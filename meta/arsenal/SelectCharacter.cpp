/*
 * Turns taps into swaps in the character scene and passes the confirmed choice on to the account
 * side. Component updates poll the pointer; a press is cast as a ray from the scene camera, and a
 * hit away from the centre starts a coroutine that moves the two soldiers. The coroutine and the
 * confirm button share centerCharacter, which changes only when a swap has finished, so a confirm
 * during a swap still sends the previous centre.
 */
#include "meta/arsenal/SelectCharacter.h"

#include "config/gen/server.h"
#include "engine/io/Input.h"
#include "engine/physics/Physics.h"
#include "framework/Delegate.h"
#include "services/ApiEnvelopes.h"

using VelmorFW::EventDriven::Bind;
using Code = Korvane::API::SharedData::Enums::ReturnCode;

#define SHOREHOLD_UI_SET SocketI_SelectCharacter
#define SHOREHOLD_UI_ROWS "meta/arsenal/SocketI_SelectCharacterRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_SelectCharacter
#define SHOREHOLD_UI_ROWS "meta/arsenal/SocketO_SelectCharacterRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

namespace {
// Where the primary pointer went down this frame (a touch, else the mouse); false when it did not.
bool PrimaryPointerDown(Vector3& position) {
  // While a finger is on the screen the mouse is not consulted, so a held or moving touch yields
  // no press.
  if (Input::TouchCount() > 0) {
    const Touch& t = Input::GetTouch(0);
    if (t.phase != TouchPhase::Began) return false;
    position = Vector3{t.position.x, t.position.y, 0};
    return true;
  }
  if (!Input::GetKeyDown(KeyCode::Mouse0)) return false;
  position = Input::MousePosition();
  return true;
}
}  // namespace

void C_ModelCamera::SocketLink() {
  SocketO->GetCenterCharacter->Register(Bind<&C_ModelCamera::GetCenterCharacter>(this));
}

void C_SelectCharacter::OnComponentCreate() {
  // A version query without an answer leaves just the word "Version" and a space.
  if (Version) Version->SetText("Version " + SocketI->GetGameVersion->Call().ValueOr(""));
  if (SelectCharacterButton)
    SelectCharacterButton->onClick.AddListener(
        UiCall<>::Bind<&C_SelectCharacter::SelectCharacter>(GetComponent<C_SelectCharacter>()));
  ChangeLayer();
}

void C_SelectCharacter::SelectCharacter() {
  // The scene object's name is itself the value sent as the character type, so renaming a soldier
  // object changes what is stored. With no centre soldier nothing is sent, yet the screen still
  // moves on.
  if (centerCharacter) SocketI->UpdateCharacterType->Call(Str(centerCharacter->GetGameObject()->Name()));
  ChangeLayer();
}

void C_SelectCharacter::ChangeLayer() {
  SocketO->RequestShow_CreateNameRegion->Publish();
  SocketO->RequestHide_SelectCharacter->Publish();
}

Ref<services_detail::CM::AccountInfo> C_SelectCharacter::GetAccount() {
  auto answer = SocketI->GetAccount->Call();
  if (!answer || answer->ReturnCode != Code::OK || !answer->Data) return nullptr;
  return answer->Data->AccountInfo;
}

Ref<E_ModelCamera> C_SelectCharacter::InitEntity(const Ref<GameObject>& prefab) {
  if (!prefab) return nullptr;
  Ref<GameObject> made = EngineObject::Instantiate(prefab);
  return made->GetComponentInChildren<E_ModelCamera>(true);
}

Ref<Transform> C_SelectCharacter::GetCenterCharacter(const Ref<E_ModelCamera>& entity) {
  if (!entity || !entity->ModelCamera) return nullptr;
  return entity->ModelCamera->SocketO->GetCenterCharacter->Call();
}

void C_SelectCharacter::DestroyCamera() {
  if (ModelCamera) EngineObject::Destroy(ModelCamera->GetGameObject());
}

void C_SelectCharacter::SelectModel() {
  Vector3 pointer;
  if (!ModelCamera || !centerCharacter || !PrimaryPointerDown(pointer)) return;
  RaycastHit hit;
  if (!Physics::Raycast(ModelCamera->ScreenPointToRay(pointer), hit)) return;
  Ref<Transform> picked = hit.Transform();
  // The centre soldier is recognised by position, not by identity. The flag keeps a second swap
  // from starting while the first still moves both soldiers.
  if (!picked || picked->Position() == centerCharacter->Position() || isTranslating) return;
  StartCoroutine(TranslateCharacter(centerCharacter, picked));
}

Routine C_SelectCharacter::TranslateCharacter(Ref<Transform> currentCharacter, Ref<Transform> selectedCharacter) {
  isTranslating = true;
  // Both end points are taken before the loop because the transforms themselves move in it.
  const Vector3 centre = currentCharacter->Position(), side = selectedCharacter->Position();
  const Quaternion centreTurn = currentCharacter->Rotation(), sideTurn = selectedCharacter->Rotation();
  float step = 0;
  do {
    step += 0.1f;
    // A soldier taken out of the scene meanwhile ends the swap where it is.
    if (!currentCharacter || !selectedCharacter) {
      isTranslating = false;
      co_return;
    }
    // Each step starts from the position already reached, so the motion is not linear: the first
    // covers 0.1 of the way, the second 0.2 of the remaining 0.9, which makes 0.28 in total. The
    // last step, at 1, lands on the target.
    selectedCharacter->SetPosition(Vector3::Lerp(selectedCharacter->Position(), centre, step));
    currentCharacter->SetPosition(Vector3::Lerp(currentCharacter->Position(), side, step));
    co_await WaitForSeconds(TranslateDelay);
  } while (step < 1.0f);
  isTranslating = false;
  // The loop waits once more after its last move, so both soldiers are checked again before their
  // rotations are exchanged.
  if (!currentCharacter || !selectedCharacter) co_return;
  selectedCharacter->SetRotation(centreTurn);
  currentCharacter->SetRotation(sideTurn);
  centerCharacter = selectedCharacter;
}
