// FormAttendeesSection: "Who is registering" under the field editor of a form that admits family members.
// The member is always in; the members of their family card they may edit can be ticked (at most nine), and
// once any is ticked the legal representative's consent box shows, with a link to the workspace's consent
// document. Every tick, every change of the consent box and the arrival of the join documents report an
// AttendeesSelection; buildFamilySubmission (family_submission.h) turns the last one into the submission.
//
//   auto* attendees = new FormAttendeesSection(container, workspaceSlug,
//                                              [this](const AttendeesSelection& s) { selection_ = s; }, this);
//
// Keys: "form-attendees-section", "form-attendee-self", "form-attendee-child-<personId>",
// "form-attendees-consent", "form-attendees-consent-link". While the family loads or when it cannot be
// loaded the section shows nothing and reports nothing. UI thread only; the container outlives the section.
#pragma once

#include "app/features/family/domain/family_member.h"
#include "app/features/forms/presentation/fields/attendees_selection.h"
#include "app/features/membership/domain/join_document.h"

#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class FormAttendeesSection : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxChildren = 9;

  FormAttendeesSection(foundation::ProviderContainer& container, QString workspaceSlug,
                       std::function<void(const AttendeesSelection&)> onChanged, QWidget* parent = nullptr);

  const QList<qint64>& childIds() const { return childIds_; }
  bool consentGiven() const { return consentGiven_; }
  // Goes on from the ticks of another section of the same form (a screen built again across the two-pane
  // width): members who cannot be ticked on this family card are left out, the consent only with a tick.
  // Reported at once when the family is known, else when it arrives.
  void takeTicks(const QList<qint64>& childIds, bool consentGiven);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();
  void addChildren(QVBoxLayout* column);
  void addConsent(QVBoxLayout* column);
  void toggleChild(qint64 personId, bool ticked);
  void setConsent(bool given);
  void emitSelection();
  void keepEligibleTicks();
  void openConsent(const QString& renderPath);
  std::optional<JoinDocument> consentDocument() const;

  foundation::ConsumerScope scope_;
  QString workspaceSlug_;
  std::function<void(const AttendeesSelection&)> onChanged_;
  std::optional<MyFamily> family_;
  QList<JoinDocument> documents_;
  QList<qint64> childIds_;
  bool consentGiven_ = false;
  QVBoxLayout* layout_;
  QWidget* body_ = nullptr;
};

}  // namespace halvoren
