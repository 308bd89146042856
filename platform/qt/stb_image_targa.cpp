// SPDX-License-Identifier: MIT
// stb_image's Targa decoder, compiled into the program rather than linked as
// libstb.so: the program uses no other part of it, and a library that only a
// Targa MOD font needs should not be loaded at every start.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#include <stb_image.h>
