// MinistryContactLeadersScreen: a person outside a ministry writes to its leaders from the directory: who the
// message goes to (when the directory card came along), the message (10 to 2000 characters once trimmed,
// with a counter) and "Send". The server answers with the chat where the conversation goes on, which then
// takes the place of this screen. A refusal is shown twice, under the message and as a toast, and the typed
// message stays.
//
//   auto* screen = new MinistryContactLeadersScreen(container, 12, card);   // card may be null
//
// While a send runs the field is disabled and "Send" shows its progress. Keys:
// "ministries-directory-contact-body", "ministries-directory-contact-recipient-name",
// "ministries-directory-contact-message", "ministries-directory-contact-error",
// "ministries-directory-contact-send". UI thread only; an answer that arrives after the screen has gone is
// dropped.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "halvoren_api/model/ministries_models.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace halvoren {

class HalvorenTextField;
class LeaderComposeScaffold;
class PrimaryButton;

class MinistryContactLeadersScreen : public QWidget {
  Q_OBJECT

 public:
  MinistryContactLeadersScreen(foundation::ProviderContainer& container, qint64 ministryId,
                               std::shared_ptr<const api::MinistryDirectoryCard> card,
                               QWidget* parent = nullptr);
  ~MinistryContactLeadersScreen() override;

  bool canSend() const;
  QCoro::Task<> submit();
  std::optional<QString> errorText() const { return error_; }

 private:
  void render();
  void showError(std::optional<QString> text);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  qint64 ministryId_;
  std::shared_ptr<const api::MinistryDirectoryCard> card_;
  TextEditingController message_;
  std::optional<QString> error_;
  bool loading_ = false;
  LeaderComposeScaffold* page_ = nullptr;
  HalvorenTextField* field_ = nullptr;
  QWidget* errorLine_ = nullptr;
  PrimaryButton* send_ = nullptr;
};

}  // namespace halvoren
