// LruChannelSet: channel names in least-recently-used order with a capacity.
//
//   LruChannelSet set(120);
//   QStringList evicted = set.touch(u"chat:42"_s);   // the names pushed out, oldest first
//   set.channels();                                   // kept names, least recently used first
//
// A plain value; UI thread only like its owner.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace halvoren {

class LruChannelSet {
 public:
  explicit LruChannelSet(int capacity) : capacity_(capacity) {}

  // Moves a known channel to the most recent end (no evictions) or adds a new one there and evicts the
  // least recently used names beyond the capacity.
  QStringList touch(const QString& channel);
  QStringList channels() const { return channels_; }
  int capacity() const { return capacity_; }

 private:
  int capacity_;
  QStringList channels_;
};

}  // namespace halvoren
