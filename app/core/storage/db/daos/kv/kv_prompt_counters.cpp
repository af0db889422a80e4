#include "app/core/storage/db/daos/kv/kv_prompt_counters.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

std::optional<qint64> decimal(const QMap<QString, QString>& rows, const QString& key) {
  const auto it = rows.constFind(key);
  if (it == rows.cend()) return std::nullopt;
  bool ok = false;
  const qint64 value = it.value().toLongLong(&ok, 10);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

QSet<QString> KvPromptCounters::keys() const {
  return {sessionsKey(), firstSeenMsKey(), lastPromptMsKey(), promptCountKey(), doneKey()};
}

PromptCounts KvPromptCounters::parse(const QMap<QString, QString>& rows) const {
  PromptCounts counts;
  counts.done = rows.value(doneKey()) == u"1"_s;
  counts.firstSeenMs = decimal(rows, firstSeenMsKey());
  counts.lastPromptMs = decimal(rows, lastPromptMsKey());
  counts.promptCount = decimal(rows, promptCountKey()).value_or(0);
  counts.sessionCount = decimal(rows, sessionsKey()).value_or(0);
  return counts;
}

QCoro::Task<PromptCounts> KvPromptCounters::registerSession(PromptCounts counts, qint64 nowMs) const {
  auto kv = kv_;
  const QString sessions = sessionsKey();
  const QString firstSeen = firstSeenMsKey();
  counts.sessionCount += 1;
  co_await kv->setString(sessions, QString::number(counts.sessionCount));
  if (!counts.firstSeenMs) {
    co_await kv->setString(firstSeen, QString::number(nowMs));
    counts.firstSeenMs = nowMs;
  }
  co_return counts;
}

QCoro::Task<> KvPromptCounters::markPromptShown(PromptCounts counts, qint64 nowMs) const {
  auto kv = kv_;
  const QString lastPrompt = lastPromptMsKey();
  const QString promptCount = promptCountKey();
  co_await kv->setString(lastPrompt, QString::number(nowMs));
  co_await kv->setString(promptCount, QString::number(counts.promptCount + 1));
}

QCoro::Task<> KvPromptCounters::markDone() const {
  auto kv = kv_;
  co_await kv->setString(doneKey(), u"1"_s);
}

}  // namespace halvoren
