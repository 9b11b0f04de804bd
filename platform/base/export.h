#pragma once

// Symbols of the platform library that callers outside it may use.
#define VORN_PLATFORM_API __attribute__((visibility("default")))
