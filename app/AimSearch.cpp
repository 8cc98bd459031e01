/*
 * Each slider position is scored through judge, which keeps its answers in seen_, so the passes of
 * find share one growing table and overlapping sweeps cost no extra judge calls. best and the
 * later selection steps read that table instead of handing results along. next supplies both the
 * lattice shift and the tie order, and its state carries over from one find to the next on the
 * same object. judge works only while judge_ is set, which find does first.
 */
#include "app/AimSearch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {
namespace {

constexpr float kCoarse = 5.0f;
constexpr float kDense = 2.0f;
constexpr float kFine = 1.0f;
constexpr float kFinest = 0.25f;
constexpr std::size_t kRefined = 6;  // places refined after the first sweeps

// Rounding to the nearest hundredth gives positions that differ only by float error the same key,
// so they are judged once.
int hundredths(float p) {
  return static_cast<int>(std::lround(p * 100.0f));
}

}  // namespace

bool AimSearch::Score::betterThan(const Score& other) const {
  // A strict order: equal scores give false both ways, which the sort in find relies on. Helpers
  // count only between equal enemy counts, so 2 enemies with no helper beat 1 enemy with 3.
  if (usable != other.usable) return usable;
  if (enemies != other.enemies) return enemies > other.enemies;
  return helpers > other.helpers;
}

std::uint64_t AimSearch::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

AimSearch::Score AimSearch::judge(float h, float v) {
  h = std::clamp(h, 0.0f, 100.0f);
  v = std::clamp(v, 0.0f, 100.0f);
  const Key key{hundredths(h), hundredths(v)};
  auto it = seen_.find(key);
  if (it != seen_.end()) return it->second.score;
  // The rounded position is judged, not the one passed in, so a stored score belongs to exactly
  // the stored h and v.
  const Aim aim{key.first / 100.0f, key.second / 100.0f, (*judge_)(key.first / 100.0f, key.second / 100.0f)};
  seen_.emplace(key, aim);
  return aim.score;
}

void AimSearch::sweep(float h0, float h1, float v0, float v1, float step, float offset) {
  h0 = std::max(h0, 0.0f);
  v0 = std::max(v0, 0.0f);
  h1 = std::min(h1, 100.0f);
  v1 = std::min(v1, 100.0f);
  // The small tolerance keeps the last point when repeated additions drift just past the end.
  for (float h = h0 + offset; h <= h1 + 1e-4f; h += step)
    for (float v = v0 + offset; v <= v1 + 1e-4f; v += step) judge(h, v);
}

std::optional<AimSearch::Aim> AimSearch::best() const {
  std::optional<Aim> out;
  for (const auto& [key, aim] : seen_)
    if (aim.score.usable && (!out || aim.score.betterThan(out->score))) out = aim;
  return out;
}

int AimSearch::sameAround(const Aim& aim, float step) {
  int same = 0;
  // judge may add entries to seen_ here, so find calls this while looping over copies, not over
  // the map itself.
  for (int dh = -1; dh <= 1; ++dh)
    for (int dv = -1; dv <= 1; ++dv) {
      if (dh == 0 && dv == 0) continue;
      const float h = aim.h + dh * step, v = aim.v + dv * step;
      // Past the slider's end there is nothing to drift into.
      if (h < 0.0f || h > 100.0f || v < 0.0f || v > 100.0f || judge(h, v) == aim.score) ++same;
    }
  return same;
}

std::optional<AimSearch::Aim> AimSearch::find(const Judge& judge) {
  judge_ = &judge;
  seen_.clear();
  const float offset = static_cast<float>(next() % 500) / 100.0f;  // 0 .. 4.99
  sweep(0.0f, 100.0f, 0.0f, 100.0f, kCoarse, offset);
  // fmod keeps the shift inside one step: 4.37 becomes 0.37, so no wide strip at the low end is
  // skipped.
  if (!best()) sweep(0.0f, 100.0f, 0.0f, 100.0f, kDense, std::fmod(offset, kDense));
  if (!best()) sweep(0.0f, 100.0f, 0.0f, 100.0f, kFine, 0.0f);
  if (!best()) return std::nullopt;

  // The best places so far, in random order among equals, each refined.
  std::vector<Aim> places;
  for (const auto& [key, aim] : seen_)
    if (aim.score.usable) places.push_back(aim);
  std::vector<std::uint64_t> order(places.size());
  // Tie keys are drawn before sorting; a comparator that drew them itself would contradict its own
  // earlier answers.
  for (auto& o : order) o = next();
  std::vector<std::size_t> index(places.size());
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
  std::sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
    if (places[a].score.betterThan(places[b].score)) return true;
    if (places[b].score.betterThan(places[a].score)) return false;
    return order[a] < order[b];
  });
  for (std::size_t i = 0; i < std::min(kRefined, index.size()); ++i) {
    const Aim& p = places[index[i]];
    sweep(p.h - 4.0f, p.h + 4.0f, p.v - 4.0f, p.v + 4.0f, kFine, 0.0f);
  }

  // Of the best score found, the place most surrounded by the same score, then the finest look around it.
  const Score top = best()->score;
  std::optional<Aim> chosen;
  // Below any real count, so the first top place is always taken and chosen is set before it is
  // dereferenced.
  int chosenSame = -1;
  std::vector<Aim> tops;
  for (const auto& [key, aim] : seen_)
    if (aim.score == top) tops.push_back(aim);
  float ch = 0.0f, cv = 0.0f;
  for (const Aim& aim : tops) {
    ch += aim.h / static_cast<float>(tops.size());
    cv += aim.v / static_cast<float>(tops.size());
  }
  // Equally surrounded places: the one nearest the middle of them all.
  float chosenDistance = 0.0f;
  for (const Aim& aim : tops) {
    const int same = sameAround(aim, kFine);
    const float distance = std::hypot(aim.h - ch, aim.v - cv);
    if (same > chosenSame || (same == chosenSame && distance < chosenDistance)) {
      chosen = aim;
      chosenSame = same;
      chosenDistance = distance;
    }
  }
  sweep(chosen->h - kFine, chosen->h + kFine, chosen->v - kFine, chosen->v + kFine, kFinest, 0.0f);
  if (chosenSame < 8) {
    // At the edge of its region: move to the finest neighbour with the most room.
    std::vector<Aim> near;
    for (const auto& [key, aim] : seen_)
      if (aim.score == top && std::abs(aim.h - chosen->h) <= kFine + 1e-3f &&
          std::abs(aim.v - chosen->v) <= kFine + 1e-3f)
        near.push_back(aim);
    int most = -1;
    std::optional<Aim> moved;
    for (const Aim& aim : near) {
      const int same = sameAround(aim, kFinest);
      if (same > most) {
        most = same;
        moved = aim;
      }
    }
    if (moved) chosen = moved;
  }
  // The judge may be a temporary made from a lambda, as in Bot::turn, so the pointer must not be
  // used after the call.
  judge_ = nullptr;
  return chosen;
}

}  // namespace app
