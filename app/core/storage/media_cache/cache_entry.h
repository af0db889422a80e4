// CacheEntry: what a file cache keeps about one stored file, as it hands it to and takes it from its index.
//
//   CacheEntry e{.url = url, .key = u"media:42:preview"_s, .relativePath = u"3f…a1.jpg"_s,
//                .validTill = until};
//   e = co_await index->insert(e);      // now carries its id and touched time
//
// A plain value.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct CacheEntry {
  std::optional<qint64> id;  // absent before the first insert
  QString url;
  QString key;
  QString relativePath;  // relative to the cache's directory; never derived from the key's text
  foundation::DateTime validTill;
  std::optional<QString> eTag;
  std::optional<qint64> length;
  std::optional<foundation::DateTime> touched;

  bool operator==(const CacheEntry&) const = default;
};

}  // namespace halvoren
