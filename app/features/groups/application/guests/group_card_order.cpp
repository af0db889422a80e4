#include "app/features/groups/application/guests/group_card_order.h"

#include <algorithm>

namespace halvoren {

QString groupCardNameKey(const QString& name) {
  QString key = name.toLower();
  key.replace(QChar(0x0451), QChar(0x0435));
  return key;
}

QList<api::GroupPublicCard> sortGroupCards(QList<api::GroupPublicCard> cards) {
  QList<api::GroupPublicCard> near;
  QList<std::pair<QString, api::GroupPublicCard>> named;
  for (api::GroupPublicCard& card : cards) {
    if (card.distanceKm) {
      near.append(std::move(card));
    } else {
      QString key = groupCardNameKey(card.name);
      named.append({std::move(key), std::move(card)});
    }
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return *a.distanceKm < *b.distanceKm; });
  std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
    const int byName = QString::compare(a.first, b.first, Qt::CaseSensitive);
    if (byName != 0) return byName < 0;
    return a.second.id < b.second.id;
  });
  QList<api::GroupPublicCard> ordered = std::move(near);
  ordered.reserve(ordered.size() + named.size());
  for (auto& entry : named) ordered.append(std::move(entry.second));
  return ordered;
}

}  // namespace halvoren
