#pragma once
// Render records: what the game sets on shaders, materials, renderers, lines, trails, particle
// systems and lights, kept so that tests and game code read it back. Nothing is drawn.
//
// Renderers take part in a visibility pass at the end of the frame's UI step: a renderer becomes
// visible when its world bounds meet the frustum of an enabled camera whose culling mask holds
// the object's layer, and raises "OnBecameVisible" / "OnBecameInvisible" (operations by name) on
// the object's components when that changes. A disabled renderer is not visible (no call).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Geometry.h"

// ---- textures ----

class Texture {
 public:
  Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}
  virtual ~Texture() = default;
  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 protected:
  std::string name_;
  int width_, height_;
};

class Texture2D final : public Texture {
 public:
  using Texture::Texture;
};

class RenderTexture final : public Texture {
 public:
  // Sizes below 1 throw ArgumentOutOfRangeError.
  RenderTexture(int width, int height, int depth = 24, std::string name = "RenderTexture");
  int Depth() const { return depth_; }
  bool Create() { return created_ = true; }
  void Release() { created_ = false; }
  bool IsCreated() const { return created_; }

 private:
  int depth_;
  bool created_ = false;
};

class Sprite {
 public:
  Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f})
      : name_(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}
  const std::string& Name() const { return name_; }
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  Rect GetRect() const { return rect_; }
  Vector2 Pivot() const { return pivot_; }

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
};

// ---- shaders and materials ----

enum class ShaderPropertyType : uint8_t { Float, Range, Int, Color, Vector, Texture };

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  float defaultFloat = 0;
  Color defaultColor = Color::White();
};

class Shader {
 public:
  Shader(std::string name, std::vector<ShaderProperty> properties);
  const std::string& Name() const { return name_; }
  const std::vector<ShaderProperty>& Properties() const { return properties_; }
  // The property by id, or null.
  const ShaderProperty* Find(int id) const;
  bool HasProperty(int id) const { return Find(id) != nullptr; }

  // Our own stable id of a property name (the same in every run).
  static int PropertyToID(std::string_view name);
  // Shaders known to the running engine by name; a duplicate name throws DuplicateKeyError.
  static std::shared_ptr<Shader> Register(std::string name, std::vector<ShaderProperty> properties);
  // Null for an unknown name.
  static std::shared_ptr<Shader> Find(std::string_view name);

 private:
  std::string name_;
  std::vector<ShaderProperty> properties_;
  std::vector<int> ids_;
};

// Values keyed by property id; shared by materials and property blocks.
class PropertyValues {
 public:
  void SetFloat(int id, float v) { floats_[id] = v; }
  bool TryGetFloat(int id, float& v) const;
  void SetColor(int id, Color c) { colors_[id] = c; }
  bool TryGetColor(int id, Color& c) const;
  void SetVector(int id, Vector4 v) { vectors_[id] = v; }
  bool TryGetVector(int id, Vector4& v) const;
  void SetTexture(int id, std::shared_ptr<Texture> t) { textures_[id] = std::move(t); }
  std::shared_ptr<Texture> GetTexture(int id) const;
  void Clear();
  bool IsEmpty() const { return floats_.empty() && colors_.empty() && vectors_.empty() && textures_.empty(); }

 private:
  std::map<int, float> floats_;
  std::map<int, Color> colors_;
  std::map<int, Vector4> vectors_;
  std::map<int, std::shared_ptr<Texture>> textures_;
};

class Material {
 public:
  // A null shader is allowed (a material with no properties).
  explicit Material(std::shared_ptr<Shader> shader, std::string name = "Material");
  Material(const Material& other) = default;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Shader>& GetShader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

  // Whether the shader declares the property. Values can be set on any name; reads of a value
  // never set give the shader's default, or 0 / white.
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
  bool HasProperty(int id) const { return shader_ && shader_->HasProperty(id); }

