// One automation line of any kind gets one reply, ok or not, and leaves the driver usable.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Driver.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Runtime runtime;
  static app::Driver driver(runtime, nullptr);
  static bool started = false;
  if (!started) {
    runtime.setScene(std::make_unique<engine::Scene>());
    started = true;
  }
  const std::string line(reinterpret_cast<const char*>(data), size);
  const nlohmann::json reply = driver.handle(line);
  if (!reply.is_object() || !reply.contains("ok") || !reply["ok"].is_boolean()) __builtin_trap();
  if (!reply["ok"].get<bool>() && (!reply.contains("error") || !reply["error"].is_string())) __builtin_trap();
  // The reply goes out as one line.
  if (reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).find('\n') != std::string::npos)
    __builtin_trap();
  return 0;
}
