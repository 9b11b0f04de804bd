#include "platform/storage/compound_file.h"

#include <algorithm>
#include <fstream>

namespace VORNStorage {

bool IsStorageFile(const VORNFilePath& path) {
  static constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::ifstream in(path.Native(), std::ios::binary);
  unsigned char head[8] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  return std::equal(head, head + 8, kSignature);
}

}  // namespace VORNStorage
