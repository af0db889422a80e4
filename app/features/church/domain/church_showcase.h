// ChurchShowcase: a church's public page as the client shows it, built once per load from the server's public
// workspace, its courses and its public forms, and never changed. Blank texts become absent, colours that are
// not "#RRGGBB" are dropped, day names become weekdays, a greeting video link gives its YouTube id when it has
// one. Malformed single values (a blank topic title, an empty visit step) drop that value, never the load.
// The church page, the visit and course pages and the join screens only read it.
//
//   ChurchShowcase showcase = ChurchShowcase::fromPublicWorkspace(reply.data, courses, forms);
//   if (showcase.logoUrl) avatar->setAvatarUrl(showcase.logoUrl);
//   if (showcase.video) if (auto thumb = showcase.video->thumbnailUrl()) poster->load(*thumb);
//
// ChurchVitrineException is the failure of loading one: notFound for a church that does not exist (the page
// offers no retry), unknown for everything else. Values; any thread.
#pragma once

#include "foundation/async/error.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/model/public_forms_models.h"
#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

// One weekly service: weekday 1 (Monday) to 7 (Sunday), the times and the note exactly as sent.
struct ServiceSlot {
  int weekday = 1;
  QString start;
  QString end;
  std::optional<QString> note;
  bool operator==(const ServiceSlot&) const = default;
};

// The organisation's legal identity; never kept when all three are absent.
struct ShowcaseLegal {
  std::optional<QString> legalName;
  std::optional<QString> ogrn;
  std::optional<QString> inn;
  bool isEmpty() const { return !legalName && !ogrn && !inn; }
  bool operator==(const ShowcaseLegal&) const = default;
};

// One step of what a first visit looks like: the label is trimmed and never blank.
struct VisitStep {
  std::optional<QString> icon;  // a key chosen by the church
  QString label;
  std::optional<QString> value;
  bool operator==(const VisitStep&) const = default;
};

struct VisitFaqItem {
  QString question;  // trimmed, never blank
  QString answer;    // trimmed, never blank
  bool operator==(const VisitFaqItem&) const = default;
};

// What a first visit looks like; never kept when all three lists are empty.
struct VisitInfo {
  QList<VisitStep> steps;
  QStringList amenities;
  QList<VisitFaqItem> faq;
  bool isEmpty() const { return steps.isEmpty() && amenities.isEmpty() && faq.isEmpty(); }
  bool operator==(const VisitInfo&) const = default;
};

// The greeting video. The link is not checked here: a link that is not YouTube's still makes a video, which
// the page only opens outside the app.
struct ShowcaseVideo {
  QString url;  // trimmed, never empty
  std::optional<QString> title;
  std::optional<QString> posterUrl;  // the thumbnail the server named
  // The poster when there is one, else YouTube's high-quality thumbnail of the link's video, else none.
  std::optional<QString> thumbnailUrl() const;
  bool operator==(const ShowcaseVideo&) const = default;
};

// A topic for questions to the ministers; the icon key is mapped to a glyph by questionTopicIcon.
struct ShowcaseQuestionTopic {
  qint64 id = 0;
  QString title;  // trimmed, never blank
  std::optional<QString> subtitle;
  std::optional<QString> icon;
  bool operator==(const ShowcaseQuestionTopic&) const = default;
};

// A course for guests, texts as sent. The course page receives the whole value; it has no id of its own.
struct GuestCourse {
  QString title;
  std::optional<QString> shortDescription;
  std::optional<QString> description;
  std::optional<QString> format;
  std::optional<int> meetingsCount;
  std::optional<QString> scheduleNote;
  std::optional<QString> startNote;
  bool isFree = false;
  std::optional<QString> priceNote;
  QStringList tags;
  bool operator==(const GuestCourse&) const = default;

  static GuestCourse fromCard(const api::CourseCardResponse& card);
};

// A form's registration state: "OPEN", "NOT_YET_OPEN", "CLOSED", "FULL" or whatever else the server sent.
struct PublicFormRegistration {
  QString state;
  std::optional<foundation::DateTime> opensAt;
  bool seatsLow = false;
  bool isOpen() const { return state == QStringLiteral("OPEN"); }
  bool operator==(const PublicFormRegistration&) const = default;

