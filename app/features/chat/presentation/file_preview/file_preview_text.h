// readFilePreviewText: the beginning of a downloaded text file as the file preview shows it: at most
// 524,288 bytes decoded as UTF-8 (malformed sequences replaced), whether the file is longer, and whether a
// zero byte marks it as binary.
//
//   FilePreviewText t = readFilePreviewText(path);   // throws FilePreviewReadError when it cannot be read
//
// Blocking (reads at most 512 KiB); any thread.
#pragma once

#include "foundation/async/error.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

inline constexpr qint64 kFilePreviewTextLimit = 524288;

class FilePreviewReadError : public Error {
 public:
  using Error::Error;
};

struct FilePreviewText {
  std::optional<QString> text;  // none for a binary file
  bool truncated = false;
  bool binary = false;
};

FilePreviewText readFilePreviewText(const QString& path);

}  // namespace halvoren
