#include "app/features/church/domain/church_showcase.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> notBlank(const std::optional<QString>& text) { return firstNonBlank({text}); }

QString reasonName(ChurchVitrineErrorReason reason) {
  return reason == ChurchVitrineErrorReason::notFound ? u"ChurchVitrineErrorReason.notFound"_s
                                                      : u"ChurchVitrineErrorReason.unknown"_s;
}

std::optional<VisitInfo> visitInfoFrom(const std::optional<api::PublicVisitInfo>& reply) {
  if (!reply) return std::nullopt;
  VisitInfo info;
  for (const api::PublicVisitInfoStep& step : reply->howItGoes.value_or(QList<api::PublicVisitInfoStep>())) {
    const QString label = step.label.trimmed();
    if (label.isEmpty()) continue;
    info.steps.append(VisitStep{notBlank(step.icon), label, notBlank(step.value)});
  }
  for (const QString& amenity : reply->amenities.value_or(QList<QString>())) {
    const QString trimmed = amenity.trimmed();
    if (!trimmed.isEmpty()) info.amenities.append(trimmed);
  }
  for (const api::PublicVisitInfoFaqItem& item : reply->faq.value_or(QList<api::PublicVisitInfoFaqItem>())) {
    const QString question = item.q.trimmed();
    const QString answer = item.a.trimmed();
    if (question.isEmpty() || answer.isEmpty()) continue;
    info.faq.append(VisitFaqItem{question, answer});
  }
  if (info.isEmpty()) return std::nullopt;
  return info;
}

std::optional<ShowcaseVideo> videoFrom(const api::PublicWorkspaceResponse& reply) {
  const std::optional<QString> url = notBlank(reply.greetingVideoUrl);
  if (!url) return std::nullopt;
  return ShowcaseVideo{*url, notBlank(reply.greetingVideoTitle), notBlank(reply.greetingVideoThumbnailUrl)};
}

QList<ShowcaseQuestionTopic> questionTopicsFrom(
    const std::optional<QList<api::PublicWorkspaceQuestionTopic>>& reply) {
  QList<ShowcaseQuestionTopic> topics;
  for (const api::PublicWorkspaceQuestionTopic& topic :
       reply.value_or(QList<api::PublicWorkspaceQuestionTopic>())) {
    const QString title = topic.title.trimmed();
    if (title.isEmpty()) continue;
    topics.append(ShowcaseQuestionTopic{topic.id, title, notBlank(topic.subtitle), notBlank(topic.icon)});
  }
  return topics;
}

}  // namespace

std::optional<QString> youtubeVideoId(const QString& link) {
  const QUrl uri(link.trimmed(), QUrl::StrictMode);
  if (!uri.isValid()) return std::nullopt;
  QString host = uri.host().toLower();
  const qsizetype www = host.indexOf(u"www."_s);
  if (www >= 0) host.remove(www, 4);
  const QStringList segments = uri.path().split(u'/', Qt::SkipEmptyParts);
  std::optional<QString> candidate;
  if (host == u"youtu.be"_s) {
    if (!segments.isEmpty()) candidate = segments.first();
  } else if (host == u"youtube.com"_s || host == u"m.youtube.com"_s) {
    if (!segments.isEmpty() && segments.first() == u"watch"_s) {
      const QUrlQuery query(uri);
      if (query.hasQueryItem(u"v"_s)) candidate = query.queryItemValue(u"v"_s, QUrl::FullyDecoded);
    } else if (segments.size() >= 2 && (segments.first() == u"shorts"_s || segments.first() == u"embed"_s ||
                                        segments.first() == u"live"_s)) {
      candidate = segments.at(1);
    }
  }
  static const QRegularExpression idPattern(u"^[A-Za-z0-9_-]{6,20}$"_s);
  if (!candidate || !idPattern.match(*candidate).hasMatch()) return std::nullopt;
  return candidate;
}

std::optional<QString> ShowcaseVideo::thumbnailUrl() const {
  if (std::optional<QString> poster = notBlank(posterUrl)) return poster;
  if (std::optional<QString> id = youtubeVideoId(url))
    return u"https://i.ytimg.com/vi/"_s + *id + u"/hqdefault.jpg"_s;
  return std::nullopt;
}

std::optional<int> weekdayFromDayName(const QString& name) {
  static const QStringList names{u"MON"_s, u"TUE"_s, u"WED"_s, u"THU"_s, u"FRI"_s, u"SAT"_s, u"SUN"_s};
  const qsizetype index = names.indexOf(name);
  if (index < 0) return std::nullopt;
  return int(index) + 1;
}

