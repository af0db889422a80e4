// AppImage-shaped files for the tests and the local backend: the stand-in runtime (runtime.cpp, a program of
// this machine) marked as an AppImage is marked ("AI" 2 at offset 8 of its ELF header, where the real runtime
// carries it), followed by a trailer that tells it what to do when started, as a real AppImage carries its
// file system after its runtime.
//
//   std::string file = appImageStandIn(runtimeBytes, "run /home/me/.mount_Halvoren");
//   std::string file = appImageStandIn(runtimeBytes, "release 3.5.0\nHalvoren 3.5.0 …");
//   standInTrailer(file);   // "run /home/me/.mount_Halvoren"
//
// The trailer's first line is its command (runtime.cpp reads it): "run <folder>" does what the AppImage
// runtime does with the folder it mounted, "release <version>" stands for a published release. Plain C++, so
// that the runtime itself can use it; test equipment, never shipped.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace halvoren::testing {

inline constexpr std::string_view kStandInEnd = "\nHALVOREN-STAND-IN\n";
inline constexpr std::size_t kStandInLengthDigits = 8;

// Where the trailer of a stand-in file starts; npos when it carries none.
inline std::size_t standInTrailerStart(std::string_view bytes) {
  const std::size_t tail = kStandInEnd.size() + kStandInLengthDigits;
  if (bytes.size() < tail || !bytes.ends_with(kStandInEnd)) return std::string_view::npos;
  std::size_t length = 0;
  for (const char digit : bytes.substr(bytes.size() - tail, kStandInLengthDigits)) {
    if (digit < '0' || digit > '9') return std::string_view::npos;
    length = length * 10 + static_cast<std::size_t>(digit - '0');
  }
  return length > bytes.size() - tail ? std::string_view::npos : bytes.size() - tail - length;
}

// The trailer of a stand-in file, empty when it carries none.
inline std::string standInTrailer(std::string_view bytes) {
  const std::size_t start = standInTrailerStart(bytes);
  if (start == std::string_view::npos) return {};
  return std::string(bytes.substr(start, bytes.size() - kStandInEnd.size() - kStandInLengthDigits - start));
}

// `runtime` (the stand-in runtime's own bytes, with or without a trailer) marked as an AppImage and carrying
// `trailer`; empty when `runtime` is no ELF program.
inline std::string appImageStandIn(std::string_view runtime, std::string_view trailer) {
  const std::size_t start = standInTrailerStart(runtime);
  std::string file(start == std::string_view::npos ? runtime : runtime.substr(0, start));
  if (file.size() < 16 || file.compare(0, 4, "\177ELF") != 0) return {};
  file.replace(8, 3, std::string("AI\x02", 3));
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08zu", trailer.size());
  file.append(trailer);
  file.append(digits);
  file.append(kStandInEnd);
  return file;
}

}  // namespace halvoren::testing
