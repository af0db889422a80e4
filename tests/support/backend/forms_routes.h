// FormsRoutes: the forms of each workspace on the local test backend, filled by its members and, for
// public ones, opened by anyone from the workspace's public page.
//
//   GET  /api/v1/forms/available             the published forms of the caller's workspace, each with the
//        caller's latest submission
//   GET  /api/v1/forms/{id}/fill-view         fields, rich options with the seats left, the answers filled in
//        from the caller's profile, the caller's latest submission; 404 FORMS.FORM_NOT_FOUND for a form of
//        another workspace, 409 FORMS.FORM_NOT_PUBLISHED for a closed one
//   POST /api/v1/forms/{id}/submissions       answers checked field by field (400 FORMS.ANSWERS_INVALID),
//        registration state (409 EVENTS.EVENT_REGISTRATION_CLOSED / _FULL), seats of the chosen options (409
//        FORMS.CONTEXT_OPTION_UNAVAILABLE, or EVENTS.SESSION_FULL for an event session), attendees from the
//        caller's family with the workspace's current CONSENT_WORKSPACE document (409 CONSENT.STALE_VERSION),
//        file answers that are the caller's confirmed FORM_ATTACHMENT uploads; one stored submission per
//        attendee; a repeated Idempotency-Key gets the first reply and stores nothing
//   GET  /api/v1/forms/submissions/my?page=&size=   the caller's submissions, newest first, numbered pages
//   POST /api/v1/dadata/suggest/city          places whose name contains the query (any case), at most count
//   GET  /api/v1/public/workspaces/{slug}/forms[/{idOrKey}]   without sign-in: the public form cards and one
//        public form (404 FORMS.FORM_NOT_FOUND for a form that is not public; 403 WORKSPACE.NOT_PUBLIC for a
//        workspace without a public page); workspaces without forms here fall through to the showcase
//   GET  /api/v1/public/forms/{id}/banner                                           the demo picture
//
//   FormsRoutes forms(core, showcases, joins, families, uploads);
//   loadFormsDemoSeed(forms, joins);                               // data/demo_forms.json
//   if (auto reply = forms.publicRoute(request, caller)) return *reply;   // before the sign-in check
//   if (auto reply = forms.route(call)) return *reply;
//
// Test equipment; UI thread only; the state and the other route families outlive it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include "foundation/json/json.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>

#include <optional>

namespace halvoren::testing {

class ChurchShowcaseRoutes;
class EventsStore;
class FamilyRoutes;
class JoinRoutes;
class UploadRoutes;

struct BackendFormOption {
  foundation::Json wire;  // value, label and what the seed gives beyond the seats
  std::optional<qint64> capacity;
  qint64 taken = 0;  // seats taken by people outside this backend's submissions
  std::optional<qint64> sessionId;
};

struct BackendForm {
  qint64 id = 0;
  qint64 workspaceId = 0;
  QString publicKey;
  QString audience;  // PUBLIC or MEMBERS
  QString status;    // PUBLISHED or CLOSED
  QString attendeeScope;
  foundation::Json seed;                                    // the seeded form as given
  foundation::Json fields;                                  // FormFieldSchema list as sent
  QList<QPair<QString, QList<BackendFormOption>>> options;  // by field key, in seed order
};

struct BackendFormSubmission {
  qint64 id = 0;
  qint64 formId = 0;
  qint64 userId = 0;
  qint64 personId = 0;
  std::optional<qint64> groupId;
  QString status;
  foundation::Json answers;
  foundation::DateTime createdAt;
};

class FormsRoutes {
 public:
  FormsRoutes(BackendState& state, ChurchShowcaseRoutes& showcases, JoinRoutes& joins, FamilyRoutes& families,
              UploadRoutes& uploads)
      : state_(state), showcases_(showcases), joins_(joins), families_(families), uploads_(uploads) {}

  void load(const foundation::Json& seed, QByteArray picture);
  // Ties each form that names an event ("eventId") to it, so that the form and the event's poster agree: the
  // form's event brief takes the event's title, dates, zone, venue and poster (the event's slug), and a
  // registration that closes "closesDaysBeforeStart" days before the event gets that closing time.
  void linkEvents(const EventsStore& events);
  // The registration block of the event's public page (PublicEventRegistration): its registration form (a
  // published form that names the event and runs a registration), open while that registration is open
  // and not yet closed, and the caller's latest submission; {"open": false} for an event without one.
  foundation::Json eventRegistration(qint64 eventId, qint64 callerUserId) const;
  std::optional<BackendReply> publicRoute(const BackendRequest& request, qint64 callerUserId);
  std::optional<BackendReply> route(const BackendCall& call);

  const QList<BackendFormSubmission>& submissions() const { return submissions_; }
  // The global search's forms: the published forms of the caller's workspace whose title holds the query.
  foundation::Json searchHits(const BackendCall& call, const QString& query) const;

  // The organizer changes a form while members fill it in (the backend's "form-…" commands); each answers
  // whether the form (and for a removal, the field) was there. A new field is optional and has no options; a
  // banner is the demo picture; a new description makes the form's card in the members' list another one.
  bool removeField(qint64 formId, const QString& key);
  bool addField(qint64 formId, const QString& key, const QString& type, const QString& label);
  bool setBanner(qint64 formId, bool shown);
  bool setDescription(qint64 formId, const QString& description);
  // {"forms": [{id, submissions}], "submissions": n, "files": [{formId, submissionId, field, mediaUploadId,
  // contentType, size, confirmed, sha256}]}: for tests and the inspect command.
  foundation::Json inspect() const;

 private:
  const BackendForm* form(qint64 id) const;
  foundation::Json optionsWire(const BackendForm& form) const;
  foundation::Json optionWire(const BackendForm& form, const QString& fieldKey,
                              const BackendFormOption& option) const;
  std::optional<qint64> seatsLeft(const BackendForm& form, const QString& fieldKey,
                                  const BackendFormOption& option) const;
  foundation::Json mySubmission(qint64 formId, qint64 userId) const;
  foundation::Json fieldsWire(const BackendForm& form) const;
  foundation::Json prefill(const BackendForm& form, qint64 userId) const;
  foundation::Json publicCard(const BackendForm& form, qint64 callerUserId) const;
  foundation::Json publicForm(const BackendForm& form, qint64 callerUserId) const;

  BackendReply available(const BackendCall& call);
  BackendReply fillView(const BackendCall& call, qint64 formId);
  BackendReply submit(const BackendCall& call, qint64 formId);
  BackendReply mine(const BackendCall& call);
  BackendReply suggestCities(const BackendCall& call);
  std::optional<BackendReply> checkAnswers(const BackendCall& call, const BackendForm& form,
                                           const foundation::Json& answers, int attendees) const;
  std::optional<BackendReply> checkAttendees(const BackendCall& call, const BackendForm& form,
                                             const foundation::Json& body, QList<qint64>& personIds) const;
  foundation::Json submissionWire(const BackendFormSubmission& s) const;

  BackendState& state_;
  ChurchShowcaseRoutes& showcases_;
  JoinRoutes& joins_;
  FamilyRoutes& families_;
  UploadRoutes& uploads_;
  QList<BackendForm> forms_;
  QList<BackendFormSubmission> submissions_;
  foundation::Json cities_ = foundation::Json::array();
  QHash<QString, BackendReply> idempotent_;  // "<user>:<key>" → the first reply
  QByteArray picture_;
  qint64 nextSubmissionId_ = 7000;
  qint64 nextGroupId_ = 900;
};

bool loadFormsDemoSeed(FormsRoutes& forms, JoinRoutes& joins);

}  // namespace halvoren::testing
