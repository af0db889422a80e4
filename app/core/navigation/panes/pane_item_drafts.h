// PaneItemDrafts: what the user typed into an open item (a form's answers, a new chat's first message) while
// the item's screen is built again — the window crossing the two-pane width moves the item between a pane's
// detail and a page of its own, the home shell builds a pane anew — so that the new screen starts where the
// old one stood.
//
//   drafts_ = container.read(paneItemDraftsProvider);
//   handle_ = drafts_->attach(u"form:12"_s, [body] { return body->hasTypedAnswers() ? std::any(body->draft())
//                                                                                   : std::any(); });
//   if (const auto* answers = std::any_cast<FormAnswers>(&draft = drafts_->draftOf(u"form:12"_s, handle_)))
//     body->takeDraft(*answers);
//   drafts_->detach(handle_, /*keep=*/true);   // the screen goes; what it held waits for the next one
//   drafts_->drop(u"form:12"_s);               // sent, or thrown away by the user
//
// A draft is read from the newest other screen of the item that is still there (two live at once while the
// item moves), else from the last one that went. An empty std::any is no draft. The book is emptied with every
// change of the session (sign-in, sign-out, a workspace switch). UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <any>
#include <functional>
#include <memory>

namespace halvoren {

class PaneItemDrafts {
 public:
  using Source = std::function<std::any()>;

  // A screen of item `key` that holds a draft while it lives; answers its handle (never 0).
  int attach(const QString& key, Source source);
  // The screen goes: with `keep`, what it holds now becomes the item's draft.
  void detach(int handle, bool keep);
  // The item's draft, leaving out the screen `except` (its own handle).
  std::any draftOf(const QString& key, int except = 0) const;
  // The item's draft is over (sent, or discarded): neither a kept one nor one of a live screen is handed on.
  void drop(const QString& key);

 private:
  struct Live {
    int handle = 0;
    QString key;
    Source source;
  };
  QList<Live> live_;
  QHash<QString, std::any> kept_;
  int nextHandle_ = 1;
};

extern const foundation::Provider<std::shared_ptr<PaneItemDrafts>> paneItemDraftsProvider;

}  // namespace halvoren
