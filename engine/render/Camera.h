#pragma once
// The screen and perspective cameras with real projection.
//
// Viewport space: (0, 0) bottom left to (1, 1) top right of the camera's picture, z = depth along
// the camera's forward axis in world units. A point behind the camera gets a negative z and
// mirrored x and y (the pinhole formula applied as is), so callers test z before trusting x, y.
// Screen space is viewport space scaled by the camera's pixel size (its target texture's, or the
// screen's). A camera whose field of view is not in (0, 180) or whose aspect is not above 0
// refuses every conversion with InvalidOperationError naming the camera.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Geometry.h"

class RenderTexture;

enum class ScreenOrientation : uint8_t {
  Portrait = 1,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

struct Screen {
  // 1920 x 1080 until set.
  static int Width();
  static int Height();
  static bool FullScreen();
  // Sizes below 1 throw ArgumentOutOfRangeError.
  static void SetResolution(int width, int height, bool fullScreen = true);
  static float Dpi();
  static void SetDpi(float dpi);
  // How the device is held; landscape-left until set (the host reports a turn).
  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);
  // The display's cut-outs (notches, camera holes) in pixels from the bottom left; none until set.
  static const std::vector<Rect>& Cutouts();
  static void SetCutouts(std::vector<Rect> cutouts);
};

class Camera final : public Component {
 public:
  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  // The first enabled camera on an active object tagged "MainCamera", in the order cameras first
  // woke; null when there is none.
  static Ref<Camera> Main();
  // Every enabled camera on an active object, in the same order.
  static std::vector<Ref<Camera>> AllCameras();

  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  // The pixel width over height unless set.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  int CullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  // Per layer; 0 uses the far plane.
  const std::array<float, 32>& LayerCullDistances() const { return layerCullDistances_; }
  void SetLayerCullDistances(const std::array<float, 32>& d) { layerCullDistances_ = d; }
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> t) { targetTexture_ = std::move(t); }
  int PixelWidth() const;
  int PixelHeight() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point, away from the camera.
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  // Left, right, bottom, top, near, far; normals point inwards.
  std::array<Plane, 6> FrustumPlanes() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // tan(fov / 2); throws for an unusable field of view or aspect.
  float CheckedTanHalf(float& aspect) const;

  // The last planes worked out, with what they came from: a camera that neither moved nor changed
  // its lens since gives the same planes, and the render step asks for them every frame.
  struct FrustumMemo {
    std::array<Plane, 6> planes{};
    uint64_t stamp = 0;  // the transform change counter when they were worked out
    const Transform* at = nullptr;
    uint32_t fov = 0, aspect = 0, near = 0, far = 0;  // the bits of each
    bool has = false;
  };
  mutable FrustumMemo frustum_;

  float fieldOfView_ = 60, aspect_ = 0, near_ = 0.3f, far_ = 1000, depth_ = 0;
  int cullingMask_ = -1;
  std::array<float, 32> layerCullDistances_{};
  std::shared_ptr<RenderTexture> targetTexture_;
  int64_t seq_ = -1;
  bool listed_ = false;
};

struct GeometryUtility {
  static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera) { return camera.FrustumPlanes(); }
  // False when the box lies wholly outside one of the planes.
  static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};
