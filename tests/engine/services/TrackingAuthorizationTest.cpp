/*
 * Checks that a tracking request is answered with the platform status, which is NotDetermined
 * here.
 */
#include "engine/services/TrackingAuthorization.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(TrackingAuthorizationTest, AnswersAtOnceWithThePlatformStatus) {
  std::vector<TrackingAuthorization::Status> answers;
  TrackingAuthorization::requestTrackingAuthorization(
      [&](TrackingAuthorization::Status status) { answers.push_back(status); });
  // Comparing the whole vector shows that the callback ran exactly once, before the request
  // returned.
  EXPECT_EQ(answers, std::vector{TrackingAuthorization::Status::NotDetermined});
  EXPECT_EQ(TrackingAuthorization::platformStatus(), TrackingAuthorization::Status::NotDetermined);
}

}  // namespace
}  // namespace engine
