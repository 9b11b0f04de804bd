// Reading single part files as `ugread` does against the least any reader must do with them, in one run.
//
//   read_bench [CORPUS_DIR] [--rounds N]
//   read_bench --peak full|floor|idle FILE IDS   (one measurement with the sections of those ids, "3,7,9", run in a
//                                                child process by the above)
//
// The full read is what a user of `ugread --json` waits for, file by file: the library started, a document made and
// loaded, the processer and the boundary-representation export run, the report built as JSON text, the document
// gone and the library stopped. Hidden entities and every layer are asked for; even so the full read extracts fewer
// sections than the facts list (a section that no solid-body record places on a layer is not selected, and the
// processer takes only those on the body layers), and it says how many sections its bodies come from. Beside it the
// data reader alone: the container, the file-information pass and the parse, and every listed section extracted. The
// floor reads each file whole and, knowing where each section's data lies in it (found once before timing), inflates
// or copies the data of every listed section behind the header text into temporary files. All three write through
// the same temporary files.
//
// Each round reads every file once each way, one after the other. A way that reads a file just after another way read
// it finds the file's bytes in the processor's caches, which on a small file is a large part of its time: so each
// round starts with the next way in turn, and no way always comes after the others. Each figure is the median of the
// rounds, per file and over all files. The excess of the full read over the floor is fitted over the files as a cost
// per file plus a cost per megabyte. The peak memory is the maximum resident set of a fresh child process that reads
// the largest single part alone, against that of a child that reads nothing.

#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <set>
#include <sstream>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../host/part_report.h"
#include "file/generic_header.h"
#include "platform/base/temporary_file.h"
#include "vornug/engine/system.h"
#include "file/mem_stream.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

struct Piece {
  std::size_t fileOffset = 0;
  std::size_t size = 0;
};

// Where one section's stored data lies in the file, in file order of the stream.
struct SectionPlace {
  int id = 0;
  std::vector<Piece> pieces;
  std::size_t size = 0;
};

struct PartFile {
  fs::path path;
  std::vector<int> sectionIds;
  // Known before timing, for the floor.
  bool compressed = false;
  Bytes header;
  std::vector<SectionPlace> places;
  std::uintmax_t fileSize = 0;
};

Bytes ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::size_t>(in.tellg());
  in.seekg(0);
  Bytes bytes(size);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  return bytes;
}

// What `ugread --json -O TranslateHiddenEntities=true -O ReadVisibleLayerOnly=false FILE` does for one file but
// print; the count of sections its bodies came from. The time spent making the JSON text is added to `jsonTime`.
std::size_t ReadAsUgread(const PartFile& part, std::size_t& jsonBytes, double& jsonTime) {
  ugread::ReadSettings settings;
  settings.options = {{"TranslateHiddenEntities", "true"}, {"ReadVisibleLayerOnly", "false"}};
  const ugread::PartReport report = ugread::ReadPart(part.path.string(), settings);
  const auto start = Clock::now();
  jsonBytes += ugread::ToJson(report).size() + 1;
  jsonTime += std::chrono::duration<double>(Clock::now() - start).count();
  std::set<int> sections;
  for (const ugread::BodyFact& body : report.bodies) sections.insert(body.section);
  return sections.size();
}

// The data reader alone: the file-information pass, the parse, and every listed section extracted.
std::size_t ReadThroughDataReader(const PartFile& part) {
  VORNUgDataReader reader(VORNFilePath(part.path), false);
  if (!reader.IsValid()) return 0;
  reader.ReadFileInfoData();
  reader.ParseForAll();
  reader.ParseForGenericParts();
  std::size_t extracted = 0;
  for (const int id : part.sectionIds) {
    VORNUgPrtSectionInfo* entry = nullptr;
    if (!reader.FindSection(id, entry)) continue;
    entry->ReadGenericFile(&reader);
    VORNFilePath path;
    if (entry->GetTempFilePath(path) == 0) ++extracted;
  }
  return extracted;
}