GuestCourse GuestCourse::fromCard(const api::CourseCardResponse& card) {
  GuestCourse course;
  course.title = card.title;
  course.shortDescription = card.shortDescription;
  course.description = card.description;
  course.format = card.format;
  if (card.meetingsCount) course.meetingsCount = int(*card.meetingsCount);
  course.scheduleNote = card.scheduleNote;
  course.startNote = card.startNote;
  course.isFree = card.isFree;
  course.priceNote = card.priceNote;
  course.tags = card.tags.value_or(QList<QString>());
  return course;
}

PublicFormRegistration PublicFormRegistration::fromResponse(
    const api::PublicFormRegistrationState& response) {
  return PublicFormRegistration{response.state, response.opensAt, response.seatsLow.value_or(false)};
}

PublicFormEventBriefView PublicFormEventBriefView::fromResponse(const api::PublicFormEventBrief& response) {
  return PublicFormEventBriefView{response.title,  response.posterSlug, response.startsAt,
                                  response.endsAt, response.timezone,   response.venue};
}

PublicFormCard PublicFormCard::fromCard(const api::PublicFormCardResponse& card) {
  PublicFormCard form;
  form.id = card.id;
  form.title = card.title;
  form.kind = card.kind;
  form.description = card.description;
  if (card.eventBrief) form.eventBrief = PublicFormEventBriefView::fromResponse(*card.eventBrief);
  if (card.mySubmission) form.mySubmission = PublicFormMySubmission{card.mySubmission->submittedAt};
  if (card.registration) form.registration = PublicFormRegistration::fromResponse(*card.registration);
  return form;
}

std::optional<QString> firstNonBlank(std::initializer_list<std::optional<QString>> candidates) {
  for (const std::optional<QString>& candidate : candidates) {
    if (!candidate) continue;
    QString trimmed = candidate->trimmed();
    if (!trimmed.isEmpty()) return trimmed;
  }
  return std::nullopt;
}

std::optional<quint32> showcaseColorFrom(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  static const QRegularExpression pattern(u"^#[0-9a-fA-F]{6}$"_s);
  const QString trimmed = text->trimmed();
  if (!pattern.match(trimmed).hasMatch()) return std::nullopt;
  return trimmed.mid(1).toUInt(nullptr, 16);
}

int weekdayOf(api::PublicServiceTimeDay day) { return static_cast<int>(day) + 1; }

ChurchShowcase ChurchShowcase::fromPublicWorkspace(const api::PublicWorkspaceResponse& reply,
                                                   QList<GuestCourse> courses, QList<PublicFormCard> forms) {
  ChurchShowcase s;
  s.id = reply.id;
  s.name = reply.name;
  s.slug = reply.slug;
  s.isChurch = reply.type == u"CHURCH"_s || reply.type == u"RELIGIOUS"_s;
  if (reply.kind) s.kindLabel = notBlank(reply.kind->label);
  s.logoUrl = firstNonBlank({reply.publicLogoUrl, reply.avatarUrl});
  s.coverColor = showcaseColorFrom(reply.publicCoverColor);
  s.logoColor = showcaseColorFrom(reply.publicLogoColor);
  s.description = firstNonBlank({reply.publicDescription, reply.description});
  s.address = notBlank(reply.publicAddress);
  s.hallName = notBlank(reply.hallName);
  s.addressNote = notBlank(reply.addressNote);
  s.latitude = reply.latitude;
  s.longitude = reply.longitude;
  for (const api::PublicServiceTimeSlot& slot :
       reply.publicServiceTimes.value_or(QList<api::PublicServiceTimeSlot>()))
    s.serviceSlots.append(ServiceSlot{weekdayOf(slot.day), slot.start, slot.end, slot.note});
  s.video = videoFrom(reply);
  s.courses = std::move(courses);
  s.forms = std::move(forms);
  if (reply.legal) {
    ShowcaseLegal legal{notBlank(reply.legal->legalName), notBlank(reply.legal->ogrn),
                        notBlank(reply.legal->inn)};
    if (!legal.isEmpty()) s.legal = legal;
  }
  s.timezone = notBlank(reply.timezone);
  s.visitInfo = visitInfoFrom(reply.visitInfo);
  s.askQuestionEnabled = reply.askQuestionEnabled.value_or(false);
  s.questionTopics = questionTopicsFrom(reply.questionTopics);
  s.hasPublicSmallGroups = reply.hasPublicSmallGroups.value_or(true);
  s.hasDonationBlock = reply.hasDonationBlock.value_or(true);
  return s;
}

ChurchVitrineException::ChurchVitrineException(ChurchVitrineErrorReason reason,
                                               std::optional<QString> message)
    : Error(u"ChurchVitrineException("_s + reasonName(reason) + u", "_s + message.value_or(u"null"_s) +
            u")"_s),
      reason_(reason),
      detail_(std::move(message)) {}

}  // namespace halvoren
