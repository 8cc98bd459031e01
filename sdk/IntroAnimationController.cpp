/*
 * Plays the intro as a set of overlapping coroutines. Play is the conductor: it hides everything,
 * launches the cards one after another, then brings in the logo and, if the settings ask for it,
 * the studio logo. CardMove and FadeIn run on their own beside it, one frame at a time, so Play's
 * waits set the gaps between starts and not the lengths of the movements.
 */
#include "sdk/IntroAnimationController.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "sdk/PellucorSDKSettings.h"

namespace sdk {
namespace {

float Smooth(float u) {
  return u * u * (3.0f - 2.0f * u);
}

void SetAlpha(engine::UiImage& image, float alpha) {
  engine::Color color = image.color();
  color.a = alpha;
  image.setColor(color);
}

}  // namespace

void IntroAnimationController::Register() {
  engine::registerComponent<IntroAnimationController>("IntroAnimationController")
      .field("cards", &IntroAnimationController::cards)
      .field("logo", &IntroAnimationController::logo)
      .field("studioLogo", &IntroAnimationController::studioLogo)
      .field("cardMoveDuration", &IntroAnimationController::cardMoveDuration)
      .field("cardMoveDelay", &IntroAnimationController::cardMoveDelay)
      .field("logoAppearenceDuration", &IntroAnimationController::logoAppearenceDuration)
      .field("eyeBlink", &IntroAnimationController::eyeBlink);
}

float IntroAnimationController::DoubleSmoothstep(float x) {
  return Smooth(Smooth(std::clamp(x, 0.0f, 1.0f)));
}

void IntroAnimationController::Start() {
  startRoutine(Play());
}

engine::Routine IntroAnimationController::Play() {
  if (engine::Runtime* runtime = engine::Runtime::current()) runtime->setTargetFrameRate(TargetFrameRate);
  int step = 0;
  float delay = cardMoveDelay;
  if (logo) {
    logo->gameObject().setActive(false);
    // Starts 20 units low so that the later move to zero makes the logo rise as it fades in.
    if (engine::RectTransform* rect = logo->rectTransform()) rect->setAnchoredPosition({0.0f, -20.0f});
  }
  if (studioLogo) studioLogo->gameObject().setActive(false);
  for (const auto& card : cards)
    if (card) card->setAnchoredPosition({0.0f, -2000.0f});

  for (const auto& card : cards) {
    // Cards stack downwards in steps of 40: targets 0, -40, -80. A missing card still uses up its
    // place and its wait.
    if (card) startRoutine(CardMove(card, {0.0f, static_cast<float>(-step)}, cardMoveDuration));
    step += 40;
    // Shortened before the wait, so the cards come faster and faster: a cardMoveDelay of 0.2 gives
    // waits of 0.16, 0.12 and 0.08 seconds.
    delay += -0.04f;
    // A wait of zero or less ends at the next frame.
    co_await engine::WaitSeconds{delay};
  }
  co_await engine::WaitSeconds{0.25f};

  if (logo) {
    logo->gameObject().setActive(true);
    // Made transparent in the same step that activates it, so the logo is not drawn opaque before
    // the fade.
    SetAlpha(*logo, 0.0f);
    if (engine::RectTransform* rect = logo->rectTransform())
      startRoutine(CardMove(engine::Ref<engine::RectTransform>(rect), {0.0f, 0.0f}, logoAppearenceDuration));
    startRoutine(FadeIn(logo));
  }
  const PellucorSDKSettings* settings = PellucorSDKSettings::Load();
  if (settings && settings->StudioLogo() && studioLogo) {
    studioLogo->setSprite(settings->studioLogoSprite());
    // Follows the sprite change because the native size comes from the sprite.
    studioLogo->setNativeSize();
    startRoutine(FadeIn(studioLogo));
  }
}

// Arguments are held by value, since the coroutine outlives the call that started it. A duration
// of zero or less skips the loop and leaves the card where it is.
engine::Routine IntroAnimationController::CardMove(engine::Ref<engine::RectTransform> card, glm::vec2 target,
                                                   float duration) {
  const glm::vec2 start = card->anchoredPosition();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    // Tested each frame, because the card may be destroyed while the routine is suspended.
    if (!card) co_return;
    card->setAnchoredPosition(start + (target - start) * DoubleSmoothstep(elapsed / duration));
    co_await engine::NextFrame{};
  }
}

// Serves both logos; whichever fade finishes first switches eyeBlink on, and the second finds it
// active already.
engine::Routine IntroAnimationController::FadeIn(engine::Ref<engine::UiImage> image) {
  image->gameObject().setActive(true);
  float elapsed = 0.0f;
  while (elapsed < logoAppearenceDuration) {
    elapsed += engine::Time::deltaTime();
    if (!image) co_return;
    SetAlpha(*image, std::min(elapsed / logoAppearenceDuration, 1.0f));
    co_await engine::NextFrame{};
  }
  if (eyeBlink) eyeBlink->setActive(true);
  co_await engine::WaitSeconds{0.5f};
}

}  // namespace sdk
