#pragma once

// Symbols of the reader library that the framework and the exporters may use.
#define VORNUG_API __attribute__((visibility("default")))