  static PublicFormRegistration fromResponse(const api::PublicFormRegistrationState& response);
};

// The event a public form belongs to, copied as sent.
struct PublicFormEventBriefView {
  QString title;
  std::optional<QString> posterSlug;
  std::optional<foundation::DateTime> startsAt;
  std::optional<foundation::DateTime> endsAt;
  std::optional<QString> timezone;
  std::optional<QString> venue;
  bool operator==(const PublicFormEventBriefView&) const = default;

  static PublicFormEventBriefView fromResponse(const api::PublicFormEventBrief& response);
};

// The signed-in visitor's own submission of a public form: only when it was sent.
struct PublicFormMySubmission {
  foundation::DateTime submittedAt;
  bool operator==(const PublicFormMySubmission&) const = default;
};

// A public form listed on the page; the form page is opened by its id.
struct PublicFormCard {
  qint64 id = 0;
  QString title;
  std::optional<QString> kind;
  std::optional<QString> description;
  std::optional<PublicFormEventBriefView> eventBrief;
  std::optional<PublicFormMySubmission> mySubmission;
  std::optional<PublicFormRegistration> registration;
  bool operator==(const PublicFormCard&) const = default;

  static PublicFormCard fromCard(const api::PublicFormCardResponse& card);
};

struct ChurchShowcase {
  qint64 id = 0;
  QString name;  // as sent
  QString slug;  // as sent
  bool isChurch = false;
  std::optional<QString> kindLabel;
  std::optional<QString> logoUrl;
  // Opaque colours as 0xRRGGBB.
  std::optional<quint32> coverColor;
  std::optional<quint32> logoColor;
  std::optional<QString> description;
  std::optional<QString> address;
  std::optional<QString> hallName;
  std::optional<QString> addressNote;
  std::optional<double> latitude;
  std::optional<double> longitude;
  QList<ServiceSlot> serviceSlots;
  std::optional<ShowcaseVideo> video;
  QList<GuestCourse> courses;   // server order
  QList<PublicFormCard> forms;  // server order
  std::optional<ShowcaseLegal> legal;
  std::optional<QString> timezone;
  std::optional<VisitInfo> visitInfo;
  // Asymmetric on purpose: a reply that does not say hides the question entry but keeps the small-groups
  // entry and still asks for the donation block.
  bool askQuestionEnabled = false;
  QList<ShowcaseQuestionTopic> questionTopics;
  bool hasPublicSmallGroups = true;
  bool hasDonationBlock = true;

  bool operator==(const ChurchShowcase&) const = default;

  static ChurchShowcase fromPublicWorkspace(const api::PublicWorkspaceResponse& reply,
                                            QList<GuestCourse> courses = {},
                                            QList<PublicFormCard> forms = {});
};

// The id of a YouTube video from its short link (youtu.be/<id>), its watch link (?v=<id>) or its shorts,
// embed and live links, on the main or mobile host, any letter case, with or without "www."; none for any
// other link or an id outside [A-Za-z0-9_-]{6,20}.
std::optional<QString> youtubeVideoId(const QString& link);

// "MON" 1 … "SUN" 7, exact upper case; anything else is none.
std::optional<int> weekdayFromDayName(const QString& name);

// The decoded day of a service time: MON 1 … SUN 7.
int weekdayOf(api::PublicServiceTimeDay day);

// The trimmed text of the first candidate that is not blank.
std::optional<QString> firstNonBlank(std::initializer_list<std::optional<QString>> candidates);

// "#RRGGBB" in either letter case, surrounding blanks allowed; anything else is none.
std::optional<quint32> showcaseColorFrom(const std::optional<QString>& text);

enum class ChurchVitrineErrorReason { notFound, unknown };

class ChurchVitrineException final : public Error {
 public:
  ChurchVitrineException(ChurchVitrineErrorReason reason, std::optional<QString> message);

  ChurchVitrineErrorReason reason() const { return reason_; }
  const std::optional<QString>& detail() const { return detail_; }

 private:
  ChurchVitrineErrorReason reason_;
  std::optional<QString> detail_;
};

}  // namespace halvoren
