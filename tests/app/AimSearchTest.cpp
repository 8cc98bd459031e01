/*
 * Runs the aim search against made-up score functions over the two sliders, so the right answer is
 * known from plain geometry. The tests cover the choice of the best target, repeatability by seed,
 * small targets, the case without a usable aim and ties.
 */
#include "app/AimSearch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using app::AimSearch;

struct Disc {
  float h, v, r;
  bool contains(float x, float y) const { return std::hypot(x - h, y - v) <= r; }
};

// A made-up battlefield in slider space: one enemy, two enemies close together, a friendly unit beside them.
AimSearch::Score Field(float h, float v) {
  // The friendly disc's centre lies 4 from that of the two-enemy disc, whose radius is 5, so they
  // overlap and part of the best region is unusable.
  const Disc one{30, 60, 6}, two{70, 20, 5}, friendly{74, 20, 2};
  AimSearch::Score s;
  // The contains results count as 0 or 1, so the second disc scores 2 and the first scores 1.
  s.enemies = one.contains(h, v) + 2 * two.contains(h, v);
  s.usable = s.enemies > 0 && !friendly.contains(h, v);
  return s;
}

TEST(AimSearchTest, FindsTheMostEnemiesWithoutTheFriendlyUnitAwayFromTheEdges) {
  for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
    AimSearch search(seed);
    const auto aim = search.find(Field);
    ASSERT_TRUE(aim) << seed;
    EXPECT_EQ(aim->score.enemies, 2) << seed;
    EXPECT_TRUE(aim->score.usable) << seed;
    // Well inside the two-enemy region and clear of the friendly unit.
    EXPECT_LE(std::hypot(aim->h - 70, aim->v - 20), 4.0f) << seed;
    // The friendly radius is 2 and the enemy radius 5, so the limits of 3 and 4 demand a margin of
    // 1 from either edge.
    EXPECT_GE(std::hypot(aim->h - 74, aim->v - 20), 3.0f) << seed;
    EXPECT_LT(search.evaluations(), 2000) << seed;
  }
}

TEST(AimSearchTest, TheSameSeedSearchesTheSameWay) {
  AimSearch a(7), b(7);
  const auto x = a.find(Field), y = b.find(Field);
  ASSERT_TRUE(x && y);
  EXPECT_EQ(x->h, y->h);
  EXPECT_EQ(x->v, y->v);
  EXPECT_EQ(a.evaluations(), b.evaluations());
}

TEST(AimSearchTest, ASmallTargetBetweenTheCoarsePointsIsStillFound) {
  for (std::uint64_t seed : {1u, 5u}) {
    AimSearch search(seed);
    const auto aim = search.find([](float h, float v) {
      AimSearch::Score s;
      s.enemies = Disc{41.3f, 87.6f, 0.8f}.contains(h, v);
      s.usable = s.enemies > 0;
      return s;
    });
    ASSERT_TRUE(aim) << seed;
    EXPECT_LE(std::hypot(aim->h - 41.3f, aim->v - 87.6f), 0.8f) << seed;
  }
}

TEST(AimSearchTest, NothingUsableGivesNoAim) {
  AimSearch search(1);
  EXPECT_FALSE(search.find([](float h, float) {
    AimSearch::Score s;
    // usable keeps its default here, so even positions with an enemy must not be returned.
    s.enemies = h > 50;  // every shot that reaches an enemy also reaches the friendly unit
    return s;
  }));
}

TEST(AimSearchTest, HelpersBreakTiesBetweenEqualEnemyCounts) {
  AimSearch search(3);
  const auto aim = search.find([](float h, float v) {
    AimSearch::Score s;
    // Both discs score one enemy; only the one at 80, 80 adds a helper, which has to decide.
    s.enemies = Disc{20, 20, 10}.contains(h, v) || Disc{80, 80, 10}.contains(h, v);
    s.helpers = Disc{80, 80, 10}.contains(h, v);
    s.usable = s.enemies > 0;
    return s;
  });
  ASSERT_TRUE(aim);
  EXPECT_EQ(aim->score.helpers, 1);
}

}  // namespace
