// What the developer aids (core/dev/) use of the script side: which changed files
// belong to the game (IsGameFile) and the reload of changed assets. The one header of
// core/script/ that core/dev/ includes; the declarations stay with the asset module they
// belong to.
#pragma once

#include "marl/core/script/Assets.h"
