#include "sdk/IntroAnimationController.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "support/SdkTestSupport.h"

namespace {

class IntroAnimationControllerTest : public sdktest::SdkTest {
 protected:
  static constexpr float kFrame = 0.005f;

  engine::RectTransform& Card(int i) const {
    return Get<engine::RectTransform>("Intro/Card" + std::to_string(i));
  }
};

TEST_F(IntroAnimationControllerTest, DoubleSmoothstepEndsExactlyAndEasesBothWays) {
  using sdk::IntroAnimationController;
  EXPECT_EQ(IntroAnimationController::DoubleSmoothstep(0.0f), 0.0f);
  EXPECT_EQ(IntroAnimationController::DoubleSmoothstep(1.0f), 1.0f);
  EXPECT_EQ(IntroAnimationController::DoubleSmoothstep(2.0f), 1.0f);
  EXPECT_FLOAT_EQ(IntroAnimationController::DoubleSmoothstep(0.5f), 0.5f);
  const float s = 0.25f * 0.25f * (3.0f - 2.0f * 0.25f);  // smoothstep(0.25)
  EXPECT_FLOAT_EQ(IntroAnimationController::DoubleSmoothstep(0.25f), s * s * (3.0f - 2.0f * s));
}

TEST_F(IntroAnimationControllerTest, CardsRiseOneAfterAnotherThenTheLogoFadesIn) {
  Load("scenes/startup.json");
  // Each card's rise starts after the one before it by the shrinking delay: 0.21, 0.17, ... 0.01 s, and
  // from the seventh card on (delays of zero or less) on the very next frame.
  const std::array<float, 8> expectedStart = {0.0f, 0.21f, 0.38f, 0.51f, 0.60f, 0.65f, 0.66f, 0.66f + kFrame};
  std::array<float, 8> started{};
  started.fill(-1.0f);
  float logoShown = -1.0f;
  float t = 0.0f;
  runtime->frame(kFrame);  // the intro's start: the cards placed below the screen, the first already rising
  for (int i = 1; i < 8; ++i) EXPECT_EQ(Card(i).anchoredPosition(), glm::vec2(0.0f, -2000.0f)) << i;
  EXPECT_EQ(runtime->targetFrameRate(), 120);
  while (t < 1.2f) {
    for (int i = 0; i < 8; ++i)
      if (started[i] < 0.0f && Card(i).anchoredPosition().y != -2000.0f) started[i] = t;
    if (logoShown < 0.0f && Object("Intro/Logo").activeSelf()) logoShown = t;
    runtime->frame(kFrame);
    t += kFrame;
  }
  // Times count from the start frame, each the frame in which that card's move began.
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(started[i], expectedStart[i], kFrame * 1.5f) << "card " << i;
  EXPECT_GT(started[7], started[6]);
  // The last wait ended on the next frame, then 0.25 s before the logo.
  EXPECT_NEAR(logoShown, 0.66f + 2 * kFrame + 0.25f, kFrame * 1.5f);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(Card(i).anchoredPosition(), glm::vec2(0.0f, -40.0f * i)) << "card " << i << " stacks 40 apart";

  engine::UiImage& logo = Get<engine::UiImage>("Intro/Logo");
  EXPECT_LT(logo.color().a, 1.0f);  // fading in for a second
  EXPECT_FALSE(Object("Intro/Blink").activeSelf());
  for (int i = 0; i < 200; ++i) runtime->frame(kFrame);
  EXPECT_EQ(logo.color().a, 1.0f);
  EXPECT_EQ(logo.rectTransform()->anchoredPosition(), glm::vec2(0.0f, 0.0f));
  EXPECT_TRUE(Object("Intro/Blink").activeSelf());
  EXPECT_FALSE(Object("Intro/Studio").activeSelf());  // the settings leave the studio logo out
}

}  // namespace
