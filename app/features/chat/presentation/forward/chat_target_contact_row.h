// ChatTargetContactRow: a contact in a chat picker (the forward sheet, the compose sheet): the avatar, the
// name on one line and, when asked, a hairline above the text.
//
//   auto* row = new ChatTargetContactRow(contact, /*separator=*/index > 0, this);
//   row->setOnTap([this, contact] { pick(contact); });
//
// UI thread only.
#pragma once

#include "app/core/people/contact.h"
#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class ChatTargetContactRow : public TapTarget {
  Q_OBJECT

 public:
  ChatTargetContactRow(Contact contact, bool separator, QWidget* parent = nullptr);

  const Contact& contact() const { return contact_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Contact contact_;
  bool separator_;
  QWidget* avatar_;
};

}  // namespace halvoren
