/*
 * Turns the command line into one set of read settings, reads the named part files one after
 * another with it, and prints a JSON line or a summary for each on standard output. Usage is
 * checked in full before the first file is read, so a bad option or directory ends the run with no
 * output for any part. A file that is refused or read with loss doesn't stop the loop; it is
 * counted, and the counts decide the exit status and the closing totals on standard error.
 */
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "part_report.h"
#include "platform/base/string.h"
#include "vornug/document/user_options.h"
#include "vornug/engine/system.h"

namespace {

constexpr int kAllRead = 0;
constexpr int kSomeNotWhole = 1;  // refused, or read with loss
constexpr int kBadUsage = 2;

// NAME=VALUE; false when there is no "=" or no name.
bool SplitOption(const std::string& text, std::pair<std::string, std::string>& option) {
  // The first "=" divides the text, so a value may hold more of them: "A=b=c" gives the name "A"
  // and the value "b=c". "A=" is accepted with an empty value, while "=b" is refused.
  const auto equals = text.find('=');
  if (equals == std::string::npos || equals == 0) return false;
  option = {text.substr(0, equals), text.substr(equals + 1)};
  return true;
}

// Puts a file's JSON line on standard output in one write where the system takes it whole, after anything the
// stream still holds. A write that fails is not reported.
void WriteLine(std::string_view text) {
  std::cout.flush();
  while (!text.empty()) {
    // A write may take only part of the text, as a pipe can; the loop then goes on with what is
    // left. An interrupted call is repeated, and any other failure drops the rest of the line.
    const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

constexpr const char* kFooter = R"(Example:
  ugread part.prt                     a summary of the part
  ugread --json -O ReadVisibleLayerOnly=false *.prt > parts.jsonl

Exit status:
  0  every file was read whole
  1  a file was refused, or read with loss (a section that could not be loaded, a record read past its end,
     a body file that could not be written); the other files are still read
  2  bad usage

Warnings and errors go to standard error, each with its file's name; --options lists the -O names.
)";

// Every -O name with its default and what it does.
void PrintOptions() {
  VORNUgLoader();
  for (const VORNUgUserOptionNote& option : VORNUgListUserOptions()) {
    std::string line = "  " + option.name;
    if (!option.byDefault.empty()) line += "=" + option.byDefault;
    // Notes start at column 48: "  abc=1" is 7 characters and gets 41 spaces. A line already 48 or
    // longer gets one space, which also keeps the unsigned subtraction from wrapping around.
    line += std::string(line.size() < 48 ? 48 - line.size() : 1, ' ') + option.note;
    std::cout << line << '\n';
  }
  VORNUgUnloader();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Reads NX part files as the translation framework would and shows what its exporters would receive: "
               "the header, the bodies, the part's attributes, and what could not be read.",
               "ugread"};
  app.footer(kFooter);
  app.set_version_flag("--version", std::string("ugread ") + UGREAD_VERSION);
  // CLI11 keeps references to these variables and fills them in during the parse, so they must
  // outlive it and hold their final values only afterwards.
  bool asJson = false;
  bool noPmi = false;
  ugread::ReadSettings settings;
  std::vector<std::string> optionTexts;
  std::vector<std::string> files;
  app.add_flag("--json", asJson, "one JSON object per file, a line each, in place of the summary");
  app.add_flag("--header", settings.headerOnly, "load the header only");
  app.add_flag("--no-pmi", noPmi, "don't ask for the PMI and visualization representations");
  app.add_flag("--direct", settings.direct, "use the direct document");
  app.add_flag("--verbose", settings.verbose, "also the file-header lines on standard error");
  std::string extract;
  app.add_option("--extract", extract, "keep each body's Parasolid file in DIR")->type_name("DIR");
  // A value without "=" is refused while the command line is read, before a file it may have taken is missed.
  app.add_option("-O", optionTexts, "a translation or document option, by its own name; may repeat")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false)
      ->check(CLI::Validator(
          [](std::string& text) {
            std::pair<std::string, std::string> option;
            // An empty string tells CLI11 that the value is accepted; any other text is the error
            // it shows.
            return SplitOption(text, option) ? std::string()
                                             : "NAME=VALUE is needed, not \"" + ugread::TerminalSafe(text) + "\"";
          },
          ""));
  bool listOptions = false;
  app.add_flag("--options", listOptions, "list every option name with its default and what it does");
  app.add_option("FILE", files, "part files");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help and version requests also arrive here as exceptions, with status 0. CLI11's various
    // error codes are all folded into the one documented for bad usage.
    const int status = app.exit(error);
    return status == 0 ? kAllRead : kBadUsage;
  }
  // Handled before the check for files, so --options works without a FILE.
  if (listOptions) {
    PrintOptions();
    return kAllRead;
  }
  if (files.empty()) {
    std::cerr << "ugread: no FILE given\nRun with --help for more information.\n";
    return kBadUsage;
  }
  settings.pmi = !noPmi;
  if (!extract.empty()) {
    std::error_code error;
    // The overload with an error code doesn't throw: a path that is missing or can't be examined
    // simply gives false.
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
    // An unknown name costs only a warning: it is left out of the settings and doesn't change the
    // exit status. Known ones are kept in command-line order, repeats included.
    if (VORNUgFindUserOptionPlace(VORNString::FromUtf8(option.first)) == VORNUgUserOptionPlace::kUnknown) {
      std::cerr << "ugread: warning: unknown option \"" << ugread::TerminalSafe(option.first) << "\" is ignored\n";
      continue;
    }
    settings.options.push_back(option);
  }

  int refused = 0;
  int withLoss = 0;
  int withWarnings = 0;
  // One text for every file's JSON: its room is taken once for the largest.
  std::string json;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& file = files[i];
    // Counted from 1 by position on the command line, so refused files use up a number too.
    settings.fileNumber = static_cast<int>(i) + 1;
    const ugread::PartReport report = ugread::ReadPart(file, settings);
    // A file counts as refused or as read with loss, not both, which the subtraction for the
    // totals relies on. Warnings are counted separately and may overlap with either.
    if (report.error) {
      ++refused;
    } else if (!report.Complete()) {
      ++withLoss;
    }
    if (!report.warnings.empty()) ++withWarnings;
    if (asJson) {
      ugread::WriteJson(report, json);
      json += '\n';
      WriteLine(json);
    } else {
      std::cout << ugread::ToSummary(report) << std::flush;
    }
  }
  if (files.size() > 1) {
    // With 5 files, 1 refused and 2 read with loss, 2 are reported as read and the exit status is
    // 1.
    const int whole = static_cast<int>(files.size()) - refused - withLoss;
    std::cerr << "ugread: " << files.size() << " files: " << whole << " read, " << refused << " refused, " << withLoss
              << " read with loss, " << withWarnings << " with warnings\n";
  }
  return refused + withLoss > 0 ? kSomeNotWhole : kAllRead;
}
