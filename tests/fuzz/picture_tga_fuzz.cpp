// SPDX-License-Identifier: MIT
// TGA pictures through the sheet loader (picture_fuzz.h).
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sigil::fuzz::StartQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sigil::fuzz::LoadPicture(data, size, ".tga");
  return 0;
}
