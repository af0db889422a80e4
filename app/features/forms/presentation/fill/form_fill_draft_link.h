// FormFillDraftLink: a host's link between the form body it shows and the form's entry in the pane item
// drafts, shared by the member fill screen and the public form's member stage, so that what the member entered
// passes from one body of the form to the next: a body built anew for a changed form, the pane's and the
// page's screens across the two-pane width, a screen opened again later.
//
//   draftLink_.release();                       // before the old body goes
//   body_ = new FormFillBody(container, fill, options, column);
//   draftLink_.attach(body_);                   // goes on from what the last body held
//   draftLink_.drop();                          // sent, or thrown away
//
// release() keeps what the body holds now as the form's draft; a body already gone (deleted with its page)
// gives nothing and leaves the kept draft as it was. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_item_drafts.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

namespace halvoren {

class FormFillBody;

class FormFillDraftLink {
 public:
  FormFillDraftLink(std::shared_ptr<PaneItemDrafts> drafts, qint64 formId);
  ~FormFillDraftLink();
  FormFillDraftLink(const FormFillDraftLink&) = delete;
  FormFillDraftLink& operator=(const FormFillDraftLink&) = delete;

  // The key of the form's entry in the drafts.
  static QString keyOf(qint64 formId);

  void attach(FormFillBody* body);
  void release();
  void drop();

 private:
  std::shared_ptr<PaneItemDrafts> drafts_;
  QString key_;
  QPointer<FormFillBody> body_;
  int handle_ = 0;
};

}  // namespace halvoren
