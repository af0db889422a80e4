#include "app/core/realtime/lru_channel_set.h"

namespace halvoren {

QStringList LruChannelSet::touch(const QString& channel) {
  if (const auto index = channels_.indexOf(channel); index >= 0) {
    channels_.move(index, channels_.size() - 1);
    return {};
  }
  channels_.append(channel);
  QStringList evicted;
  while (channels_.size() > capacity_) evicted.append(channels_.takeFirst());
  return evicted;
}

}  // namespace halvoren
