#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "part_report.h"
#include "platform/base/string.h"
#include "vornug/document/user_options.h"

namespace {

constexpr int kAllRead = 0;
constexpr int kSomeNotWhole = 1;  // refused, or read with loss
constexpr int kBadUsage = 2;

// NAME=VALUE; false when there is no "=" or no name.
bool SplitOption(const std::string& text, std::pair<std::string, std::string>& option) {
  const auto equals = text.find('=');
  if (equals == std::string::npos || equals == 0) return false;
  option = {text.substr(0, equals), text.substr(equals + 1)};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Reads NX part files as the translation framework would, and shows what its exporters would receive.",
               "ugread"};
  app.set_version_flag("--version", std::string("ugread ") + UGREAD_VERSION);
  bool json = false;
  bool noPmi = false;
  ugread::ReadSettings settings;
  std::vector<std::string> optionTexts;
  std::vector<std::string> files;
  app.add_flag("--json", json, "one JSON object per file, a line each, in place of the summary");
  app.add_flag("--header", settings.headerOnly, "load the header only");
  app.add_flag("--no-pmi", noPmi, "don't ask for the PMI and visualization representations");
  app.add_flag("--direct", settings.direct, "use the direct document");
  app.add_flag("--verbose", settings.verbose, "also the file-header lines on standard error");
  std::string extract;
  app.add_option("--extract", extract, "keep each body's Parasolid file in DIR")->type_name("DIR");
  app.add_option("-O", optionTexts, "a translation or document option, by its own name; may repeat")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false);
  app.add_option("FILE", files, "part files")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? kAllRead : kBadUsage;
  }
  settings.pmi = !noPmi;
  if (!extract.empty()) {
    std::error_code error;
    if (!std::filesystem::is_directory(extract, error)) {
      std::cerr << "ugread: --extract needs a directory that exists, not \"" << ugread::TerminalSafe(extract) << "\"\n";
      return kBadUsage;
    }
    settings.extractDirectory = extract;
  }

  for (const std::string& text : optionTexts) {
    std::pair<std::string, std::string> option;
    if (!SplitOption(text, option)) {
      std::cerr << "ugread: -O takes NAME=VALUE, not \"" << ugread::TerminalSafe(text) << "\"\n";
      return kBadUsage;
    }
    if (VORNUgFindUserOptionPlace(VORNString::FromUtf8(option.first)) == VORNUgUserOptionPlace::kUnknown) {
      std::cerr << "ugread: warning: unknown option \"" << ugread::TerminalSafe(option.first) << "\" is ignored\n";
      continue;
    }
    settings.options.push_back(option);
  }

  int refused = 0;
  int withLoss = 0;
  int withWarnings = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& file = files[i];
    settings.fileNumber = static_cast<int>(i) + 1;
    const ugread::PartReport report = ugread::ReadPart(file, settings);
    if (report.error) {
      ++refused;
    } else if (!report.Complete()) {
      ++withLoss;
    }
    if (!report.warnings.empty()) ++withWarnings;
    std::cout << (json ? ugread::ToJson(report) + "\n" : ugread::ToSummary(report)) << std::flush;
  }
  if (files.size() > 1) {
    const int whole = static_cast<int>(files.size()) - refused - withLoss;
    std::cerr << "ugread: " << files.size() << " files: " << whole << " read, " << refused << " refused, " << withLoss
              << " read with loss, " << withWarnings << " with warnings\n";
  }
  return refused + withLoss > 0 ? kSomeNotWhole : kAllRead;
}
