#include "marl/args/Initializer.h"

#include <map>

namespace marl {
namespace {

// Created on first use, so registration works whatever the order of static
// initialisation across units.
std::multimap<int, InitializerCallback>& Registry() {
  static std::multimap<int, InitializerCallback> registry;
  return registry;
}

}  // namespace

Initializer::Initializer(InitializerCallback callback, int priority) {
  Registry().emplace(priority, callback);
}

void RunInitializers(int* argc, char*** argv) {
  for (const auto& entry : Registry()) entry.second(argc, argv);
}

}  // namespace marl
