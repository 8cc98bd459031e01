#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

namespace engine {

class Component;

// The argument a named operation takes, as scene data gives it.
using OperationArg = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgKind { None, Bool, Int, Float, String };

// Public operations a component class offers by name: bound to controls and animation events in scene data,
// and called later by name through delayed invocation.
class Operations {
 public:
  using Fn = std::function<void(Component&, const OperationArg&)>;
  struct Operation {
    std::string name;
    ArgKind arg = ArgKind::None;
    Fn call;
  };

  static void add(std::type_index type, std::string name, ArgKind arg, Fn fn);
  // Lookups on a derived class also see the operations of its base.
  static void setBase(std::type_index derived, std::type_index base);

  template <class T>
  static void add(const std::string& name, void (T::*method)()) {
    add(typeid(T), name, ArgKind::None,
        [method](Component& c, const OperationArg&) { (static_cast<T&>(c).*method)(); });
  }
  template <class T, class A>
  static void add(const std::string& name, void (T::*method)(A)) {
    using Plain = std::remove_cvref_t<A>;
    add(typeid(T), name, kindOf<Plain>(), [method](Component& c, const OperationArg& arg) {
      const Plain* v = std::get_if<Plain>(&arg);
      (static_cast<T&>(c).*method)(v ? *v : Plain{});
    });
  }

  static const Operation* find(std::type_index type, const std::string& name);
  // Calls the operation on the component's own class (or a base); false when there is none.
  static bool call(Component& target, const std::string& name, const OperationArg& arg = {});
  static std::vector<std::string> names(std::type_index type);

 private:
  template <class P>
  static constexpr ArgKind kindOf() {
    if constexpr (std::is_same_v<P, bool>)
      return ArgKind::Bool;
    else if constexpr (std::is_same_v<P, int>)
      return ArgKind::Int;
    else if constexpr (std::is_same_v<P, float>)
      return ArgKind::Float;
    else {
      static_assert(std::is_same_v<P, std::string>, "operations take nothing, bool, int, float or string");
      return ArgKind::String;
    }
  }
};

}  // namespace engine
