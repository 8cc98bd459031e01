#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
}

namespace game {

class Mortar;

// Pans the scanning view with one finger: the ground point pressed stays under the finger while the view
// slides, within a rectangle around the view's home position.
class DragCamera : public engine::Component {
 public:
  static void Register();

  void inject(engine::Container& container) override;
  void Awake() override;
  void Update() override;

  // On: panning runs, over a rectangle taken from where the follow point stands now. Off: the view goes
  // back home.
  void Active(bool i_OnOff);

  engine::Transform& follow() const { return *_follow; }

 private:
  // Where the ray through a screen point meets the ground plane (height 0), if it does.
  bool GroundPoint(const glm::vec2& i_screen, glm::vec3& o_point) const;

  float _dragSpeed = 2.0f;
  float _touchMoveDistance = 0.01f;
  glm::vec3 _firstTouch{0.0f};
  glm::vec3 _secondTouch{0.0f};
  glm::vec3 _direction{0.0f};
  float _maxRight = 0.0f;
  float _maxLeft = 0.0f;
  float _maxForward = 0.0f;
  float _maxBack = 0.0f;
  engine::Ref<engine::Transform> _follow;
  engine::Ref<engine::Camera> _cameraMain;
  float _minX = 0.0f;
  float _maxX = 0.0f;
  float _minZ = 0.0f;
  float _maxZ = 0.0f;
  engine::Ref<Mortar> _mortar;
  glm::vec3 center{0.0f};
};

}  // namespace game