  void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int id, float v) { values_.SetFloat(id, v); }
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const;
  void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetColor(std::string_view name, Color c) { SetColor(Shader::PropertyToID(name), c); }
  void SetColor(int id, Color c) { values_.SetColor(id, c); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const;
  void SetVector(std::string_view name, Vector4 v) { values_.SetVector(Shader::PropertyToID(name), v); }
  Vector4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
    values_.SetTexture(Shader::PropertyToID(name), std::move(t));
  }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const {
    return values_.GetTexture(Shader::PropertyToID(name));
  }
  void SetTextureOffset(std::string_view name, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view name) const;
  // (1, 1) until set.
  void SetTextureScale(std::string_view name, Vector2 scale);
  Vector2 GetTextureScale(std::string_view name) const;

  // Shader variants switched by name (premultiplied alpha and the like); none until enabled.
  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword) { keywords_.erase(std::string(keyword)); }
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.count(std::string(keyword)) != 0; }

  // "_Color" and "_MainTex".
  Color GetColor() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  Vector2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
  Vector2 MainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }

 private:
  const ShaderProperty* Declared(int id) const { return shader_ ? shader_->Find(id) : nullptr; }
  std::shared_ptr<Shader> shader_;
  std::string name_;
  PropertyValues values_;
  std::set<std::string> keywords_;
};
using MaterialRef = std::shared_ptr<Material>;

// Per-renderer overrides of material values.
class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view name, float v) { values_.SetFloat(Shader::PropertyToID(name), v); }
  float GetFloat(std::string_view name) const;
  void SetColor(std::string_view name, Color c) { values_.SetColor(Shader::PropertyToID(name), c); }
  Color GetColor(std::string_view name) const;
  void SetVector(std::string_view name, Vector4 v) { values_.SetVector(Shader::PropertyToID(name), v); }
  Vector4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
    values_.SetTexture(Shader::PropertyToID(name), std::move(t));
  }
  void Clear() { values_.Clear(); }
  bool IsEmpty() const { return values_.IsEmpty(); }

 private:
  PropertyValues values_;
};

// ---- renderers ----

class Renderer : public Component {
 public:
  ~Renderer() override;

  // The shared material (first slot); the setter also drops an own instance.
  const MaterialRef& SharedMaterial() const;
  void SetSharedMaterial(MaterialRef m);
  const std::vector<MaterialRef>& SharedMaterials() const { return shared_; }
  void SetSharedMaterials(std::vector<MaterialRef> materials);
  // The renderer's own copy of the shared material, made on first access and named
  // "<name> (Instance)"; with no shared material, a new empty one.
  MaterialRef GetMaterial();
  void SetMaterial(MaterialRef m);
  // Own copies of every slot.
  const std::vector<MaterialRef>& Materials();

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
  bool HasPropertyBlock() const { return !block_.IsEmpty(); }

  // Local bounds (a unit cube at the origin until set) and the world box around them.
  const Bounds& LocalBounds() const { return localBounds_; }
  void SetLocalBounds(const Bounds& b) { localBounds_ = b; }
  Bounds WorldBounds() const;
  bool IsVisible() const { return visible_; }

  // Draw order between renderers: a higher sorting layer first, then a higher order within it
  // (particles above a screen's canvas take the canvas's order + 1). Both 0 unless set.
  int SortingLayerID() const { return sortingLayerId_; }
  void SetSortingLayerID(int id) { sortingLayerId_ = id; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Baked lighting: the index into the scene's lightmaps (-1: none, as until set) and the scale
  // (x, y) and offset (z, w) of this renderer's part of that lightmap.
  int LightmapIndex() const { return lightmapIndex_; }
  void SetLightmapIndex(int index) { lightmapIndex_ = index; }
  Vector4 LightmapScaleOffset() const { return lightmapScaleOffset_; }
  void SetLightmapScaleOffset(Vector4 scaleOffset) { lightmapScaleOffset_ = scaleOffset; }

 protected:
  Renderer() = default;
  Renderer(const Renderer& other);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct RenderAccess;
  std::vector<MaterialRef> shared_;
  std::vector<MaterialRef> instances_;
  bool instanced_ = false;
  MaterialPropertyBlock block_;
  Bounds localBounds_{Vector3::Zero(), Vector3::One()};
  bool visible_ = false;
  int64_t seq_ = -1;
  bool listed_ = false;
  int sortingLayerId_ = 0, sortingOrder_ = 0;
  int lightmapIndex_ = -1;
  Vector4 lightmapScaleOffset_{1, 1, 0, 0};
};

class MeshRenderer final : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer&) = default;
};

class SkinnedMeshRenderer final : public Renderer {
 public:
  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;
  bool UpdateWhenOffscreen() const { return updateWhenOffscreen_; }
  void SetUpdateWhenOffscreen(bool u) { updateWhenOffscreen_ = u; }

 private:
  bool updateWhenOffscreen_ = false;
};

