/*
 * Pins down what an event does when its subscriber list changes, above all while a raise is
 * running. Handlers append to a log or count their calls, so both the order and the number of
 * calls are checked. The last test ties subscriptions to a component and destroys it between two
 * raises.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace {

struct Listener {
  std::vector<std::string>* log;
  void onHit(int v) { log->push_back("hit" + std::to_string(v)); }
};

TEST(EventTest, RaiseCallsTheListAsItWasWhenTheRaiseBegan) {
  engine::Event<int> ev;
  std::vector<std::string> log;
  engine::Subscription self = 0;
  // The handler captures self by reference and reads it only when it runs, by which time the id
  // has been assigned.
  self = ev.subscribe([&](int) {
    log.push_back("self");
    ev.unsubscribe(self);
  });
  ev.subscribe([&](int) {
    log.push_back("adder");
    // Each run adds one more handler. The second raise adds another too, but that one would first
    // run in a third, so a single "late" is logged.
    ev.subscribe([&](int) { log.push_back("late"); });
  });
  ev.raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"self", "adder"}));
  log.clear();
  ev.raise(2);
  // "self" is gone; the handler added during the first raise runs from the second one on.
  EXPECT_EQ(log, (std::vector<std::string>{"adder", "late"}));
}

TEST(EventTest, UnsubscribeRemovesOnlyTheLastMatchingSubscription) {
  engine::Event<int> ev;
  std::vector<std::string> log;
  Listener a{&log};
  ev.subscribe(&a, &Listener::onHit);
  ev.subscribe([&](int) { log.push_back("other"); });
  ev.subscribe(&a, &Listener::onHit);
  // Takes the third entry and leaves the first. Had the first gone, the log would read "other",
  // "hit7".
  ev.unsubscribe(&a, &Listener::onHit);
  ev.raise(7);
  EXPECT_EQ(log, (std::vector<std::string>{"hit7", "other"}));
  ev.unsubscribe(&a, &Listener::onHit);
  ev.unsubscribe(&a, &Listener::onHit);  // nothing left to remove: harmless
  log.clear();
  ev.raise(8);
  EXPECT_EQ(log, (std::vector<std::string>{"other"}));
}

TEST(EventTest, SubscriberThatUnsubscribesDuringRaiseStillRunsOnceWhenSubscribedTwice) {
  engine::Event<> ev;
  int calls = 0;
  struct Twice {
    engine::Event<>* ev;
    int* calls;
    void on() {
      ++*calls;
      // The first call removes the second entry, which still runs from the snapshot and then
      // removes the first.
      ev->unsubscribe(this, &Twice::on);
    }
  } t{&ev, &calls};
  ev.subscribe(&t, &Twice::on);
  ev.subscribe(&t, &Twice::on);
  ev.raise();
  EXPECT_EQ(calls, 2);  // both entries were in the snapshot
  ev.raise();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(ev.hasSubscribers());
}

struct Owner : engine::Component {
  int hits = 0;
  void onHit(int) { ++hits; }
};

TEST(EventTest, SubscriptionsOfADestroyedComponentAreSkipped) {
  engine::Scene scene;
  auto& obj = scene.createObject("owner");
  auto& owner = obj.addComponent<Owner>();
  scene.begin();
  engine::Event<int> ev;
  int lambdaHits = 0;
  ev.subscribe(&owner, &Owner::onHit);
  // Passing the component along with the lambda ties the subscription to the component's life,
  // although the lambda never touches it.
  ev.subscribe(owner, [&](int) { ++lambdaHits; });
  ev.raise(1);
  EXPECT_EQ(owner.hits, 1);
  EXPECT_TRUE(ev.hasSubscribers());
  scene.destroy(obj);
  scene.flushDestroyed();
  ev.raise(2);  // would touch freed memory if not skipped (ASan)
  EXPECT_EQ(lambdaHits, 1);
  EXPECT_FALSE(ev.hasSubscribers());
}

}  // namespace
