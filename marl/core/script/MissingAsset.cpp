/*
 * Builds a missing asset's error text: name, newline, the script position and a space if known,
 * then files tried.
 */
#include "marl/core/script/MissingAsset.h"

#include "marl/core/ScriptHost.h"
#include "marl/debug/ScriptPosition.h"

namespace marl {

std::string DescribeMissingAsset(const std::string& name, const std::string& files_tried) {
  std::string position = ScriptPosition(gLuaState);
  if (!position.empty()) position += " ";
  return name + "\n" + position + "cannot load " + files_tried;
}

}  // namespace marl
