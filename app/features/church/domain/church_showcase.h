// ChurchShowcase: a church's public page as the client shows it, built once per load from the server's public
// workspace and never changed. Blank texts become absent, colours that are not "#RRGGBB" are dropped, day
// names become weekdays. The church page and the join screens only read it.
//
//   ChurchShowcase showcase = ChurchShowcase::fromPublicWorkspace(reply.data);
//   if (showcase.logoUrl) avatar->setAvatarUrl(showcase.logoUrl);
//
// ChurchVitrineException is the failure of loading one: notFound for a church that does not exist (the page
// offers no retry), unknown for everything else. Values; any thread.
#pragma once

#include "foundation/async/error.h"
#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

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
  std::optional<ShowcaseLegal> legal;
  std::optional<QString> timezone;
  bool askQuestionEnabled = false;
  bool hasPublicSmallGroups = true;
  bool hasDonationBlock = true;

  bool operator==(const ChurchShowcase&) const = default;

  static ChurchShowcase fromPublicWorkspace(const api::PublicWorkspaceResponse& reply);
};

// "MON" 1 … "SUN" 7.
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
