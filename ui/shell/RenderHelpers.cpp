/*
 * Sets rendering state on engine objects, mostly once from a lifecycle hook: sorting orders, a
 * graphic's material, particle time, lightmap indices, shaders and a camera's target. The
 * components do not call one another. PrefabLightmapData instances share one mutex-guarded list of
 * weak texture references. LoadMaterialFromQuality listens to Config::OnGraphicChange from Awake
 * until OnDestroy and runs ChangeShader on each change.
 */
#include "ui/shell/RenderHelpers.h"

#include <algorithm>
#include <cctype>

#include "config/helper/Config.h"

using VelmorFW::EventDriven::Bind;

// ---- sorting above the canvas ----

void C_ParticleSortingOrder::OnComponentCreate() {
  if (!myCanvas) return;
  // With the canvas at 10, particles get 11 and the masks' front 12; a later change of the canvas
  // order is not followed.
  const int order = myCanvas->SortingOrder();
  for (const Ref<ParticleSystemRenderer>& particles : ParticleSystems)
    if (particles) particles->SetSortingOrder(order + 1);
  for (const Ref<SpriteMask>& mask : spriteMasks)
    if (mask) mask->SetFrontSortingOrder(order + 2);
}

void CustomRenderQueue::Start() {
  Debug::Log("Updated material val");
  Ref<Graphic> graphic = GetComponent<Graphic>();
  if (!graphic) return;
  // Setting the property on a copy keeps it off other graphics that share the material.
  auto copy = graphic->material ? std::make_shared<Material>(*graphic->material)
                                : std::make_shared<Material>(nullptr, "Default UI Material");
  copy->SetInt(kDepthTestProperty, static_cast<int>(comparison));
  graphic->material = std::move(copy);
}

void UseUnscaledTime::Awake() {
  // The list is taken once, so systems added later keep their own time setting.
  ps = GetComponentsInChildren<ParticleSystem>(false);
  for (const Ref<ParticleSystem>& system : ps) system->Main().SetUseUnscaledTime(Active);
}

// ---- baked lighting ----

namespace {
struct SharedLightmapList {
  std::mutex lock;
  // Weak references, so this list alone keeps no texture alive.
  std::vector<std::weak_ptr<Texture2D>> textures;
};
SharedLightmapList& Shared() {
  static SharedLightmapList list;
  return list;
}
int IndexOf(const std::vector<std::weak_ptr<Texture2D>>& list, const std::shared_ptr<Texture2D>& texture) {
  // An expired entry locks to null, so without the first test a null texture would match a dead
  // slot.
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i].expired() && list[i].lock() == texture) return static_cast<int>(i);
  return -1;
}
}  // namespace

void PrefabLightmapData::Awake() {
  SharedLightmapList& shared = Shared();
  // Held to the end of Awake, so search, insertion and lookup see the same list. The mutex is not
  // recursive: SharedLightmaps must not be called from in here.
  std::lock_guard guard(shared.lock);
  LightmapSettings::SetMode(LightmapsMode::NonDirectional);
  if (m_Lightmaps.empty()) return;
  std::vector<LightmapData> scene = LightmapSettings::Lightmaps();
  for (const std::shared_ptr<Texture2D>& texture : m_Lightmaps) {
    if (IndexOf(shared.textures, texture) >= 0) continue;
    auto gone = std::find_if(shared.textures.begin(), shared.textures.end(),
                             [](const std::weak_ptr<Texture2D>& t) { return t.expired(); });
    if (gone != shared.textures.end())
      *gone = texture;
    else
      shared.textures.push_back(texture);
    scene.push_back(LightmapData{texture, nullptr});
  }
  LightmapSettings::SetLightmaps(std::move(scene));
  for (const RendererInfo& info : m_RendererInfo) {
    // With two lightmaps, indices 0 and 1 are applied, while -1 and 2 are skipped.
    if (info.lightmapIndex < 0 || info.lightmapIndex >= static_cast<int>(m_Lightmaps.size())) continue;
    ApplyLightmap(info, IndexOf(shared.textures, m_Lightmaps[info.lightmapIndex]));
  }
}