class LineRenderer final : public Renderer {
 public:
  LineRenderer() = default;
  LineRenderer(const LineRenderer&) = default;
  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // New points are at the origin; a negative count throws ArgumentOutOfRangeError.
  void SetPositionCount(int count);
  // An index outside [0, count) throws ArgumentOutOfRangeError.
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
  const std::vector<Vector3>& Positions() const { return positions_; }
  float StartWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float EndWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  float WidthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
  Color StartColor() const { return startColor_; }
  void SetStartColor(Color c) { startColor_ = c; }
  Color EndColor() const { return endColor_; }
  void SetEndColor(Color c) { endColor_ = c; }
  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool w) { useWorldSpace_ = w; }
  bool Loop() const { return loop_; }
  void SetLoop(bool l) { loop_ = l; }

 private:
  std::vector<Vector3> positions_;
  float startWidth_ = 1, endWidth_ = 1, widthMultiplier_ = 1;
  Color startColor_ = Color::White(), endColor_ = Color::White();
  bool useWorldSpace_ = true, loop_ = false;
};

class TrailRenderer final : public Renderer {
 public:
  TrailRenderer() = default;
  TrailRenderer(const TrailRenderer& other)
      : Renderer(other),
        time_(other.time_),
        startWidth_(other.startWidth_),
        endWidth_(other.endWidth_),
        emitting_(other.emitting_) {}
  float Time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float StartWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float EndWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  bool Emitting() const { return emitting_; }
  void SetEmitting(bool e) { emitting_ = e; }
  void Clear() { ++clears_; }
  int ClearCount() const { return clears_; }

 private:
  float time_ = 5, startWidth_ = 1, endWidth_ = 1;
  bool emitting_ = true;
  int clears_ = 0;
};

// Draws a particle system's particles; its sorting decides what they are drawn over.
class ParticleSystemRenderer final : public Renderer {
 public:
  ParticleSystemRenderer() = default;
  ParticleSystemRenderer(const ParticleSystemRenderer&) = default;
};

// Shows or hides the sprites drawn between its back and front sorting orders (sprites of the
// masked range are cut to the mask's sprite). The front order is 0 and the back order -1 unless
// set; custom range off means the mask applies to every sorting order.
class SpriteMask final : public Renderer {
 public:
  SpriteMask() = default;
  SpriteMask(const SpriteMask&) = default;
  std::shared_ptr<Sprite> sprite;
  bool isCustomRangeActive = false;
  int FrontSortingLayerID() const { return frontLayer_; }
  void SetFrontSortingLayerID(int id) { frontLayer_ = id; }
  int FrontSortingOrder() const { return frontOrder_; }
  void SetFrontSortingOrder(int order) { frontOrder_ = order; }
  int BackSortingLayerID() const { return backLayer_; }
  void SetBackSortingLayerID(int id) { backLayer_ = id; }
  int BackSortingOrder() const { return backOrder_; }
  void SetBackSortingOrder(int order) { backOrder_ = order; }

 private:
  int frontLayer_ = 0, frontOrder_ = 0, backLayer_ = 0, backOrder_ = -1;
};

// ---- particles ----

class ParticleSystem final : public Component {
 public:
  class MainModule {
   public:
    float Duration() const { return duration_; }
    // Refused (logged error, value kept) while the system is playing.
    void SetDuration(float seconds);
    bool Loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    float StartDelay() const { return startDelay_; }
    void SetStartDelay(float d) { startDelay_ = d; }
    float StartLifetime() const { return startLifetime_; }
    void SetStartLifetime(float l) { startLifetime_ = l; }
    float StartSpeed() const { return startSpeed_; }
    void SetStartSpeed(float s) { startSpeed_ = s; }
    float StartSize() const { return startSize_; }
    void SetStartSize(float s) { startSize_ = s; }
    Color StartColor() const { return startColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    float SimulationSpeed() const { return simulationSpeed_; }
    void SetSimulationSpeed(float s) { simulationSpeed_ = s; }
    bool UseUnscaledTime() const { return useUnscaledTime_; }
    void SetUseUnscaledTime(bool u) { useUnscaledTime_ = u; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }
    int MaxParticles() const { return maxParticles_; }
    void SetMaxParticles(int n) { maxParticles_ = n; }

   private:
    friend class ParticleSystem;
    ParticleSystem* owner_ = nullptr;
    float duration_ = 5, startDelay_ = 0, startLifetime_ = 5, startSpeed_ = 5, startSize_ = 1;
    Color startColor_ = Color::White();
    float simulationSpeed_ = 1;
    bool loop_ = true, useUnscaledTime_ = false, playOnAwake_ = true;
    int maxParticles_ = 1000;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10, rateOverDistance = 0;
  };
  enum class StopBehavior : uint8_t { StopEmitting, StopEmittingAndClear };

  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;

