#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

// Injection container: single instances bound under their class, looked up by the components that need them.
class Container {
 public:
  template <class T>
  void bind(T& instance) {
    auto [it, inserted] = bindings_.emplace(std::type_index(typeid(T)), static_cast<void*>(&instance));
    if (!inserted) throw std::logic_error(std::string("a second binding for ") + typeid(T).name());
  }

  template <class T>
  T* tryResolve() const {
    auto it = bindings_.find(std::type_index(typeid(T)));
    return it == bindings_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // A missing binding is a fault of the scene data; the loader turns this into its message.
  template <class T>
  T& resolve() const {
    if (T* t = tryResolve<T>()) return *t;
    throw std::runtime_error(std::string("nothing is bound for ") + typeid(T).name());
  }

  template <class T>
  bool has() const {
    return tryResolve<T>() != nullptr;
  }

  void clear() { bindings_.clear(); }

 private:
  std::unordered_map<std::type_index, void*> bindings_;
};

}  // namespace engine
