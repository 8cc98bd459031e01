#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
class UiImage;
}  // namespace engine

namespace sdk {

// The publisher intro: cards rise from below the screen one after another and stack, then the logo slides
// and fades in (and the studio logo, when the settings ask for it), and the eye blinks.
class IntroAnimationController : public engine::Component {
 public:
  static constexpr int TargetFrameRate = 120;

  static void Register();

  void Start() override;

  // Eased in and out twice over: 3u² − 2u³ applied to itself.
  static float DoubleSmoothstep(float x);

 private:
  engine::Routine Play();
  engine::Routine CardMove(engine::Ref<engine::RectTransform> card, glm::vec2 target, float duration);
  engine::Routine FadeIn(engine::Ref<engine::UiImage> image);

  std::vector<engine::Ref<engine::RectTransform>> cards;
  engine::Ref<engine::UiImage> logo;
  engine::Ref<engine::UiImage> studioLogo;
  float cardMoveDuration = 0.5f;
  float cardMoveDelay = 0.25f;
  float logoAppearenceDuration = 1.0f;
  engine::Ref<engine::GameObject> eyeBlink;
};

}  // namespace sdk
