#pragma once

#include "platform/base/containers.h"
#include "platform/base/string.h"
#include "vornug/export.h"

// The font of one piece of annotation text: a plain value. Lengths are in the annotation's file units, the angle in
// degrees, the colour red, green, blue in 0..1.
struct VORNUG_API VORNUgFontInfo {
  int leadingNumber = 0;
  VORNString fontName = "Courier";
  bool firstFlag = true;
  float height = 3.5f;
  float secondValue = 0.0f;
  bool secondFlag = false;
  float thirdValue = 1.0f;
  float angle = 0.0f;
  float horizontalSpacing = 1.0f;
  float aspectRatio = 1.0f;
  // The line-pitch factor of the text block.
  float fourthValue = 1.0f;
  // Negative: not set.
  float textBlockWidth = -1.0f;
  VORNDynamicArray<double> colour{0.0, 0.0, 0.0};
};
