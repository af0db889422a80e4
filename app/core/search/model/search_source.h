// SearchSource: turns a query into the hits of one scope. Local sources read the local database and run on
// every keystroke; remote ones ask the server and run after the search controller's debounce.
//
//   class SongsSearchSource final : public SearchSource {
//     SearchScope scope() const override { return SearchScope::songs; }
//     bool isLocal() const override { return true; }
//     QCoro::Task<QList<SearchHit>> search(QString query, int limit) override;
//   };
//
// A blank query gives an empty list at once. `search` may throw; the controller turns a failure into an empty
// group. UI thread only; a source holds no state between calls and must stay alive while its task runs
// (the controller keeps a shared_ptr to it for the batch).
#pragma once

#include "app/core/search/model/search_hit.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

class SearchSource {
 public:
  virtual ~SearchSource() = default;
  virtual SearchScope scope() const = 0;
  virtual bool isLocal() const = 0;
  virtual QCoro::Task<QList<SearchHit>> search(QString query, int limit) = 0;
};

using SearchSourceList = QList<std::shared_ptr<SearchSource>>;

}  // namespace halvoren
