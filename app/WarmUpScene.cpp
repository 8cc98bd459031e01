/*
 * Builds a small scene in code, without a scene file: a main camera at z -6 and a handful of
 * objects around the origin. The world objects come first, then a canvas whose children are nested
 * by passing the parent's transform to createObject. Only when everything exists is the scene
 * begun and its starts run; after that the particles are played and physics is stepped. The caller
 * gets a scene that is ready to draw and owns it through the returned pointer.
 */
#include "app/WarmUpScene.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace app {

std::unique_ptr<engine::Scene> makeWarmUpScene() {
  auto scene = std::make_unique<engine::Scene>("WarmUp");
  auto& camera = scene->createObject("Camera");
  camera.setTag(engine::Camera::kMainCameraTag);
  camera.transform().setLocalPosition({0, 2, -6});
  camera.addComponent<engine::Camera>();
  scene->createObject("Sun").addComponent<engine::Light>();

  auto& ground = scene->createObject("Ground");
  ground.addComponent<engine::MeshRenderer>().setMesh(engine::PrimitiveType::Plane);
  ground.addComponent<engine::BoxCollider>().size = {10, 0.1f, 10};
  auto& box = scene->createObject("Box");
  box.transform().setLocalPosition({0, 1, 0});
  box.addComponent<engine::MeshRenderer>().setMesh(engine::PrimitiveType::Box);
  box.addComponent<engine::BoxCollider>();
  // The one body among these objects, placed a unit above the ground, so that the physics steps at
  // the end have something to work on.
  box.addComponent<engine::Rigidbody>();
  box.addComponent<engine::Outline>();
  auto& glass = scene->createObject("Glass");
  glass.transform().setLocalPosition({1.5f, 1, 0});
  auto& glassLook = glass.addComponent<engine::MeshRenderer>();
  glassLook.setMesh(engine::PrimitiveType::Sphere);
  // The alpha of 0.5 is what makes this the blended mesh of the set.
  glassLook.setMaterial(std::make_shared<engine::Material>("WarmUpGlass", engine::Color{1, 1, 1, 0.5f}));
  auto& glow = scene->createObject("Glow");
  glow.transform().setLocalPosition({-1.5f, 1, 0});
  auto& glowLook = glow.addComponent<engine::MeshRenderer>();
  glowLook.setMesh(engine::PrimitiveType::Cylinder);
  auto glowing = std::make_shared<engine::Material>("WarmUpGlow");
  // Keyword and colour are both set before the material is moved into the renderer, as this
  // pointer must not be relied on after that.
  glowing->enableKeyword(engine::Material::kEmission);
  glowing->emissionColor = engine::Color{1, 0.5f, 0, 1};
  glowLook.setMaterial(std::move(glowing));
  auto& mark = scene->createObject("Mark");
  mark.transform().setLocalPosition({0, 0.05f, 1});
  mark.transform().setLocalEulerAngles({0, 0, 90});  // the decal's +X onto the ground's normal
  mark.addComponent<engine::Decal>();
  scene->createObject("Line").addComponent<engine::LineRenderer>().setPositions(
      {{-2, 0.5f, 1}, {2, 0.5f, 1}});
  auto& sparks = scene->createObject("Sparks");
  sparks.transform().setLocalPosition({0, 1.5f, 0});
  auto& burst = sparks.addComponent<engine::ParticleSystem>();

  auto& canvas = scene->createObject("Canvas");
  canvas.setLayer(engine::Camera::kUiLayer);
  canvas.addComponent<engine::RectTransform>();
  canvas.addComponent<engine::Canvas>();
  // Not over the whole screen: the world under a full-screen panel is not drawn.
  auto& label = scene->createObject("Label", &canvas.transform());
  // Anchors are fractions of the parent: 0.25 to 0.75 across and 0.4 to 0.6 up is half the
  // canvas's width and a fifth of its height, so a tenth of its area.
  label.addComponent<engine::RectTransform>().setAnchors({0.25f, 0.4f}, {0.75f, 0.6f});
  label.addComponent<engine::UiImage>();
  auto& text = scene->createObject("Text", &label.transform());
  text.addComponent<engine::RectTransform>().setAnchors({0, 0}, {1, 1});
  text.addComponent<engine::Text>().setText("0123456789 Level");
  auto& clip = scene->createObject("Clip", &canvas.transform());
  clip.addComponent<engine::RectTransform>().setAnchors({0.25f, 0.2f}, {0.75f, 0.3f});
  clip.addComponent<engine::RectMask>();
  auto& clipped = scene->createObject("Clipped", &clip.transform());
  // Reaches half the mask's width past it on both sides, so that there is something to cut: the
  // mask spans 0.25 to 0.75 of the canvas's width, this image 0 to 1.
  clipped.addComponent<engine::RectTransform>().setAnchors({-0.5f, 0}, {1.5f, 1});
  clipped.addComponent<engine::UiImage>();
  // A tiled strip, as the sliders' scales are, and a round shape: the UI's other two ways of drawing.
  engine::SpriteSource::define("WarmUp/Tile", engine::Sprite::roundedRect(4));
  auto& strip = scene->createObject("Strip", &clip.transform());
  strip.addComponent<engine::RectTransform>().setAnchors({0, 0}, {1, 0.5f});
  auto& tiles = strip.addComponent<engine::UiImage>();
  // Must be the same name as the one given to define above; change both together.
  tiles.setSprite("WarmUp/Tile");
  tiles.setImageType(engine::ImageType::Tiled);
  auto& knob = scene->createObject("Knob", &clip.transform());
  knob.addComponent<engine::RectTransform>().setAnchors({0.4f, 0}, {0.6f, 1});
  knob.addComponent<engine::UiImage>().setShape(engine::ImageShape::Circle);

  // Objects added to this scene belong above this call, so that they are begun and started with
  // the rest.
  scene->begin();
  scene->runStarts();
  burst.Play();
  // Steps the physics system alone, by the fixed time step, instead of running whole frames.
  for (int step = 0; step < 3; ++step)
    scene->system<engine::PhysicsWorld>().simulate(engine::Time::kFixedDeltaTime);
  return scene;
}

}  // namespace app
