// PersonProfileScreen: a person another screen showed who is not (yet) in the user's address book: avatar,
// name, handle and subtitle, "Message" and "Add to contacts". When the server's card of the person shows a
// co-member or guest of a shared workspace, the whole screen is that card's contact detail instead.
//
//   auto* profile = new PersonProfileScreen(container, PersonRef{.userId = 42, .displayName = u"Maria"_s});
//
// While the card loads the message tile follows the user's own standing (shown to non-guests, enabled); a
// card without a contact disables it with a note. A guest of the active workspace sees no handle. Keys:
// "person-profile-message", "person-profile-add", "person-profile-write-unavailable", "person-profile-name",
// "person-profile-username", "person-profile-subtitle"; the switched detail is "contact-detail". UI thread
// only.
#pragma once

#include "app/features/contacts/domain/person_ref.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <optional>

class QStackedWidget;

namespace halvoren {

struct ScrollPage;

class PersonProfileScreen : public QWidget {
  Q_OBJECT

 public:
  PersonProfileScreen(foundation::ProviderContainer& container, PersonRef person, QWidget* parent = nullptr);

  const PersonRef& person() const { return person_; }

 protected:
  // The page colour of the theme: the screen shows in panes and windows that paint none of their own.
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  QWidget* buildProfile(bool showUsername, bool inBook, std::optional<bool> canMessage);
  void addProfileHead(const ScrollPage& body, bool showUsername);
  void addActions(const ScrollPage& body, bool showUsername, bool inBook, std::optional<bool> canMessage);
  void add();
  static QCoro::Task<> runAdd(QPointer<PersonProfileScreen> self, foundation::ProviderContainer* container,
                              PersonRef person);

  foundation::ConsumerScope scope_;
  PersonRef person_;
  QStackedWidget* stack_ = nullptr;
  // Whose card the detail is showing, so a repeated card does not rebuild it.
  std::optional<qint64> detailOf_;
};

}  // namespace halvoren
