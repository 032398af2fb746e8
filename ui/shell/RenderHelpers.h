#pragma once
// Components that change how screens and 3D models are drawn: particles and sprite masks sorted
// above a screen's canvas, a depth-test override for one UI graphic, particles that keep playing
// in a paused game, baked lighting carried by object templates, shaders swapped by the graphics
// quality, and the clean-up of a render-to-texture view. Main loop only.
#include <mutex>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/ui/Ui.h"
#include "framework/VMF_Component.h"

// Draws a screen's particles above its canvas (order + 1) and its sprite masks' front above them
// (order + 2), taken once on the screen's first frame.
class C_ParticleSortingOrder : public VMF_UIComponent {
 public:
  std::vector<Ref<ParticleSystemRenderer>> ParticleSystems;
  std::vector<Ref<SpriteMask>> spriteMasks;
  Ref<Canvas> myCanvas;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override {}
};

// Gives its graphic an own copy of its material with the UI depth test set to `comparison`
// (always pass by default: drawn even behind other geometry).
class CustomRenderQueue : public Component {
 public:
  enum class CompareFunction : int { Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
  static constexpr const char* kDepthTestProperty = "unity_GUIZTestMode";
  CompareFunction comparison = CompareFunction::Always;

 protected:
  void Start() override;
};

// Lets the particle systems of its object and active descendants run on unscaled time.
class UseUnscaledTime : public Component {
 public:
  std::vector<Ref<ParticleSystem>> ps;
  bool Active = false;

 protected:
  void Awake() override;
};

struct RendererInfo {
  Ref<Renderer> renderer;
  Ref<::Terrain> terrain;
  int lightmapIndex = 0;
  Vector4 lightmapOffsetScale;
};

// Baked lighting carried by a template: its lightmaps join the scene's once, shared between
// instances, and its renderers point at them.
class PrefabLightmapData : public Component {
 public:
  std::vector<RendererInfo> m_RendererInfo;
  std::vector<std::shared_ptr<Texture2D>> m_Lightmaps;
  int m_lightmapIndexOffset = 0;

  void ApplyRendererInfo() { ApplyRendererInfo(m_RendererInfo, m_lightmapIndexOffset); }
  static void ApplyRendererInfo(const std::vector<RendererInfo>& infos, int lightmapOffsetIndex);
  static void ApplyLightmap(const RendererInfo& info, int lightmapIndex);
  // The lightmaps every instance has added, in scene order; a slot whose texture is gone is reused.
  static std::vector<std::weak_ptr<Texture2D>> SharedLightmaps();
  static void ResetForTests();

 protected:
  void Awake() override;
};

// Below a graphics quality level a model's materials use cheap unlit shaders, at or above it the
// standard lit one; a change of the graphics setting applies the rule again at any level.
class LoadMaterialFromQuality : public Component {
 public:
  static constexpr const char* _ALPHAPREMULTIPLY_ON = "_ALPHAPREMULTIPLY_ON";
  static constexpr const char* kUnlitTexture = "Unlit/Texture";
  static constexpr const char* kUnlitTransparent = "Unlit/Transparent";
  static constexpr const char* kStandard = "Standard";
  bool useShaderUnlitTransparent = true;
  int levelToChange = 2;
  std::shared_ptr<Shader> shaderUnlitTexture, shaderUnlitTransparent, shaderStandard;
  std::vector<Ref<Renderer>> renderers;

  void ChangeShader();
  void SetLevelToChange(int value);
  void OnGraphicChanged() { ChangeShader(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

// Cleans up a render-to-texture view when it goes.
class Render3DHelper : public Component {
 public:
  Ref<::Camera> Camera;
  Ref<RawImage> ChestImage;
  std::shared_ptr<::RenderTexture> RenderTexture;
  void AddCameraRender(Ref<::Camera> cam) { Camera = std::move(cam); }

 protected:
  void OnDestroy() override;
};
