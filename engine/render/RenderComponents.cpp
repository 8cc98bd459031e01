/*
 * Tells the registry which render types scene data can name, and ties each text key to the member
 * it fills. Materials are registered as an asset, the rest as components. Beyond plain fields,
 * some entries name a preparation step, a base type, texts for an enum or operations that can be
 * called by name. The keys are strings apart from the members, so renaming a member leaves its key
 * unchanged, while changing a key breaks data written with the old one.
 */
#include "engine/render/RenderComponents.h"

#include "engine/data/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"

namespace engine {

// MeshRenderer declares this function a friend, since the references bound below are private to
// it.
void registerRenderComponents() {
  registerAsset<Material>("Material")
      .field("color", &Material::color)
      .field("emissionColor", &Material::emissionColor)
      .field("keywords", &Material::keywords);

  // Only the names are bound here; the shared mesh and material come from RenderAssets when
  // preload() runs. It looks up whatever names the references hold, so they must be filled in
  // before it.
  registerComponent<MeshRenderer>("MeshRenderer")
      .field("mesh", &MeshRenderer::meshRef_)
      .field("material", &MeshRenderer::materialRef_)
      .prepare(&MeshRenderer::preload);
  // MeshRenderer is registered above, so its entry exists by the time it is named as the base.
  // MeshRenderer's preload() goes through the virtual refreshMesh(), which is where a terrain
  // builds its mesh.
  registerComponent<TerrainRenderer>("TerrainRenderer")
      .field("terrainData", &TerrainRenderer::terrainData)
      .base<MeshRenderer>()
      .prepare(&TerrainRenderer::preload);

  registerComponent<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("cullingMask", &Camera::cullingMask);
  registerComponent<Light>("Light").field("color", &Light::color).field("intensity", &Light::intensity);
  registerComponent<RenderSettings>("RenderSettings")
      .field("ambientLight", &RenderSettings::ambientLight)
      .field("fog", &RenderSettings::fog)
      .field("fogColor", &RenderSettings::fogColor)
      .field("fogStartDistance", &RenderSettings::fogStartDistance)
      .field("fogEndDistance", &RenderSettings::fogEndDistance);

  registerComponent<Outline>("Outline").field("color", &Outline::color).field("width", &Outline::width);
  registerComponent<Decal>("Decal").field("size", &Decal::size).field("color", &Decal::color);
  registerComponent<LineRenderer>("LineRenderer")
      .field("width", &LineRenderer::width)
      .field("color", &LineRenderer::color);

  // The tunable members are bound, but not the running state (live particles, cycle time, carry,
  // generator), which playSelf(), Awake() and simulate() manage themselves. A new setting needs a
  // line here before data can reach it by name.
  registerComponent<ParticleSystem>("ParticleSystem")
      .field("duration", &ParticleSystem::duration)
      .field("loop", &ParticleSystem::loop)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("burstCount", &ParticleSystem::burstCount)
      .field("burstTime", &ParticleSystem::burstTime)
      .field("rateOverTime", &ParticleSystem::rateOverTime)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .enumField("shape", &ParticleSystem::shape,
                 {{"Sphere", ParticleSystem::Shape::Sphere},
                  {"Hemisphere", ParticleSystem::Shape::Hemisphere},
                  {"Cone", ParticleSystem::Shape::Cone}})
      .field("direction", &ParticleSystem::direction)
      .field("coneAngle", &ParticleSystem::coneAngle)
      .field("radius", &ParticleSystem::radius)
      .field("startSpeedMin", &ParticleSystem::startSpeedMin)
      .field("startSpeedMax", &ParticleSystem::startSpeedMax)
      .field("startLifetimeMin", &ParticleSystem::startLifetimeMin)
      .field("startLifetimeMax", &ParticleSystem::startLifetimeMax)
      .field("startSizeMin", &ParticleSystem::startSizeMin)
      .field("startSizeMax", &ParticleSystem::startSizeMax)
      .field("endSizeScale", &ParticleSystem::endSizeScale)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("drag", &ParticleSystem::drag)
      .op("Play", &ParticleSystem::Play)
      .op("Stop", &ParticleSystem::Stop)
      .op("Clear", &ParticleSystem::Clear);
}

}  // namespace engine
