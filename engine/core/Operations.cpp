/*
 * Keeps one process-wide table of named operations per component class, plus a link from a class
 * to its base. call starts from the target's dynamic type and lets find climb those links until a
 * name matches, so an operation of the derived class hides one of the same name in its base.
 */
#include "engine/core/Operations.h"

#include <map>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {
namespace {

struct Table {
  std::map<std::type_index, std::vector<Operations::Operation>> ops;
  std::map<std::type_index, std::type_index> bases;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

void Operations::add(std::type_index type, std::string name, ArgKind arg, Fn fn) {
  auto& list = table().ops[type];
  for (auto& op : list) {
    if (op.name == name) {
      op.arg = arg;
      op.call = std::move(fn);
      return;
    }
  }
  list.push_back(Operation{std::move(name), arg, std::move(fn)});
}

void Operations::setBase(std::type_index derived, std::type_index base) {
  table().bases.insert_or_assign(derived, base);
}

// The climb stops after 32 classes, which also ends it if the base links form a loop. The result
// points into the class's vector, so a later add for that class can leave it dangling.
const Operations::Operation* Operations::find(std::type_index type, const std::string& name) {
  Table& t = table();
  for (int depth = 0; depth < 32; ++depth) {
    if (auto it = t.ops.find(type); it != t.ops.end()) {
      for (const auto& op : it->second)
        if (op.name == name) return &op;
    }
    auto b = t.bases.find(type);
    if (b == t.bases.end()) return nullptr;
    type = b->second;
  }
  return nullptr;
}

bool Operations::call(Component& target, const std::string& name, const OperationArg& arg) {
  const Operation* op = find(typeid(target), name);
  if (!op) return false;
  op->call(target, arg);
  return true;
}

// A name that a derived class shares with its base is listed twice, derived first.
std::vector<std::string> Operations::names(std::type_index type) {
  std::vector<std::string> out;
  Table& t = table();
  for (int depth = 0; depth < 32; ++depth) {
    if (auto it = t.ops.find(type); it != t.ops.end())
      for (const auto& op : it->second) out.push_back(op.name);
    auto b = t.bases.find(type);
    if (b == t.bases.end()) break;
    type = b->second;
  }
  return out;
}

}  // namespace engine
