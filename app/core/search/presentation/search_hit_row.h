// SearchHitRow: one found item — its picture (or its scope's glyph), title and subtitle — that opens it when
// tapped. Also the row of a recently opened item.
//
//   auto* row = new SearchHitRow(hit, [=] { openSearchHit(container, row, hit); });
//
// Key: "search-hit-" + scope name + "-" + id. UI thread only.
#pragma once

#include "app/core/search/model/search_hit.h"
#include "app/core/ui/common/tap_target.h"

#include <functional>

namespace halvoren {

class SearchHitRow : public TapTarget {
  Q_OBJECT

 public:
  SearchHitRow(SearchHit hit, std::function<void()> onTap, QWidget* parent = nullptr);

  const SearchHit& hit() const { return hit_; }
  // The title as shown and heard: what found items are called (a chat's, a task's or a song's title, a
  // person's name) is what someone else wrote, so it is a received run of its own (receivedRun), set apart
  // from the section's name it is read after. Every source's hit passes here; the hit keeps the title as
  // written, for the recent list and for opening it.
  QString shownTitle() const;
  // The subtitle as shown and heard (trimmed), or none: one the source composed of its own words and received
  // runs (SearchHit::subtitleComposed) on one line as it is, any other — a contact's job title, a song's
  // authors, what the server's search sent — a received run of its own, so that no source's subtitle shows
  // raw.
  std::optional<QString> shownSubtitle() const;
  // Whether the leading element is an avatar (else the scope's glyph tile).
  bool showsAvatar() const { return showsAvatar_; }

  QSize sizeHint() const override;
  // Its section, title and subtitle ("Messages, Worship team, rehearsal moved to Friday"): hits of one chat
  // differ only by the text that matched.
  QString accessibleText() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  SearchHit hit_;
  QWidget* leading_ = nullptr;
  bool showsAvatar_ = false;
};

}  // namespace halvoren