void PrefabLightmapData::ApplyLightmap(const RendererInfo& info, int lightmapIndex) {
  if (info.renderer) {
    info.renderer->SetLightmapIndex(lightmapIndex);
    info.renderer->SetLightmapScaleOffset(info.lightmapOffsetScale);
  }
  if (info.terrain) {
    info.terrain->SetLightmapIndex(lightmapIndex);
    info.terrain->SetLightmapScaleOffset(info.lightmapOffsetScale);
  }
}

void PrefabLightmapData::ApplyRendererInfo(const std::vector<RendererInfo>& infos, int lightmapOffsetIndex) {
  // Adds a fixed offset instead of searching the shared list as Awake does: offset 3 and index 1
  // give 4.
  for (const RendererInfo& info : infos) ApplyLightmap(info, lightmapOffsetIndex + info.lightmapIndex);
}

std::vector<std::weak_ptr<Texture2D>> PrefabLightmapData::SharedLightmaps() {
  std::lock_guard guard(Shared().lock);
  // Returns a copy, which the caller can read after the lock is released.
  return Shared().textures;
}

void PrefabLightmapData::ResetForTests() {
  std::lock_guard guard(Shared().lock);
  Shared().textures.clear();
}

// ---- shaders by quality ----

void LoadMaterialFromQuality::Awake() {
  Config::OnGraphicChange.AddListener(Bind<&LoadMaterialFromQuality::OnGraphicChanged>(this));
}

void LoadMaterialFromQuality::Start() {
  // With levelToChange at 2, levels 0 and 1 swap shaders here; from 2 up the materials stay as
  // they were loaded until a later change.
  if (QualitySettings::GetQualityLevel() < levelToChange) ChangeShader();
}

void LoadMaterialFromQuality::OnDestroy() {
  // Must bind the same method and object as Awake, or the event would keep calling a destroyed
  // component.
  Config::OnGraphicChange.RemoveListener(Bind<&LoadMaterialFromQuality::OnGraphicChanged>(this));
  shaderUnlitTexture = shaderUnlitTransparent = shaderStandard = nullptr;
  renderers.clear();
}

void LoadMaterialFromQuality::SetLevelToChange(int value) {
  levelToChange = value;
  ChangeShader();
}

void LoadMaterialFromQuality::ChangeShader() {
  if (!shaderUnlitTexture) shaderUnlitTexture = Shader::Find(kUnlitTexture);
  if (!shaderUnlitTransparent) shaderUnlitTransparent = Shader::Find(kUnlitTransparent);
  if (!shaderStandard) shaderStandard = Shader::Find(kStandard);
  // Cached while not empty, so renderers added after the first run are not picked up.
  if (renderers.empty()) renderers = GetComponentsInChildren<Renderer>(true);
  // One missing shader leaves every material untouched, even if this level would not need it.
  if (!shaderUnlitTexture || !shaderUnlitTransparent || !shaderStandard) return;
  const bool low = QualitySettings::GetQualityLevel() < levelToChange;
  for (const Ref<Renderer>& renderer : renderers) {
    if (!renderer) continue;
    for (const MaterialRef& material : renderer->Materials()) {
      if (!material) continue;
      std::string name = material->Name();
      // The unsigned char parameter matters: tolower is undefined for negative char values.
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      if (name.find("clipping") != std::string::npos || name.find("centerpoint") != std::string::npos) continue;
      const bool premultiplied = material->IsKeywordEnabled(_ALPHAPREMULTIPLY_ON);
      if (!useShaderUnlitTransparent && premultiplied) continue;
      if (low)
        material->SetShader(premultiplied ? shaderUnlitTransparent : shaderUnlitTexture);
      else
        material->SetShader(shaderStandard);
    }
  }
}

// ---- render-to-texture clean-up ----

void Render3DHelper::OnDestroy() {
  if (Camera) {
    // The camera lets go of the texture before it is released below.
    Camera->SetTargetTexture(nullptr);
    Camera = nullptr;
  }
  if (ChestImage) ChestImage->texture = nullptr;
  if (RenderTexture) {
    RenderTexture->Release();
    RenderTexture = nullptr;
  }
}
