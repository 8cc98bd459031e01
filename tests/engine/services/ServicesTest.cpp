/*
 * Checks the bundle that owns the analytics, attribution and haptics services, in its file-backed
 * and in-memory forms. The main concern is that service keys show up neither in logs nor in the
 * analytics file. The other tests cover how keys print, that the services survive a move of the
 * bundle, and that a missing service is refused.
 */
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "support/TempDir.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/MemoryAnalytics.h"

namespace engine {
namespace {

// Each key is a distinctive text that nothing else here prints, so finding one in the output means
// that the key itself was written.
const ServiceKeys keys{Secret("GAMEKEY-1f2e3d"), Secret("SECRETKEY-9a8b7c"), Secret("APPID-5d4c3b"),
                       Secret("CLIENTID-0e1f2a")};

void expectNoKey(const std::string& text) {
  for (const Secret* key : {&keys.analyticsGameKey, &keys.analyticsSecretKey, &keys.attributionAppId,
                            &keys.attributionClientId}) {
    EXPECT_EQ(text.find(key->reveal()), std::string::npos) << "key leaked into:\n" << text;
  }
}

TEST(ServicesTest, KeysReachNeitherTheAnalyticsFileNorStderrEvenWhenDebugging) {
  TempDir dir;
  const std::filesystem::path saveDir = dir.path() / "save";  // not there yet
  ::testing::internal::CaptureStderr();
  {
    // Logs to std::cerr with debug on, so the capture sees as much output as the services can
    // give. The scope ends before the capture is read, so lines written while stopping are
    // included and the file is complete.
    Services services = Services::local(saveDir, keys, ServiceLog(std::cerr, true));
    services.analytics().initialize();
    services.attribution().initialize([] {}, [](bool) {});
    services.attribution().markActivated();
    services.attribution().setWindowVisible(false);
    services.haptics().heavyImpact();
    services.analytics().progressionEvent(ProgressionStatus::Start, "level0001");
    services.analytics().customEvent("shop", 2.5f);
    // Prints the whole set and then a single key, since the two go through different stream
    // operators and both have to redact.
    std::cerr << keys << '\n' << keys.analyticsSecretKey << '\n';
  }
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  const std::string fileText = TempDir::read(LocalAnalytics::fileIn(saveDir));

  // These three checks prove that the log, the printed keys and the file really hold text;
  // otherwise the key checks would pass on empty strings.
  EXPECT_NE(stderrText.find("vorlaith debug: analytics"), std::string::npos) << stderrText;
  EXPECT_NE(stderrText.find("analyticsSecretKey=<redacted>"), std::string::npos) << stderrText;
  EXPECT_NE(fileText.find("level0001"), std::string::npos) << fileText;
  expectNoKey(stderrText);
  expectNoKey(fileText);
}

TEST(ServicesTest, UnsetKeysPrintAsUnset) {
  std::ostringstream out;
  // Mixes set and empty keys, so the output must tell them apart without showing any value.
  out << ServiceKeys{Secret("x"), Secret(), Secret(), Secret("y")};
  EXPECT_EQ(out.str(),
            "analyticsGameKey=<redacted> analyticsSecretKey=<unset> attributionAppId=<unset> "
            "attributionClientId=<redacted>");
}

TEST(ServicesTest, InMemoryServicesKeepEventsAndCountsWithoutAFile) {
  Services services = Services::inMemory();
  EXPECT_NE(dynamic_cast<MemoryAnalytics*>(&services.analytics()), nullptr);
  services.analytics().initialize();
  services.analytics().progressionEvent(ProgressionStatus::Complete, "level0003");
  services.haptics().success();
  Services moved = std::move(services);  // references handed out before a move stay good
  ASSERT_EQ(moved.analytics().events().size(), 1u);
  EXPECT_EQ(moved.analytics().events()[0].status, ProgressionStatus::Complete);
  EXPECT_EQ(moved.haptics().count(HapticKind::Success), 1);
}

TEST(ServicesTest, EveryServiceIsRequired) {
  // One real service next to two nulls: construction has to throw, not produce a bundle with
  // services missing.
  EXPECT_THROW(Services(std::make_unique<LocalHaptics>(), nullptr, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace engine
