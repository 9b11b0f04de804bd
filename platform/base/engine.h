#pragma once

#include <string_view>

#include "platform/base/export.h"
#include "platform/base/result.h"
#include "platform/base/string.h"

// A named object of the framework that carries the result of what it last did.
class VORN_PLATFORM_API Gk_Marker {
 public:
  explicit Gk_Marker(VORNString name, VORNResult result = kVORNSuccess)
      : name_(std::move(name)), result_(result) {}
  virtual ~Gk_Marker() = default;
  Gk_Marker(const Gk_Marker&) = default;
  Gk_Marker(Gk_Marker&&) = default;
  Gk_Marker& operator=(const Gk_Marker&) = default;
  Gk_Marker& operator=(Gk_Marker&&) = default;

  const VORNString& GetName() const { return name_; }
  VORNResult GetResult() const { return result_; }
  void SetResult(VORNResult result) { result_ = result; }

 private:
  VORNString name_;
  VORNResult result_;
};

// Where an engine's formatted output ends up.
class VORN_PLATFORM_API VORNOutputStream {
 public:
  virtual ~VORNOutputStream() = default;
  virtual void Write(std::string_view text) = 0;
};

// Formats output into an output stream; with no stream installed, output is dropped.
class VORN_PLATFORM_API VORNStreamFormatter {
 public:
  VORNStreamFormatter() = default;
  explicit VORNStreamFormatter(VORNOutputStream* stream) : stream_(stream) {}

  // The formatter does not own the stream.
  void SetOutputStream(VORNOutputStream* stream) { stream_ = stream; }
  VORNOutputStream* GetOutputStream() const { return stream_; }

  VORNStreamFormatter& operator<<(std::string_view text);

 private:
  VORNOutputStream* stream_ = nullptr;
};

// A translation engine of the framework: one per library, started and stopped by the framework, which may nest
// starts. The engine's name is its marker's name.
class VORN_PLATFORM_API Gk_Engine : public Gk_Marker {
 public:
  explicit Gk_Engine(const Gk_Marker& marker) : Gk_Marker(marker) {}

  virtual void setAmbient(bool ambient) = 0;
  virtual void startEngine() = 0;
  virtual void stopEngine() = 0;
  // The engine's name.
  virtual VORNString shortName() const;
  // The file extension the engine writes; empty for an engine that only reads.
  virtual VORNString exportExtn() const;
  // The file-dialog filter of the files the engine handles; empty when it names none.
  virtual VORNString fileSelector() const;
};
