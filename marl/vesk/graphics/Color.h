#pragma once

#include "marl/vesk/base/Color.h"
