/*
 * Keeps handlers in subscription order and calls them from a copy of the list. Each entry carries
 * up to three ways to find it again: its id, its owner's address and the bytes of its method
 * pointer. Entries bound to an Object also hold a weak token of its life, which raise() and the
 * counting methods use to drop them once it expires.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using Subscription = std::uint64_t;

// Multicast event. Subscribing appends; unsubscribing removes the last matching subscription; a raise calls
// the list as it was when the raise began. A subscription made for an Object is skipped once it is destroyed.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // With no owner or method stored, such a handler can be removed only by the returned id or by
  // clear().
  Subscription subscribe(Handler handler) { return add(std::move(handler), nullptr, {}, {}, false); }

  // Bound to an owner: never called after the owner is destroyed.
  Subscription subscribe(const Object& owner, Handler handler) {
    return add(std::move(handler), &owner, owner.lifeToken(), {}, true);
  }

  template <class C>
  Subscription subscribe(C* target, void (C::*method)(Args...)) {
    Handler h = [target, method](Args... args) { (target->*method)(args...); };
    if constexpr (std::is_base_of_v<Object, C>) {
      return add(std::move(h), target, static_cast<const Object*>(target)->lifeToken(), keyOf(method), true);
    } else {
      // A target that is not an Object has no life token, and the handler holds a bare pointer to
      // it, so it must unsubscribe before it dies.
      return add(std::move(h), target, {}, keyOf(method), false);
    }
  }

  void unsubscribe(Subscription id) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->id == id) {
        // A reverse iterator's base() is one element further on: in A, B, C with `it` at B,
        // it.base() is C and next(it).base() is B, the one to erase.
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  template <class C>
  void unsubscribe(C* target, void (C::*method)(Args...)) {
    const MethodKey key = keyOf(method);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->owner == target && it->method == key) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  // Removes the last subscription made for this owner, whatever its handler.
  void unsubscribe(const Object& owner) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->owner == &owner) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  void raise(Args... args) {
    pruneDead();
    // Handlers may subscribe or unsubscribe while they run, which would invalidate iterators into
    // entries_. A handler added during a raise waits for the next one; one removed during it is
    // still called this time.
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      // Checked again for each entry, because an earlier handler in this same raise may have
      // destroyed the owner.
      if (e.bound && e.life.expired()) continue;
      e.handler(args...);
    }
  }
  void operator()(Args... args) { raise(args...); }

  bool hasSubscribers() {
    pruneDead();
    return !entries_.empty();
  }
  std::size_t subscriberCount() {
    pruneDead();
    return entries_.size();
  }
  void clear() { entries_.clear(); }

 private:
  // Method pointers of different classes have different types, so their raw bytes are kept for
  // comparison. The array starts zeroed, so bytes a shorter pointer leaves unused compare equal.
  struct MethodKey {
    unsigned char bytes[2 * sizeof(void*)] = {};
    bool operator==(const MethodKey& o) const { return std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0; }
  };
  struct Entry {
    Handler handler;
    const void* owner = nullptr;
    std::weak_ptr<void> life;
    MethodKey method;
    bool bound = false;
    Subscription id = 0;
  };

  template <class M>
  static MethodKey keyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
    MethodKey k;
    std::memcpy(k.bytes, &method, sizeof(M));
    return k;
  }

  Subscription add(Handler h, const void* owner, std::weak_ptr<void> life, MethodKey key, bool bound) {
    Entry e;
    e.handler = std::move(h);
    e.owner = owner;
    e.life = std::move(life);
    e.method = key;
    e.bound = bound;
    // Ids start at 1, so a Subscription of 0 matches no entry.
    e.id = ++nextId_;
    entries_.push_back(std::move(e));
    return nextId_;
  }

  void pruneDead() {
    std::erase_if(entries_, [](const Entry& e) { return e.bound && e.life.expired(); });
  }

  std::vector<Entry> entries_;
  Subscription nextId_ = 0;
};

}  // namespace engine
