/*
 * Steers a preview camera around a model: choosing a part sets a target node and a field of view,
 * and the per-frame update eases towards them. Drags add to two rotation amounts that fade out
 * again, and pinches scale the model root. The look-at flag decides which motion rules a frame:
 * free turning while it is off, following the target while it is on.
 */
#include "meta/preview/PartsCamera.h"

#include <algorithm>
#include <cstring>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "meta/preview/Render3D.h"

namespace {

struct NodeView {
  const char* name;
  float fieldOfView;
};

// The names have to match those in NodeNamed. A field of view of 0 must not be used here, as it
// marks an unknown name.
constexpr NodeView kNodes[] = {{"TT", 60},     {"Full", 60},   {"TS", 45},  {"DN", 25}, {"D", 25},
                               {"BS", 25},     {"ON", 25},     {"BD", 25},  {"TN", 25}, {"GT", 25},
                               {"Rocket", 25}, {"Poison", 25}, {"Fire", 25}};

}  // namespace

float PartsCamera::FieldOfViewOf(const std::string& name) {
  for (const NodeView& n : kNodes)
    if (name == n.name) return n.fieldOfView;
  return 0;
}

// Dereferences the current path without a test, so callers check it first, as PathMove does.
Ref<Transform> PartsCamera::NodeNamed(const std::string& name) const {
  const C_TPSAccessoryPath& p = *currentAPath;
  const std::pair<const char*, const Ref<Transform>*> nodes[] = {
      {"TT", &p.TT},         {"Full", &p.Full},     {"TS", &p.TS},    {"DN", &p.DN}, {"D", &p.D},
      {"BS", &p.BS},         {"ON", &p.ON},         {"BD", &p.BD},    {"TN", &p.TN}, {"GT", &p.GT},
      {"Rocket", &p.Rocket}, {"Poison", &p.Poison}, {"Fire", &p.Fire}};
  for (const auto& [n, node] : nodes)
    if (name == n) return *node;
  return nullptr;
}

void PartsCamera::PathMove(const std::string& name) {
  if (!currentAPath) return;
  // A default that an unknown name leaves in force; known names replace it below.
  weaponNextField = 25;
  isTapToGun = true;
  const float field = FieldOfViewOf(name);
  // An unknown name keeps the current target.
  if (field == 0) return;
  weaponNextField = field;
  Ref<Transform> node = NodeNamed(name);
  // A node the model lacks: the new field of view, the old target.
  if (!node) return;
  temp = node;
  currentAPath->ShowAmmoAnim(temp);
  // The node's own viewer overrides the table's field of view and also sets the camera position.
  // Without a viewer the previous position stays.
  if (Ref<WeaponAccessoryViewer> viewer = temp->GetComponent<WeaponAccessoryViewer>()) {
    weaponNextField = viewer->FieldOfView;
    cameraPosition = viewer->Position;
  }
}

void PartsCamera::Drag(Vector2 input) {
  isLookAt = false;
  isTapToGun = false;
  Nudge(input);
}

void PartsCamera::Nudge(Vector2 input) {
  // Amounts add up between frames until Turn uses them.
  _xRotation += input.x;
  if (!currentAPath || !currentAPath->lockRotationY) _yYRotation += input.y;
}

void PartsCamera::Pinch(const std::vector<Touch>& touches, const Ref<Transform>& root) {
  if (!isView || touches.size() != 2) return;
  const Touch& a = touches[0];
  const Touch& b = touches[1];
  // Taking away each finger's last movement gives the previous spread. Going from 100 to 150 at a
  // zoom speed of 0.5 adds 0.25 to the scale, so spreading enlarges.
  const float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  const float now = Vector2::Distance(a.position, b.position);
  weaponScale += (before - now) * perspectiveZoomSpeed * -0.01f;
  const float most = temp ? temp->LocalScale().x : 1.2f;
  // The upper limit is applied last, so it wins if the target's own scale is below 0.8.
  weaponScale = std::min(std::max(weaponScale, 0.8f), most);
  if (root) root->SetLocalScale({weaponScale, weaponScale, weaponScale});
}

void PartsCamera::UpdateScale(const std::vector<Touch>& touches) {
  Pinch(touches, weaponRoot);
  // The pinch scale is kept, so the next view mode continues from it.
  if (!isView && weaponScale != 1 && weaponRoot)
    Tween::Scale(weaponRoot->GetGameObject(), {1, 1, 1}, perspectiveZoomSpeed);
}

void PartsCamera::UpdateView(float deltaTime, int touchCount) {
  if (cameraRender) {
    cameraRender->SetFieldOfView(Mathf::Lerp(cameraRender->FieldOfView(), weaponNextField, deltaTime * ZoomSpeed));
    cameraRender->GetTransform()->SetLocalPosition(cameraPosition);
  }
  if (!isLookAt) Turn(touchCount);
  Follow(deltaTime);
}

void PartsCamera::Turn(int touchCount) {
  // Two fingers mean a pinch, which must not turn the model as well.
  if (touchCount == 2) return;
  // Fades before it is applied: with a rate of 0.1, an amount of 10 turns the model by 9, then
  // 8.1, so a drag glides to a stop.
  _xRotation = Mathf::Lerp(_xRotation, 0, _lerpRate);
  _yYRotation = Mathf::Lerp(_yYRotation, 0, _lerpRate);
  if (!cameraRotation) return;
  const Vector3 e = cameraRotation->EulerAngles();
  cameraRotation->SetEulerAngles({e.x, e.y + _xRotation, e.z - _yYRotation});
}

void PartsCamera::Follow(float deltaTime) {
  if (!temp || !isLookAt || !cameraRotation) return;
  // Capped at 1 so that a long frame lands on the target instead of passing it.
  const float move = std::min(deltaTime * ZoomSpeed, 1.0f);
  cameraRotation->SetPosition(Vector3::Lerp(cameraRotation->Position(), temp->Position(), move));
  const Vector3 from = cameraRotation->EulerAngles(), to = temp->EulerAngles();
  const float turn = deltaTime * transitionSpeed;
  // The y angle follows the target only after a part was chosen, otherwise the user's own turn is
  // kept.
  cameraRotation->SetEulerAngles({Mathf::LerpAngle(from.x, to.x, turn),
                                  isTapToGun ? Mathf::LerpAngle(from.y, to.y, turn) : from.y,
                                  Mathf::LerpAngle(from.z, to.z, turn)});
}
