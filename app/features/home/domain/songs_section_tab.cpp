#include "app/features/home/domain/songs_section_tab.h"

namespace halvoren {

QString songsSectionTabName(SongsSectionTab tab) {
  return tab == SongsSectionTab::sets ? QStringLiteral("sets") : QStringLiteral("catalog");
}

std::optional<SongsSectionTab> songsSectionTabFromName(const QString& name) {
  if (name == QLatin1String("catalog")) return SongsSectionTab::catalog;
  if (name == QLatin1String("sets")) return SongsSectionTab::sets;
  return std::nullopt;
}

}  // namespace halvoren
