#pragma once

#include <cstdint>

#include "platform/base/containers.h"
#include "platform/base/string.h"
#include "vornug/export.h"

// The font of one piece of annotation or visual text: a plain value, copied field by field.
class VORNUG_API VORNUgFontInfo {
 public:
  std::int32_t leadingNumber = 0;
  VORNString fontName = "Courier";
  bool firstFlag = true;
  // Character height, in file length units.
  float height = 3.5F;
  float secondValue = 0.0F;
  bool secondFlag = false;
  float thirdValue = 1.0F;
  // Text angle, degrees.
  float angle = 0.0F;
  float horizontalSpacing = 1.0F;
  float aspectRatio = 1.0F;
  // Line-pitch factor of the text block.
  float fourthValue = 1.0F;
  // Width of the text block; negative when not set.
  float textBlockWidth = -1.0F;
  // Red, green and blue, 0 to 1.
  VORNDynamicArray<double> colour = VORNDynamicArray<double>(3, 0.0);
};
