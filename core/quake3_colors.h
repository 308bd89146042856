// SPDX-License-Identifier: MIT
#pragma once

// The Quake III colour list: each colour's code and its sheet (kQuake3Colors,
// one scheme of color_scheme.h).

#include "core/color_scheme.h"
