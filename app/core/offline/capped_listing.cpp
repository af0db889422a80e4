#include "app/core/offline/capped_listing.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"

#include "foundation/json/json.h"

namespace halvoren {

ListingProgress ListingProgress::decode(const std::optional<QString>& text) {
  ListingProgress progress;
  if (!text) return progress;
  try {
    const foundation::Json json = foundation::parseJson(text->toUtf8());
    if (!json.is_object() || !json.contains("resumeAt") || !json["resumeAt"].is_string()) return progress;
    progress.resumeAt = QString::fromStdString(json["resumeAt"].get<std::string>());
    for (const foundation::Json& key : json.value("seen", foundation::Json::array())) {
      if (key.is_string()) progress.seen.append(QString::fromStdString(key.get<std::string>()));
    }
  } catch (...) {
    return ListingProgress{};
  }
  return progress;
}

QString ListingProgress::encode() const {
  foundation::Json keys = foundation::Json::array();
  for (const QString& key : seen) keys.push_back(key.toStdString());
  foundation::Json json = {{"resumeAt", resumeAt.value_or(QString()).toStdString()}, {"seen", keys}};
  return QString::fromUtf8(foundation::dumpJson(json));
}

QCoro::Task<ListingProgress> ListingProgress::read(KvDao& kv, QString key) {
  co_return decode(co_await kv.getString(key));
}

QCoro::Task<> ListingProgress::write(KvDao& kv, QString key, ListingProgress progress, WriteTicket ticket) {
  if (!progress.resumeAt)
    co_await kv.remove(key);
  else
    co_await kv.setStringFor(key, progress.encode(), ticket);
}

QCoro::Task<ListingPass> readListingPass(ListingFetch fetch, int maxPages, std::optional<QString> from,
                                         SessionStamp stamp, std::optional<QString> workspaceId) {
  const auto holds = [&] { return workspaceId ? stamp.holdsFor(*workspaceId) : stamp.holds(); };
  if (!holds()) co_return ListingPass{ListingEnd::stale, std::nullopt};
  std::optional<QString> at = std::move(from);
  for (int page = 0; page < maxPages; ++page) {
    const ListingPage read = co_await fetch(at);
    if (!holds()) co_return ListingPass{ListingEnd::stale, std::nullopt};
    if (read.last) co_return ListingPass{ListingEnd::complete, std::nullopt};
    if (!read.next) co_return ListingPass{ListingEnd::lost, std::nullopt};
    at = read.next;
  }
  co_return ListingPass{ListingEnd::capped, at};
}

ListingOutcome listingOutcome(const ListingPass& pass, const ListingProgress& before,
                              const QStringList& seenNow) {
  ListingOutcome outcome;
  switch (pass.end) {
    case ListingEnd::complete:
      outcome.reconcile = true;
      outcome.keep = before.seen;
      break;
    case ListingEnd::capped:
      outcome.progress.resumeAt = pass.resumeAt;
      outcome.progress.seen = before.seen + seenNow;
      break;
    case ListingEnd::lost:
    case ListingEnd::stale:
      break;
  }
  return outcome;
}

QList<qint64> listingIds(const QStringList& keys) {
  QList<qint64> ids;
  ids.reserve(keys.size());
  for (const QString& key : keys) ids.append(key.toLongLong());
  return ids;
}

QCoro::Task<> syncCappedListing(std::shared_ptr<KvDao> kv, QString key, ListingFetch fetch, int maxPages,
                                SessionStamp stamp, WriteTicket ticket, QString workspaceId,
                                std::function<ListingRead()> collect,
                                std::function<void(ListingPass&)> adjust) {
  // GCC 12 miscompiles a co_await inside a conditional expression.
  ListingProgress before;
  if (kv) before = co_await ListingProgress::read(*kv, key);
  ListingPass pass;
  std::exception_ptr failure;
  try {
    pass = co_await readListingPass(std::move(fetch), maxPages, before.resumeAt, stamp, workspaceId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // A page that fails where the last pass stopped may never work again: the next pass starts over.
    if (kv && before.resumeAt && stamp.holdsFor(workspaceId)) co_await kv->remove(key);
    std::rethrow_exception(failure);
  }
  if (pass.end == ListingEnd::stale) co_return;
  // Without a place to keep the progress a capped pass cannot go on later: it proves nothing.
  if (!kv && pass.end == ListingEnd::capped) pass.end = ListingEnd::lost;
  if (adjust) adjust(pass);
  ListingRead read = collect();
  const ListingOutcome outcome = listingOutcome(pass, before, read.seen);
  if (!stamp.holdsFor(workspaceId)) co_return;
  std::optional<QStringList> keep;
  if (outcome.reconcile) keep = outcome.keep;
  QCoro::Task<> storing = read.store(std::move(keep), ticket);
  co_await std::move(storing);
  if (kv && stamp.holdsFor(workspaceId)) co_await ListingProgress::write(*kv, key, outcome.progress, ticket);
}

}  // namespace halvoren
