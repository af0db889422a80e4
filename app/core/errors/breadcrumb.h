// Breadcrumb: one diagnostic line of the ring that client error reports carry.
//
//   Breadcrumb b{clock.now().toLocal(), u"boot"_s, u"install id leg timed out"_s};
//   b.toJson();   // {"at": "2026-01-01T09:00:00.000Z", "category": "boot", "message": "…"}
//
// Immutable value; any thread.
#pragma once

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QString>

namespace halvoren {

struct Breadcrumb {
  foundation::DateTime at;
  QString category;
  QString message;

  // Keys "at" (UTC, ISO 8601), "category", "message", in this order; nothing shortened.
  foundation::Json toJson() const {
    foundation::Json json = foundation::Json::object();
    json["at"] = at.toUtc().toIso8601String().toStdString();
    json["category"] = category.toStdString();
    json["message"] = message.toStdString();
    return json;
  }

  bool operator==(const Breadcrumb&) const = default;
};

}  // namespace halvoren
