#include "tests/e2e/heard_events.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <algorithm>

QString HeardEvent::line() const {
  QString text = event + QLatin1Char(' ') + role + QStringLiteral(": ") + name;
  if (!entered.isEmpty()) text = QStringLiteral("[into ") + entered + QStringLiteral("] ") + text;
  if (!description.isEmpty()) text += QStringLiteral(" — ") + description;
  if (!value.isEmpty()) text += QStringLiteral(" = ") + value;
  if (!dialogRole.isEmpty()) {
    text += QStringLiteral(" (in ") + dialogRole + QStringLiteral(": ") + dialogName;
    if (!dialogDescription.isEmpty()) text += QStringLiteral(" — ") + dialogDescription;
    text += QLatin1Char(')');
  }
  if (!childRole.isEmpty())
    text += QStringLiteral(" [") + childRole + QStringLiteral(": ") + childName + u']';
  return text;
}

QList<HeardEvent> readHeard(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QList<HeardEvent> heard;
  // Only whole lines: the reader may be writing the last one.
  QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
  lines.removeLast();
  for (const QString& line : std::as_const(lines)) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() < 5) continue;
    HeardEvent event{fields[0], fields[1], fields[2], fields[3], fields[4], {}, {}, {}, {}, {}, {}};
    if (fields.size() >= 8) {
      event.dialogRole = fields[5];
      event.dialogName = fields[6];
      event.dialogDescription = fields[7];
    }
    if (fields.size() >= 10) {
      event.childRole = fields[8];
      event.childName = fields[9];
    }
    if (fields.size() >= 11) event.entered = fields[10];
    heard.append(event);
  }
  return heard;
}

std::string transcript(const QList<HeardEvent>& heard, qsizetype from) {
  std::string text;
  for (qsizetype i = from; i < heard.size(); ++i) text += "  " + heard[i].line().toStdString() + '\n';
  return text.empty() ? std::string("  (nothing)\n") : text;
}

SentEvents readSent(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  SentEvents sent;
  QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
  lines.removeLast();
  for (const QString& line : std::as_const(lines)) {
    if (line.startsWith(QStringLiteral("# dropped ")))
      sent.dropped += line.mid(10).toLongLong();
    else if (!line.isEmpty())
      sent.events << line;
  }
  return sent;
}

std::string SentEvents::tally(qsizetype from) const {
  QHash<QString, int> counts;
  for (qsizetype i = from; i < events.size(); ++i) ++counts[events[i].section(QLatin1Char(' '), 0, -2)];
  QList<std::pair<QString, int>> kinds(counts.keyValueBegin(), counts.keyValueEnd());
  std::sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string text;
  for (const auto& [kind, count] : kinds)
    text += "  " + kind.toStdString() + " ×" + std::to_string(count) + '\n';
  return text.empty() ? std::string("  (nothing)\n") : text;
}
