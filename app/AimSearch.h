#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace app {

// Searches both sliders' positions (percentages) for the best shot a judge can score: a coarse sweep, a
// denser one when the coarse sweep finds nothing usable, then finer sweeps around the best places, ending
// in the middle of the best region rather than at its edge. The seed shifts the coarse lattice and breaks
// ties, so different seeds try different shots; the same seed always gives the same search.
class AimSearch {
 public:
  struct Score {
    bool usable = false;  // reaches an enemy and no friendly unit
    int enemies = 0;
    int helpers = 0;
    friend bool operator==(const Score&, const Score&) = default;
    // Usable first, then more enemies, then more helpers.
    bool betterThan(const Score& other) const;
  };
  struct Aim {
    float h = 0.0f;
    float v = 0.0f;
    Score score;
  };
  using Judge = std::function<Score(float h, float v)>;

  explicit AimSearch(std::uint64_t seed) : state_(seed) {}

  // The best usable aim found, or none.
  std::optional<Aim> find(const Judge& judge);
  // Judge calls made by the last find.
  int evaluations() const { return static_cast<int>(seen_.size()); }

 private:
  using Key = std::pair<int, int>;  // hundredths of a percent

  Score judge(float h, float v);
  // Every lattice point of the box [h0, h1] x [v0, v1] (clamped to 0..100) with this spacing.
  void sweep(float h0, float h1, float v0, float v1, float step, float offset);
  std::optional<Aim> best() const;
  // How many of the eight neighbours at this spacing score the same.
  int sameAround(const Aim& aim, float step);
  std::uint64_t next();

  std::uint64_t state_;
  const Judge* judge_ = nullptr;
  std::map<Key, Aim> seen_;
};

}  // namespace app
