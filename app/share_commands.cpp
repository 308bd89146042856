// SPDX-License-Identifier: MIT
#include "app/share_commands.h"

#include "app/in_game_preview.h"
#include "app/settings.h"

namespace sigil::app {
namespace {

// Slot 1 to the last slot holding a glyph, blank slots between as spaces.
int LastGlyphSlot(const NameStrip& strip) {
  int last = kSlotCount;
  while (last >= 1 && !strip.slot(last).glyph) --last;
  return last;
}

bool RulesKnown(const MainController& controller) { return controller.game_rules() != nullptr; }

GameView ViewOf(const MainController& controller) {
  return ApplyGameRules(controller.game_rules(),
                        WrittenNameBytes(controller.strip(), controller.mode()),
                        controller.mode().line_suffix, controller.scheme());
}

}  // namespace

std::vector<DrawnGlyph> DrawnName(const MainController& controller) {
  std::vector<DrawnGlyph> drawn;
  if (!RulesKnown(controller)) {
    const NameStrip& strip = controller.strip();
    for (int k = 1; k <= LastGlyphSlot(strip); ++k) {
      const Slot& slot = strip.slot(k);
      drawn.push_back({slot.glyph && slot.cell >= 0 ? controller.ShownByte(slot.cell)
                                                    : static_cast<unsigned char>(' '),
                       std::nullopt});
    }
    return drawn;
  }
  const GameView view = ViewOf(controller);
  for (const ShownGlyph& shown : view.shown()) {
    drawn.push_back({shown.byte, shown.color == kNoColor
                                     ? std::nullopt
                                     : std::optional(controller.scheme().RgbOf(shown.color))});
  }
  return drawn;
}

std::vector<Glyph> DrawnGlyphPixels(MainController& controller) {
  if (!RulesKnown(controller)) {
    const NameStrip& strip = controller.strip();
    std::vector<Glyph> glyphs;
    for (int k = 1; k <= LastGlyphSlot(strip); ++k) {
      glyphs.push_back(strip.slot(k).glyph.value_or(Glyph{}));
    }
    return glyphs;
  }
  InGamePreview preview(controller.color_sheets());
  preview.Update(controller.game_rules(), controller.strip(), controller.mode(),
                 controller.source_sheet());
  return preview.glyphs();
}

Canvas NamePicture(MainController& controller, const PictureOptions& options) {
  return RenderNamePicture(DrawnGlyphPixels(controller), options,
                           TextShadowOffset(controller.game_rules()));
}

std::string NameText(const MainController& controller, CopyForm form) {
  return NameAs(form, DrawnName(controller), FaceOfMode(controller.game_mode()));
}

void CopyNameAs(const MainController& controller, CopyForm form, platform::Clipboard& clipboard,
                platform::Messages& messages) {
  const std::vector<DrawnGlyph> drawn = DrawnName(controller);
  if (drawn.empty()) {
    messages.Show(kNoNameToShow);
    return;
  }
  clipboard.SetText(NameAs(form, drawn, FaceOfMode(controller.game_mode())));
}

void CopyNamePicture(MainController& controller, platform::Files& files,
                     platform::Clipboard& clipboard, platform::Messages& messages) {
  PictureOptions options = ReadPictureOptions(files);
  options.scale = kCopiedPictureScale;
  const Canvas picture = NamePicture(controller, options);
  if (picture.pixels.empty()) {
    messages.Show(kNoNameToShow);
    return;
  }
  clipboard.SetImage(picture);
}

PictureOptions ReadPictureOptions(platform::Files& files) {
  return ParsePictureOptions(ReadSetting(files, kPictureOptionsKey)).value_or(PictureOptions{});
}

void ExportNamePicture(MainController& controller, const PictureOptions& options,
                       const PictureExportServices& services) {
  const Canvas picture = NamePicture(controller, options);
  if (picture.pixels.empty()) {
    services.messages.Show(kNoNameToShow);
    return;
  }
  if (const std::optional<Failure> failure =
          WriteSetting(services.files, kPictureOptionsKey, PictureOptionsText(options))) {
    services.messages.Show(FailureMessage(kPictureOptionsNotSaved, *failure));
  }
  platform::SaveFileRequest request;
  request.title = kExportPictureTitle;
  request.filters = {{"PNG pictures (*.png)", "*.png"}};
  request.initial_name = "name.png";
  request.default_extension = "png";
  const std::optional<platform::SavedFile> file = services.dialogs.SaveFile(request);
  if (!file || file->path.empty()) return;
  if (const std::optional<Failure> failure = services.pictures.SavePng(file->path, picture)) {
    services.messages.Show(FailureMessage(*failure));
    return;
  }
  services.messages.Show(kExportedPictureMessage + file->path);
}

}  // namespace sigil::app
