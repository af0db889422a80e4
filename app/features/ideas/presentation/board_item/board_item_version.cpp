#include "app/features/ideas/presentation/board_item/board_item_version.h"

#include "app/core/config/config_providers.h"

#include <QtCore/QList>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// "1.2.3+45" → {1, 2, 3}; none when a piece is not a decimal integer.
std::optional<QList<qint64>> versionNumbers(const QString& text) {
  const QString core = text.section(u'+', 0, 0);
  QList<qint64> numbers;
  for (const QString& piece : core.split(u'.')) {
    const QString trimmed = piece.trimmed();
    bool ok = false;
    const qint64 n = trimmed.toLongLong(&ok, 10);
    if (!ok || trimmed.isEmpty() || !(trimmed.front().isDigit() || trimmed.front() == u'-'))
      return std::nullopt;
    numbers.append(n);
  }
  return numbers;
}

}  // namespace

bool isVersionOlder(const QString& current, const QString& target) {
  const std::optional<QList<qint64>> mine = versionNumbers(current);
  const std::optional<QList<qint64>> theirs = versionNumbers(target);
  if (!mine || !theirs) return false;
  for (qsizetype i = 0; i < theirs->size(); ++i) {
    const qint64 a = i < mine->size() ? mine->at(i) : 0;
    const qint64 b = theirs->at(i);
    if (a != b) return a < b;
  }
  return false;
}

const foundation::Provider<std::optional<QString>> currentAppVersionProvider =
    foundation::Provider<std::optional<QString>>::autoDispose(
        u"currentAppVersionProvider"_s, [](foundation::Ref& ref) -> std::optional<QString> {
          const std::optional<AppVersion> version = ref.watch(appVersionProvider);
          if (!version || version->version.isEmpty()) return std::nullopt;
          return version->buildNumber.isEmpty() ? version->version
                                                : version->version + u'+' + version->buildNumber;
        });

}  // namespace halvoren
