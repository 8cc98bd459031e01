#include "game/cameras/CameraShake.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/rig/NoiseStage.h"
#include "engine/rig/VirtualCamera.h"
#include "support/SetField.h"

namespace {

// Runs one action inside the next frame's Update, where the game's callers shake the camera.
struct InFrame : engine::Component {
  std::function<void()> action;
  void Update() override {
    if (action) std::exchange(action, nullptr)();
  }
};

class CameraShakeTest : public ::testing::Test {
 protected:
  // Frame times that add up exactly in binary.
  static constexpr float kFrame = 0.125f;

  void SetUp() override {
    engine::Time::reset();
    game::CameraShake::Register();
    auto scene = std::make_unique<engine::Scene>();
    for (const char* name : {"Aiming", "Explosion"}) {
      auto& camera = scene->createObject(name).addComponent<engine::VirtualCamera>();
      camera.noise().setAmplitudeGain(5.0f);  // a gain left in the scene data
      cameras.emplace_back(&camera);
    }
    preset = &scene->createObject("Preset").addComponent<engine::NoiseStage>();
    preset->setAmplitudeGain(3.0f);
    shake = &scene->createObject("Shake").addComponent<game::CameraShake>();
    setField(*shake, "CameraShake", "_virtualCameras", cameras);
    setField(*shake, "CameraShake", "_channelPerlins",
             std::vector<engine::Ref<engine::NoiseStage>>{engine::Ref<engine::NoiseStage>(preset)});
    driver = &scene->createObject("Driver").addComponent<InFrame>();
    runtime.setScene(std::move(scene));
    runtime.frame(kFrame);
  }
  void TearDown() override { engine::Time::reset(); }

  void shakeInFrame(float intensity, float time) {
    driver->action = [this, intensity, time] { shake->ShakeCamera(intensity, time); };
    runtime.frame(kFrame);
  }
  std::vector<float> gains() const {
    std::vector<float> out;
    for (const auto& c : cameras) out.push_back(c->noise().amplitudeGain());
    out.push_back(preset->amplitudeGain());
    return out;
  }
  // Frames after the shaking one until every gain is back to 0 (-1: not within 20 frames).
  int framesUntilCalm() {
    for (int i = 1; i <= 20; ++i) {
      runtime.frame(kFrame);
      if (gains() == std::vector<float>{0, 0, 0}) return i;
    }
    return -1;
  }

  engine::Runtime runtime;
  std::vector<engine::Ref<engine::VirtualCamera>> cameras;
  engine::NoiseStage* preset = nullptr;
  game::CameraShake* shake = nullptr;
  InFrame* driver = nullptr;
};

TEST_F(CameraShakeTest, CreationCalmsTheListedCamerasAndKeepsPresetStages) {
  EXPECT_EQ(gains(), (std::vector<float>{0, 0, 3}));
}

TEST_F(CameraShakeTest, EveryStageShakesUntilTheTimeRunsOut) {
  // The first step runs inside the call: 0.5 - 0.125, then one frame time per frame.
  shakeInFrame(2.0f, 0.5f);
  EXPECT_EQ(gains(), (std::vector<float>{2, 2, 2}));
  EXPECT_FLOAT_EQ(shake->time(), 0.375f);
  EXPECT_EQ(framesUntilCalm(), 3);
  EXPECT_LE(shake->time(), 0.0f);
}

TEST_F(CameraShakeTest, ASecondShakeTakesOverAndTwoCountdownsShareTheTime) {
  shakeInFrame(2.0f, 0.5f);
  runtime.frame(kFrame);  // 0.25 left
  shakeInFrame(0.7f, 0.5f);
  EXPECT_EQ(gains(), (std::vector<float>{0.7f, 0.7f, 0.7f}));
  // 0.5 less the new countdown's first step, less the old one's step of the same frame.
  EXPECT_FLOAT_EQ(shake->time(), 0.25f);
  // Both subtract in the next frame: 0.25 is gone in one frame, not two.
  EXPECT_EQ(framesUntilCalm(), 1);
}

TEST_F(CameraShakeTest, ATimeOfZeroLeavesTheGainUntilALaterShakeRunsOut) {
  shakeInFrame(2.0f, 0.0f);
  for (int i = 0; i < 5; ++i) runtime.frame(kFrame);
  EXPECT_EQ(gains(), (std::vector<float>{2, 2, 2}));
  shakeInFrame(0.7f, 0.2f);
  EXPECT_EQ(framesUntilCalm(), 1);
}

}  // namespace
