// SPDX-License-Identifier: MIT
#pragma once

// The character grid as assistive technology sees it: a list of 256 cells,
// each announced with what the grid's describe_cell says of it.

namespace sigil::ui {

// Registers the grid's accessibility with Qt, once per program.
void InstallGridAccessibility();

}  // namespace sigil::ui