  MainModule& Main() { return main_; }
  const MainModule& Main() const { return main_; }
  EmissionModule& Emission() { return emission_; }
  const EmissionModule& Emission() const { return emission_; }

  // Plays from the start unless already playing; with children, every system below too.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Until stopped, or for a system that does not loop, until delay + duration + lifetime of
  // its (scaled, unless unscaled) simulation time have passed.
  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }
  bool IsStopped() const { return !playing_ && !paused_; }
  bool IsEmitting() const;
  // Seconds of simulation since the last start.
  float Time() const { return static_cast<float>(time_); }
  int ClearCount() const { return clears_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct RenderAccess;
  template <class Fn>
  void ForTree(bool withChildren, Fn&& fn);
  void Advance(double scaled, double unscaled);
  MainModule main_;
  EmissionModule emission_;
  bool playing_ = false, paused_ = false;
  double time_ = 0;
  int clears_ = 0;
  int64_t seq_ = -1;
  bool listed_ = false;
};

// ---- lights and scene settings ----

enum class LightType : uint8_t { Spot, Directional, Point };
enum class LightShadows : uint8_t { None, Hard, Soft };

class Light final : public Component {
 public:
  Light() = default;
  Light(const Light&) = default;
  LightType Type() const { return type_; }
  void SetType(LightType t) { type_ = t; }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i; }
  float Range() const { return range_; }
  void SetRange(float r) { range_ = r; }
  float SpotAngle() const { return spotAngle_; }
  void SetSpotAngle(float a) { spotAngle_ = a; }
  LightShadows Shadows() const { return shadows_; }
  void SetShadows(LightShadows s) { shadows_ = s; }

 private:
  LightType type_ = LightType::Point;
  Color color_ = Color::White();
  float intensity_ = 1, range_ = 10, spotAngle_ = 30;
  LightShadows shadows_ = LightShadows::None;
};

class LensFlare final : public Component {
 public:
  LensFlare() = default;
  LensFlare(const LensFlare&) = default;
  float Brightness() const { return brightness_; }
  void SetBrightness(float b) { brightness_ = b; }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float FadeSpeed() const { return fadeSpeed_; }
  void SetFadeSpeed(float f) { fadeSpeed_ = f; }

 private:
  float brightness_ = 1, fadeSpeed_ = 3;
  Color color_ = Color::White();
};

// The lit ground of a scene; headless it keeps only its baked-lighting settings, as a renderer
// does.
class Terrain final : public Component {
 public:
  Terrain() = default;
  Terrain(const Terrain&) = default;
  int LightmapIndex() const { return lightmapIndex_; }
  void SetLightmapIndex(int index) { lightmapIndex_ = index; }
  Vector4 LightmapScaleOffset() const { return lightmapScaleOffset_; }
  void SetLightmapScaleOffset(Vector4 scaleOffset) { lightmapScaleOffset_ = scaleOffset; }

 private:
  int lightmapIndex_ = -1;
  Vector4 lightmapScaleOffset_{1, 1, 0, 0};
};

// One baked lightmap of the scene: its colour map and, for directional lighting, its direction
// map.
struct LightmapData {
  std::shared_ptr<Texture2D> lightmapColor;
  std::shared_ptr<Texture2D> lightmapDir;
};

enum class LightmapsMode : uint8_t { NonDirectional, CombinedDirectional };

// The scene's baked lightmaps (renderers name them by index) and how they are read. Headless
// nothing is lit: the settings are kept for the code that reads them back. Empty and combined
// directional until set.
struct LightmapSettings {
  static const std::vector<LightmapData>& Lightmaps();
  static void SetLightmaps(std::vector<LightmapData> lightmaps);
  static LightmapsMode Mode();
  static void SetMode(LightmapsMode mode);
};

// Fog and ambient light of the running engine.
struct RenderSettings {
  static bool Fog();
  static void SetFog(bool on);
  static Color FogColor();
  static void SetFogColor(Color c);
  static float FogDensity();
  static void SetFogDensity(float d);
  static float FogStartDistance();
  static void SetFogStartDistance(float d);
  static float FogEndDistance();
  static void SetFogEndDistance(float d);
  static Color AmbientLight();
  static void SetAmbientLight(Color c);
};