// The least: one read of the file, then each section's bytes inflated or copied into a temporary file.
std::size_t ReadFloor(const PartFile& part) {
  const Bytes file = ReadWhole(part.path);
  std::size_t extracted = 0;
  Bytes gathered;
  std::vector<std::uint8_t> out(64 * 1024);
  for (const SectionPlace& place : part.places) {
    const std::uint8_t* data = nullptr;
    if (place.pieces.size() == 1) {
      data = file.data() + place.pieces[0].fileOffset;
    } else {
      gathered.clear();
      for (const Piece& p : place.pieces) {
        gathered.insert(gathered.end(), file.begin() + p.fileOffset, file.begin() + p.fileOffset + p.size);
      }
      data = gathered.data();
    }
    VORNTemporaryFile temp(VORNFilePath(part.path.filename()), __FILE__, __LINE__);
    std::FILE* f = temp.GetFile();
    if (!f) continue;
    std::fwrite(part.header.data(), 1, part.header.size(), f);
    bool ok = true;
    if (part.compressed) {
      z_stream z{};
      inflateInit(&z);
      z.next_in = const_cast<Bytef*>(data);
      z.avail_in = static_cast<uInt>(place.size);
      int rc = Z_OK;
      while (rc == Z_OK) {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = out.size() - z.avail_out;
        if (produced > 0 && std::fwrite(out.data(), 1, produced, f) != produced) ok = false;
      }
      ok = ok && rc == Z_STREAM_END;
      inflateEnd(&z);
    } else {
      ok = std::fwrite(data, 1, place.size, f) == place.size;
    }
    if (temp.Close() && ok) ++extracted;
  }
  return extracted;
}

std::size_t SectorSize(const Bytes& file) {
  static const std::uint8_t kSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  if (file.size() < 0x20 || !std::equal(std::begin(kSignature), std::end(kSignature), file.begin())) return 0;
  return std::size_t{1} << (file[0x1E] | (file[0x1F] << 8));
}

// Finds where the stored bytes of a section lie in the file: whole, or, in a structured-storage file, sector piece
// by sector piece. The pieces are checked to give the very bytes.
bool Locate(const Bytes& file, const std::uint8_t* data, std::size_t size, std::size_t streamOffset,
            std::size_t sectorSize, SectionPlace& place) {
  const auto find = [&](const std::uint8_t* bytes, std::size_t n, std::size_t hint) -> std::size_t {
    if (hint + n <= file.size() && std::memcmp(file.data() + hint, bytes, n) == 0) return hint;
    const auto it = std::search(file.begin(), file.end(), bytes, bytes + n);
    return it == file.end() ? std::string::npos : static_cast<std::size_t>(it - file.begin());
  };
  const std::size_t whole = sectorSize == 0 ? find(data, size, 0) : std::string::npos;
  if (whole != std::string::npos) {
    place.pieces.push_back({whole, size});
    return true;
  }
  if (sectorSize == 0) return false;
  std::size_t done = 0, hint = 0;
  while (done < size) {
    const std::size_t at = streamOffset + done;
    const std::size_t n = std::min(size - done, sectorSize - at % sectorSize);
    const std::size_t found = find(data + done, n, hint);
    if (found == std::string::npos) return false;
    place.pieces.push_back({found, n});
    hint = found + n;
    done += n;
  }
  return true;
}

// What the floor needs to know of a part, found with the library before any timing.
bool Prepare(PartFile& part) {
  VORNUgDataReader reader(VORNFilePath(part.path), false);
  if (!reader.IsValid() || !reader.GetStream()) return false;
  part.compressed = reader.IsCompressedFile();
  reader.ParseForGenericParts();
  const std::uint8_t* text = nullptr;
  int length = 0;
  if (reader.GetGenericHeader(text, length)) part.header.assign(text, text + length);
  const Bytes file = ReadWhole(part.path);
  part.fileSize = file.size();
  const std::size_t sectorSize = SectorSize(file);
  VORNUgMemStream& stream = *reader.GetStream();
  stream.SetCompressedFlag(false);
  for (const int id : part.sectionIds) {
    VORNUgPrtSectionInfo* entry = nullptr;
    if (!reader.FindSection(id, entry)) return false;
    vornug::ReadGenericHeaderFields(*entry, stream, reader.GetVersion(), false, nullptr);
    const int size = entry->GetSize();
    const int start = stream.GetOffset();
    if (size <= 0 || size > stream.BytesLeft()) return false;
    SectionPlace place;
    place.id = id;
    place.size = static_cast<std::size_t>(size);
    if (!Locate(file, stream.GetBuffer().data() + start, place.size, static_cast<std::size_t>(start), sectorSize,
                place)) {
      return false;
    }
    part.places.push_back(std::move(place));
  }
  return true;
}

std::vector<PartFile> SingleParts(const fs::path& corpus) {
  std::ifstream in(corpus / "facts.json");
  const auto facts = nlohmann::json::parse(in);
  std::vector<PartFile> parts;
  for (const auto& [name, f] : facts.items()) {
    if (f.value("instances", -1) != 0) continue;
    PartFile part;
    part.path = corpus / name;
    for (const auto& s : f["parasolid"]) part.sectionIds.push_back(s["id"].get<int>());
    parts.push_back(std::move(part));
  }
  return parts;
}

