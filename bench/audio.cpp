// Sound on the main thread and on the mixer's. Runs OpenAL Soft through its wave backend (writing to a file
// under the temp folder) unless VORLAITH_BENCH_AUDIO_DEVICE=default asks for the machine's own device.
//   Start32Effects: what starting 32 effects in one frame costs the main thread (the voices are stopped
//     again in the same iteration, so every start takes a fresh voice).
//   MixerShareWith8Voices: the CPU the process spends outside the main thread, as a share of one core, while
//     8 spatial loops play and the main thread sleeps.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlAudio.h"
#include "engine/data/Resources.h"

namespace {

const char* kClips[] = {"audio/fire.ogg", "audio/whistle.ogg",  "audio/explosion.ogg", "audio/click.ogg",
                        "audio/tick.ogg", "audio/purchase.ogg", "audio/upgrade.ogg",   "audio/win.ogg",
                        "audio/loss.ogg", "audio/ambient.ogg"};

struct Rig {
  std::unique_ptr<engine::AudioService> audio;
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;

  Rig() {
    const char* device = std::getenv("VORLAITH_BENCH_AUDIO_DEVICE");
    if (!device || std::strcmp(device, "default") != 0) {
      const auto dir = std::filesystem::temp_directory_path() / "vorlaith-bench-audio";
      std::filesystem::create_directories(dir);
      std::ofstream(dir / "alsoft.conf")
          << "[general]\ndrivers = wave\n[wave]\nfile = " << (dir / "out.wav").string() << "\n";
      ::setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
    }
    engine::Resources::setDataDir(VORLAITH_SOURCE_DATA_DIR);
    audio = engine::OpenAlAudio::open();
    for (const char* name : kClips) {
      clips.push_back(engine::AudioClip::load(name));
      audio->prepare(*clips.back());
    }
  }
};

Rig& rig() {
  static Rig r;
  return r;
}

double cpu(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Start32Effects(benchmark::State& state) {
  Rig& r = rig();
  if (!r.audio->audible()) state.SkipWithError("no audio device");
  engine::PlayParams p;
  p.spatial = true;
  int n = 0;
  for (auto _ : state) {
    for (int i = 0; i < 32; ++i) {
      p.position = glm::vec3(float(i), 0.0f, 20.0f);
      p.volume = 0.2f + 0.02f * float(i);
      benchmark::DoNotOptimize(r.audio->play(*r.clips[(n + i) % r.clips.size()], p));
    }
    ++n;
    state.PauseTiming();
    r.audio->stopAll();
    state.ResumeTiming();
  }
  state.counters["voices"] = r.audio->kVoices;
}
BENCHMARK(Start32Effects)->Unit(benchmark::kMicrosecond);

void MixerShareWith8Voices(benchmark::State& state) {
  Rig& r = rig();
  if (!r.audio->audible()) state.SkipWithError("no audio device");
  engine::PlayParams p;
  p.spatial = true;
  p.loop = true;
  double share = 0.0;
  for (auto _ : state) {
    for (int i = 0; i < 8; ++i) {
      p.position = glm::vec3(float(i) * 5.0f, 0.0f, 15.0f);
      r.audio->play(*r.clips[i], p);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let the mixer settle
    const double process0 = cpu(CLOCK_PROCESS_CPUTIME_ID), main0 = cpu(CLOCK_THREAD_CPUTIME_ID);
    const auto wall0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double others = (cpu(CLOCK_PROCESS_CPUTIME_ID) - process0) - (cpu(CLOCK_THREAD_CPUTIME_ID) - main0);
    share = others / wall;
    r.audio->stopAll();
  }
  state.counters["mixer_cpu_percent_of_a_core"] = 100.0 * share;
}
BENCHMARK(MixerShareWith8Voices)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
