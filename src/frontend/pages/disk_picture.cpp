#include "frontend/pages/disk_picture.h"

#include "platform/sketch.h"
#include "platform/theme.h"

namespace {

struct DiskColors {
  ImU32 shell;
  ImU32 recess;
  ImU32 shutter;
  ImU32 label;
};

constexpr DiskColors kDisk = {IM_COL32(70, 100, 214, 255), IM_COL32(50, 74, 170, 255),
                              IM_COL32(198, 204, 222, 255), IM_COL32(242, 241, 234, 255)};
constexpr DiskColors kNoDisk = {IM_COL32(42, 46, 70, 255), IM_COL32(33, 36, 57, 255),
                                IM_COL32(58, 63, 92, 255), IM_COL32(20, 22, 37, 255)};
constexpr ImU32 kLabelRule = IM_COL32(176, 184, 210, 255);

// A real disk, at a pixel to the millimetre.
const ImVec2 kSize(90, 94);

void DrawShell(const Sketch& sketch, const DiskColors& colors) {
  // The corner that is cut off keeps a disk from going in upside down.
  sketch.Shape({{0, 2}, {2, 0}, {83, 0}, {90, 7}, {90, 92}, {88, 94}, {2, 94}, {0, 92}},
               colors.shell);
  sketch.Shape({{6, 5}, {9, 10}, {3, 10}}, colors.recess);
  sketch.Box({2, 84}, {6, 88}, kColorWell);  // the write-protect hole

  sketch.Box({14, 0}, {72, 33}, colors.recess, 2);
  sketch.Box({26, 0}, {71, 32}, colors.shutter, 2);
  sketch.Box({53, 4}, {64, 28}, colors.recess, 1);

  sketch.Box({8, 40}, {82, 94}, colors.recess, 3);
  sketch.Box({10, 42}, {80, 92}, colors.label, 2);
}

void DrawBlankLabel(const Sketch& sketch) {
  sketch.Box({10, 46}, {80, 49}, kColorError);
  sketch.Box({10, 49}, {80, 52}, kColorWarning);
  sketch.Box({10, 52}, {80, 55}, kColorGood);
  for (const float y : {65, 74, 83}) sketch.Box({16, y}, {74, y + 1}, kLabelRule);
}

}  // namespace

void DiskPicture_Draw(bool hasDisk) {
  const Sketch sketch;
  DrawShell(sketch, hasDisk ? kDisk : kNoDisk);
  if (hasDisk) {
    DrawBlankLabel(sketch);
  } else {
    const FontScope font(Font::Heading);
    sketch.CentredText({45, 67}, "NO DISK", kColorDimText);
  }
  ImGui::Dummy(kSize);
}
