#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

// The wave backend mixes a period at a time, behind the clock by up to about a period and a half, so a sound
// can land in the file that much before the moment it was played. A short period keeps that small.
inline constexpr int kWavePeriodFrames = 256;
inline constexpr double kWavePeriodSeconds = kWavePeriodFrames / 44100.0;

// Points OpenAL Soft at its wave backend, which mixes in real time into a WAV file instead of a sound card.
// Must run before the process first opens a device (the library reads its configuration once).
inline void useWaveDevice(const std::filesystem::path& dir, const std::filesystem::path& file) {
  const std::filesystem::path conf = dir / "alsoft.conf";
  std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = "
                         "44100\nperiod_size = "
                      << kWavePeriodFrames << "\n[wave]\nfile = " << file.string() << "\n";
  ::setenv("ALSOFT_CONF", conf.c_str(), 1);
  ::unsetenv("ALSOFT_DRIVERS");
}

// Where a mono or stereo clip is loudest: the start of its loudest 10 ms, in seconds from its start.
template <class Clip>
double loudestAt(const Clip& clip, double* peakOut = nullptr) {
  const std::size_t window = static_cast<std::size_t>(clip.sampleRate() / 100) * clip.channels();
  const auto& s = clip.samples();
  double best = -1.0;
  std::size_t bestAt = 0;
  for (std::size_t at = 0; at + window <= s.size(); at += window) {
    double sum = 0.0;
    for (std::size_t i = at; i < at + window; ++i) sum += double(s[i]) * s[i];
    if (sum > best) {
      best = sum;
      bestAt = at;
    }
  }
  if (peakOut) *peakOut = best;
  return static_cast<double>(bestAt / clip.channels()) / clip.sampleRate();
}
