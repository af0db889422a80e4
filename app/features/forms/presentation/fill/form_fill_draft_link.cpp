#include "app/features/forms/presentation/fill/form_fill_draft_link.h"

#include "app/features/forms/presentation/fill/form_fill_body.h"

#include <any>

namespace halvoren {

using namespace Qt::StringLiterals;

FormFillDraftLink::FormFillDraftLink(std::shared_ptr<PaneItemDrafts> drafts, qint64 formId)
    : drafts_(std::move(drafts)), key_(keyOf(formId)) {}

FormFillDraftLink::~FormFillDraftLink() { release(); }

QString FormFillDraftLink::keyOf(qint64 formId) { return u"form:"_s + QString::number(formId); }

void FormFillDraftLink::attach(FormFillBody* body) {
  release();
  body_ = body;
  QPointer<FormFillBody> source(body);
  handle_ = drafts_->attach(key_, [source]() -> std::any {
    if (!source || !source->hasTypedAnswers()) return {};
    return source->draft();
  });
  // Another screen of the form (the pane's, or the page's before the window crossed the two-pane width), or
  // the body this one replaces, held answers: this one goes on from them.
  const std::any draft = drafts_->draftOf(key_, handle_);
  if (const auto* taken = std::any_cast<FormFillDraft>(&draft)) body->takeDraft(*taken);
}

void FormFillDraftLink::release() {
  if (!handle_) return;
  // A body that is gone can no longer say what it held; the draft kept before it stands.
  drafts_->detach(handle_, /*keep=*/!body_.isNull());
  handle_ = 0;
  body_.clear();
}

void FormFillDraftLink::drop() { drafts_->drop(key_); }

}  // namespace halvoren
