// One pass over a server listing that a pass reads only so far of (its page cap) and that may be longer. Where
// a pass stopped is kept (ListingProgress, in the key-value table) so that the next pass goes on from there,
// with the keys of the rows listed so far, so that the pass that reaches the end can tell what the server no
// longer has: a church above the cap converges in a few passes, while a listing cut short still deletes
// nothing. Every pass stops, writing nothing, once the session it started in no longer holds: its stamp is
// asked after each page, and its writes go with the ticket it took before its first page (WriteGate), which
// the session reset ends before its first clear.
//
//   const ListingProgress before = co_await ListingProgress::read(*kv, key);
//   const ListingPass pass = co_await readListingPass(fetch, 50, before.resumeAt, stamp, workspaceId);
//   if (pass.end == ListingEnd::stale) co_return;
//   const ListingOutcome outcome = listingOutcome(pass, before, keysOfThisPass);
//   outcome.reconcile ? dao->reconcile(ws, rows, ticket, outcome.keep) : dao->upsertAll(ws, rows, ticket);
//   co_await ListingProgress::write(*kv, key, outcome.progress, ticket);
//
// `fetch` reads one page from where it is told (none: the start), keeps its rows itself and says whether the
// page was the last and where the next one starts. UI thread.
#pragma once

#include "app/core/auth/session_stamp.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class KvDao;

struct ListingProgress {
  // Where the next pass starts (a cursor, or a page number as text); none: from the beginning.
  std::optional<QString> resumeAt;
  // The keys of the rows the listing has listed before `resumeAt`.
  QStringList seen;

  bool operator==(const ListingProgress&) const = default;

  // A stored text that cannot be read is no progress: the listing starts over.
  static ListingProgress decode(const std::optional<QString>& text);
  QString encode() const;

  static QCoro::Task<ListingProgress> read(KvDao& kv, QString key);
  // An empty progress removes the key; a progress of a session that has ended is not written.
  static QCoro::Task<> write(KvDao& kv, QString key, ListingProgress progress, WriteTicket ticket);
};

struct ListingPage {
  // The server said this page is the last.
  bool last = false;
  // Where the following page starts; none when the page did not say (the listing cannot go on).
  std::optional<QString> next;
};

using ListingFetch = std::function<QCoro::Task<ListingPage>(std::optional<QString> from)>;

enum class ListingEnd {
  complete,  // the last page said it was the last
  capped,    // the page cap was reached with a next page to go on from
  lost,      // a page did not say where the next one starts
  stale,     // the session or its workspace changed: what was read belongs to no one
};

struct ListingPass {
  ListingEnd end = ListingEnd::lost;
  // Where the next pass goes on (capped only).
  std::optional<QString> resumeAt;
};

// Reads at most `maxPages` pages from `from`. The stamp is asked after every page: for `workspaceId` when
// given, else for the session alone. A failing page's error passes to the caller.
QCoro::Task<ListingPass> readListingPass(ListingFetch fetch, int maxPages, std::optional<QString> from,
                                         SessionStamp stamp, std::optional<QString> workspaceId);

struct ListingOutcome {
  // The listing has been seen whole: delete the rows that are neither in this pass nor in `keep`.
  bool reconcile = false;
  QStringList keep;
  // What the next pass starts from.
  ListingProgress progress;
};

// What a pass that did not go stale leaves: `before` is the progress it started from, `seenNow` the keys of
// the rows it read.
ListingOutcome listingOutcome(const ListingPass& pass, const ListingProgress& before,
                              const QStringList& seenNow);

// Keys that are decimal ids, as ids.
QList<qint64> listingIds(const QStringList& keys);

// What one pass read, as the mirror that runs it turns it into its rows: the keys of the rows, and how they
// are stored. `store` gets `keep` when the listing has been seen whole (then it also deletes the rows that are
// neither among these nor in `keep`), else none (it only adds and updates). It is called only while the
// session holds.
struct ListingRead {
  QStringList seen;
  std::function<QCoro::Task<>(std::optional<QStringList> keep, WriteTicket ticket)> store;
};

// A whole pass of a mirror over a capped workspace listing: its progress read from `key` of `kv` (none: every
// pass starts at the beginning, and a capped one reconciles nothing), the pages read, `collect` asked for the
// rows of what they held, the rows stored and the progress written. A failing page's error passes to the
// caller, and the next pass then starts over; a session that changed stops it with nothing written. `adjust`
// may move where a capped pass goes on (a listing by page numbers reads its last page again).
//
// `ticket` was taken with the stamp, before the first page: every write of the pass goes with it.
//
//   co_await syncCappedListing(kv, u"groups:listing:"_s + ws, fetch, 5, stamp, ticket, ws, [&] { return read; });
QCoro::Task<> syncCappedListing(std::shared_ptr<KvDao> kv, QString key, ListingFetch fetch, int maxPages,
                                SessionStamp stamp, WriteTicket ticket, QString workspaceId,
                                std::function<ListingRead()> collect,
                                std::function<void(ListingPass&)> adjust = {});

}  // namespace halvoren
