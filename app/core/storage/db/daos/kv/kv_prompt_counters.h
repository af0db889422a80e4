// KvPromptCounters: the counters of a prompt that asks now and then (the app rating, the password nudge),
// kept in the key-value table under the prompt's prefix ("app_rating."): the sessions seen, the first
// session's time, the last prompt's time, how many prompts were shown and whether the prompt is done for
// good. A prompt's store keeps its own rows beside these and reads them in the same query.
//
//   KvPromptCounters counters(kv, u"app_rating."_s);
//   const QMap<QString, QString> rows = co_await kv->getMany(counters.keys());
//   PromptCounts c = counters.parse(rows);
//   c = co_await counters.registerSession(c, nowMs);     // counts this session (and the first one's time)
//
// A missing row, or one that is not a decimal integer (digits with an optional sign: "12abc", "1e3" and " 7 "
// are not), counts as none for a time and 0 for a count; "done" is "1" only. Nothing fails but the database
// itself. The writes of one operation run one after another in the order listed. A value; UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class KvDao;

struct PromptCounts {
  bool done = false;
  std::optional<qint64> firstSeenMs;
  std::optional<qint64> lastPromptMs;
  qint64 promptCount = 0;
  qint64 sessionCount = 0;
  bool operator==(const PromptCounts&) const = default;
};

class KvPromptCounters {
 public:
  KvPromptCounters(std::shared_ptr<KvDao> kv, QString prefix)
      : kv_(std::move(kv)), prefix_(std::move(prefix)) {}

  QString sessionsKey() const { return prefix_ + QStringLiteral("sessions"); }
  QString firstSeenMsKey() const { return prefix_ + QStringLiteral("first_seen_ms"); }
  QString lastPromptMsKey() const { return prefix_ + QStringLiteral("last_prompt_ms"); }
  QString promptCountKey() const { return prefix_ + QStringLiteral("prompt_count"); }
  QString doneKey() const { return prefix_ + QStringLiteral("done"); }
  // The five rows.
  QSet<QString> keys() const;

  PromptCounts parse(const QMap<QString, QString>& rows) const;
  // The counts after this session: one more, and the first session's time when there was none.
  QCoro::Task<PromptCounts> registerSession(PromptCounts counts, qint64 nowMs) const;
  QCoro::Task<> markPromptShown(PromptCounts counts, qint64 nowMs) const;
  QCoro::Task<> markDone() const;

 private:
  std::shared_ptr<KvDao> kv_;
  QString prefix_;
};

}  // namespace halvoren