// The high-water mark of this process's resident memory, in bytes. It belongs to the address space, which an exec
// makes anew, so a child started by exec counts nothing of its parent (the process's maximum resident set from
// getrusage would: it carries the forked copy's size across the exec).
long PeakOfSelf() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6) * 1024L;
  }
  return -1;
}

// Peak resident memory, in bytes, of a fresh child running this program with `--peak mode file ids`; -1 when the
// child failed.
long PeakOfChild(const char* self, const char* mode, const PartFile& part) {
  std::string ids;
  for (const int id : part.sectionIds) {
    if (!ids.empty()) ids += ',';
    ids += std::to_string(id);
  }
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    dup2(fds[1], STDOUT_FILENO);
    execl(self, self, "--peak", mode, part.path.c_str(), ids.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::atol(out.c_str());
}

int MeasureOne(const std::string& mode, const fs::path& file, const std::string& ids) {
  if (mode == "idle") {
    std::printf("%ld\n", PeakOfSelf());
    return 0;
  }
  PartFile part;
  part.path = file;
  for (std::size_t at = 0; at < ids.size();) {
    const std::size_t comma = std::min(ids.find(',', at), ids.size());
    part.sectionIds.push_back(std::atoi(ids.substr(at, comma - at).c_str()));
    at = comma + 1;
  }
  int rc = 0;
  if (mode == "full") {
    std::size_t json = 0;
    double jsonTime = 0;
    ReadAsUgread(part, json, jsonTime);
    rc = json > 0 ? 0 : 1;
  } else if (mode == "floor") {
    VORNUgLoader();
    rc = Prepare(part) && ReadFloor(part) == part.sectionIds.size() ? 0 : 1;
    VORNUgUnloader();
  } else {
    rc = 2;
  }
  std::printf("%ld\n", PeakOfSelf());
  return rc;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The ways a file is read, in the order each round takes them.
enum Way { kFull, kDataReader, kFloor, kWays };

// Least squares of y = perFile + perMB * x.
struct Fit {
  double perFile = 0;
  double perMB = 0;
};

Fit FitLine(const std::vector<double>& x, const std::vector<double>& y) {
  const double n = static_cast<double>(x.size());
  if (x.size() < 2) return {};
  const double mx = std::accumulate(x.begin(), x.end(), 0.0) / n;
  const double my = std::accumulate(y.begin(), y.end(), 0.0) / n;
  double sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sxx += (x[i] - mx) * (x[i] - mx);
    sxy += (x[i] - mx) * (y[i] - my);
  }
  if (sxx == 0) return {my, 0};
  const double slope = sxy / sxx;
  return {my - slope * mx, slope};
}

// Sends what is written to a standard stream nowhere while it lives: the messages the full read prints per file.
class Silence {
 public:
  explicit Silence(std::ostream& stream) : stream_(stream), kept_(stream.rdbuf(&nowhere_)) {}
  ~Silence() { stream_.rdbuf(kept_); }
  Silence(const Silence&) = delete;
  Silence& operator=(const Silence&) = delete;

 private:
  struct Nowhere : std::streambuf {
    int overflow(int c) override { return c; }
  } nowhere_;
  std::ostream& stream_;
  std::streambuf* kept_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--peak") {
    const Silence quiet(std::cerr);
    return MeasureOne(argv[2], argv[3], argv[4]);
  }

  fs::path corpus = fs::path(VORNUG_SHARED_DIR) / "corpus";
  int rounds = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      corpus = arg;
    }
  }
  if (!fs::exists(corpus / "facts.json")) {
    std::cerr << "no facts.json in " << corpus << "\n";
    return 2;
  }

  VORNUgLoader();
  std::vector<PartFile> parts = SingleParts(corpus);
  std::vector<PartFile> ready;
  std::size_t sections = 0;
  for (PartFile& part : parts) {
    if (Prepare(part)) {
      sections += part.sectionIds.size();
      ready.push_back(std::move(part));
    } else {
      std::cerr << "left out (its sections could not be placed): " << part.path << "\n";
    }
  }
  VORNUgUnloader();
  constexpr std::uintmax_t kSmall = 100'000;
  std::uintmax_t bytes = 0;
  std::size_t small = 0;
  for (const PartFile& part : ready) {
    bytes += part.fileSize;
    if (part.fileSize < kSmall) ++small;
  }
  std::cout << ready.size() << " single parts, " << bytes / 1e6 << " MB, " << sections << " Parasolid sections; "
            << small << " parts under 100 KB; " << rounds << " rounds\n";

  // times[way][file][round]
  std::vector<std::vector<std::vector<double>>> times(kWays,
                                                      std::vector<std::vector<double>>(ready.size()));
  std::size_t extracted[kWays] = {0, 0, 0};
  std::size_t jsonBytes = 0;
  std::vector<double> jsonTimes;
  {
    const Silence quiet(std::cerr);
    for (int round = 0; round < rounds; ++round) {
      std::size_t n[kWays] = {0, 0, 0};
      jsonBytes = 0;
      double jsonTime = 0;
      for (std::size_t f = 0; f < ready.size(); ++f) {
        const PartFile& part = ready[f];
        for (int step = 0; step < kWays; ++step) {
          const int way = (round + step) % kWays;
          const auto start = Clock::now();
          if (way == kFull) {
            n[way] += ReadAsUgread(part, jsonBytes, jsonTime);
          } else if (way == kDataReader) {
            VORNUgLoader();
            n[way] += ReadThroughDataReader(part);
            VORNUgUnloader();
          } else {
            n[way] += ReadFloor(part);
          }
          times[way][f].push_back(Seconds(Clock::now() - start));
        }
      }
      std::copy(std::begin(n), std::end(n), std::begin(extracted));
      jsonTimes.push_back(jsonTime);
    }
  }

  // Per round, the sum over all files and over the small ones; then the median of the rounds.
  double total[kWays] = {}, totalSmall[kWays] = {};
  for (int way = 0; way < kWays; ++way) {
    std::vector<double> all(static_cast<std::size_t>(rounds)), few(static_cast<std::size_t>(rounds));
    for (std::size_t f = 0; f < ready.size(); ++f) {
      for (int r = 0; r < rounds; ++r) {
        all[r] += times[way][f][r];
        if (ready[f].fileSize < kSmall) few[r] += times[way][f][r];
      }
    }
    total[way] = Median(all);
    totalSmall[way] = Median(few);
  }
  std::printf("full read:   %8.3f s, %6.3f s under 100 KB (bodies from %zu sections, %zu bytes of JSON)\n",
              total[kFull], totalSmall[kFull], extracted[kFull], jsonBytes);
  std::printf("  of which the JSON text: %.3f s\n", Median(jsonTimes));
  std::printf("data reader: %8.3f s, %6.3f s under 100 KB (%zu sections extracted)\n", total[kDataReader],
              totalSmall[kDataReader], extracted[kDataReader]);
  std::printf("floor:       %8.3f s, %6.3f s under 100 KB (%zu sections extracted)\n", total[kFloor],
              totalSmall[kFloor], extracted[kFloor]);
  std::printf("ratio full / floor:        %.2f over all (target at most 1.2), %.2f under 100 KB (at most 3)\n",
              total[kFull] / total[kFloor], totalSmall[kFull] / totalSmall[kFloor]);
  std::printf("ratio data reader / floor: %.2f over all, %.2f under 100 KB\n", total[kDataReader] / total[kFloor],
              totalSmall[kDataReader] / totalSmall[kFloor]);

  // The excess of each file's median over the floor's median, fitted against its size.
  std::vector<double> megabytes, excess, readerExcess;
  for (std::size_t f = 0; f < ready.size(); ++f) {
    const double floor = Median(times[kFloor][f]);
    megabytes.push_back(ready[f].fileSize / 1e6);
    excess.push_back((Median(times[kFull][f]) - floor) * 1e3);
    readerExcess.push_back((Median(times[kDataReader][f]) - floor) * 1e3);
  }
  const Fit fit = FitLine(megabytes, excess);
  const Fit readerFit = FitLine(megabytes, readerExcess);
  std::printf("excess over the floor, full read:   %.3f ms per file + %.3f ms per MB\n", fit.perFile, fit.perMB);
  std::printf("excess over the floor, data reader: %.3f ms per file + %.3f ms per MB\n", readerFit.perFile,
              readerFit.perMB);

  const auto largest = std::max_element(ready.begin(), ready.end(),
                                        [](const PartFile& a, const PartFile& b) { return a.fileSize < b.fileSize; });
  if (largest != ready.end()) {
    const long idle = PeakOfChild(argv[0], "idle", *largest);
    const long full = PeakOfChild(argv[0], "full", *largest);
    const long floor = PeakOfChild(argv[0], "floor", *largest);
    std::printf("largest single part: %s, %.2f MB\n", largest->path.lexically_relative(corpus).c_str(),
                largest->fileSize / 1e6);
    std::printf("peak memory: full read %.1f MB, floor %.1f MB, idle process %.1f MB\n", full / 1e6, floor / 1e6,
                idle / 1e6);
  }
  return 0;
}
