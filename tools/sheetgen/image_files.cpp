// SPDX-License-Identifier: MIT
#include "tools/sheetgen/image_files.h"

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <vector>

#include "core/formats/indexed_picture.h"

namespace sigil::sheetgen {
namespace {

namespace fs = std::filesystem;

fs::path TemporaryBeside(const fs::path& path) {
  fs::path temporary = path;
  temporary += ".part";
  return temporary;
}

// Gives the finished temporary file its final mode (giflib creates files 0600
// whatever the umask) and puts it in place in one step.
bool Publish(const fs::path& temporary, const fs::path& path, std::string* error) {
  std::error_code ec;
  fs::permissions(temporary,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read,
                  fs::perm_options::replace, ec);
  if (!ec) fs::rename(temporary, path, ec);
  if (ec) {
    *error = path.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

bool MakeParent(const fs::path& path, std::string* error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) *error = path.parent_path().string() + ": " + ec.message();
  return !ec;
}

std::string GifError(int code) {
  const char* text = GifErrorString(code);
  return text != nullptr ? text : "giflib error " + std::to_string(code);
}

std::uint32_t Key(Rgba c) {
  return (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

// The twin sits beside its original, with the extension ".pix".
fs::path TwinPath(const fs::path& path) {
  fs::path twin = path;
  twin.replace_extension(".pix");
  return twin;
}

}  // namespace

bool WriteGif(const Image& image, const fs::path& path, std::string* error) {
  std::vector<GifColorType> palette{{0, 0, 0}};
  std::map<std::uint32_t, GifByteType> index_of{{0, 0}};
  std::vector<GifByteType> indices;
  indices.reserve(image.pixels().size());
  for (const Rgba& c : image.pixels()) {
    if (c.a != 255) {
      *error = path.string() + ": a sheet must be opaque";
      return false;
    }
    auto [it, added] = index_of.try_emplace(Key(c), static_cast<GifByteType>(palette.size()));
    if (added) {
      if (palette.size() == 256) {
        *error = path.string() + ": more than 256 colours";
        return false;
      }
      palette.push_back({c.r, c.g, c.b});
    }
    indices.push_back(it->second);
  }
  int bits = 1;
  while ((1u << bits) < palette.size()) ++bits;
  palette.resize(std::size_t{1} << bits, GifColorType{0, 0, 0});

  if (!MakeParent(path, error)) return false;
  const fs::path temporary = TemporaryBeside(path);
  int status = 0;
  GifFileType* gif = EGifOpenFileName(temporary.c_str(), false, &status);
  if (gif == nullptr) {
    *error = temporary.string() + ": " + GifError(status);
    return false;
  }
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(palette.size()), palette.data());
  bool ok = map != nullptr &&
            EGifPutScreenDesc(gif, image.width(), image.height(), bits, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < image.height(); ++y) {
    ok = EGifPutLine(gif, indices.data() + static_cast<std::ptrdiff_t>(y) * image.width(),
                     image.width()) == GIF_OK;
  }
  if (!ok) *error = path.string() + ": " + GifError(gif->Error);
  if (EGifCloseFile(gif, &status) != GIF_OK && ok) {
    ok = false;
    *error = path.string() + ": " + GifError(status);
  }
  GifFreeMapObject(map);
  if (!ok) {
    std::error_code ec;
    fs::remove(temporary, ec);
    return false;
  }
  return Publish(temporary, path, error);
}

Twin WriteTwin(const Image& image, const fs::path& original, std::string* error) {
  std::ifstream in(original, std::ios::binary);
  if (!in) {
    *error = original.string() + ": could not be read";
    return Twin::kFailed;
  }
  const std::vector<std::uint8_t> original_bytes{std::istreambuf_iterator<char>(in),
                                                 std::istreambuf_iterator<char>()};
  const fs::path path = TwinPath(original);
  IndexedPicture picture{image.width(), image.height(), {}, StampOf(original_bytes)};
  picture.pixels.reserve(image.pixels().size());
  for (const Rgba& c : image.pixels()) {
    picture.pixels.push_back((static_cast<std::uint32_t>(c.a) << 24) |
                             (static_cast<std::uint32_t>(c.r) << 16) |
                             (static_cast<std::uint32_t>(c.g) << 8) | c.b);
  }
  const std::optional<std::vector<std::uint8_t>> bytes = EncodeIndexedPicture(picture);
  if (!bytes) {
    *error = path.string() + ": more than 256 colours";
    return Twin::kTooManyColours;
  }
  if (!MakeParent(path, error)) return Twin::kFailed;
  const fs::path temporary = TemporaryBeside(path);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()),
              static_cast<std::streamsize>(bytes->size()));
    out.close();
    if (!out) {
      *error = temporary.string() + ": could not be written";
      std::error_code ec;
      fs::remove(temporary, ec);
      return Twin::kFailed;
    }
  }
  return Publish(temporary, path, error) ? Twin::kWritten : Twin::kFailed;
}

bool WritePng(const Image& image, const fs::path& path, std::string* error) {
  if (!MakeParent(path, error)) return false;
  const fs::path temporary = TemporaryBeside(path);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width());
  png.height = static_cast<png_uint_32>(image.height());
  png.format = PNG_FORMAT_RGBA;
  static_assert(sizeof(Rgba) == 4, "pixels are packed RGBA bytes");
  if (png_image_write_to_file(&png, temporary.c_str(), 0, image.pixels().data(), 0, nullptr) == 0) {
    *error = path.string() + ": " + png.message;
    png_image_free(&png);
    std::error_code ec;
    fs::remove(temporary, ec);
    return false;
  }
  return Publish(temporary, path, error);
}

}  // namespace sigil::sheetgen
