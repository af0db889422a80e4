#include "app/features/church/domain/church_showcase.h"

#include <QtCore/QRegularExpression>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> notBlank(const std::optional<QString>& text) { return firstNonBlank({text}); }

QString reasonName(ChurchVitrineErrorReason reason) {
  return reason == ChurchVitrineErrorReason::notFound ? u"ChurchVitrineErrorReason.notFound"_s
                                                      : u"ChurchVitrineErrorReason.unknown"_s;
}

}  // namespace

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

ChurchShowcase ChurchShowcase::fromPublicWorkspace(const api::PublicWorkspaceResponse& reply) {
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
  if (reply.legal) {
    ShowcaseLegal legal{notBlank(reply.legal->legalName), notBlank(reply.legal->ogrn),
                        notBlank(reply.legal->inn)};
    if (!legal.isEmpty()) s.legal = legal;
  }
  s.timezone = notBlank(reply.timezone);
  s.askQuestionEnabled = reply.askQuestionEnabled.value_or(false);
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
