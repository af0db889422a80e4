#include "app/core/utils/zoned_wall_clock.h"

#include "foundation/time/calendar.h"

#include <QtCore/QStringView>

#include <utility>

using namespace std::chrono_literals;

namespace halvoren {

namespace {

struct FixedZone {
  QStringView name;
  std::chrono::seconds offset;
};

// Zones that keep one offset all year, so no rules are needed to know their clock.
constexpr FixedZone kFixedZones[] = {
    {u"UTC", 0h},
    {u"Europe/Kaliningrad", 2h},
    {u"Europe/Moscow", 3h},
    {u"Europe/Simferopol", 3h},
    {u"Europe/Kirov", 3h},
    {u"Europe/Volgograd", 3h},
    {u"Europe/Minsk", 3h},
    {u"Europe/Astrakhan", 4h},
    {u"Europe/Samara", 4h},
    {u"Europe/Saratov", 4h},
    {u"Europe/Ulyanovsk", 4h},
    {u"Asia/Yekaterinburg", 5h},
    {u"Asia/Almaty", 5h},
    {u"Asia/Omsk", 6h},
    {u"Asia/Krasnoyarsk", 7h},
    {u"Asia/Novosibirsk", 7h},
    {u"Asia/Barnaul", 7h},
    {u"Asia/Tomsk", 7h},
    {u"Asia/Novokuznetsk", 7h},
    {u"Asia/Irkutsk", 8h},
    {u"Asia/Yakutsk", 9h},
    {u"Asia/Chita", 9h},
    {u"Asia/Khandyga", 9h},
    {u"Asia/Vladivostok", 10h},
    {u"Asia/Ust-Nera", 10h},
    {u"Asia/Magadan", 11h},
    {u"Asia/Sakhalin", 11h},
    {u"Asia/Srednekolymsk", 11h},
    {u"Asia/Kamchatka", 12h},
    {u"Asia/Anadyr", 12h},
};

}  // namespace

std::optional<std::chrono::seconds> fixedOffsetOf(std::optional<QString> zone) {
  if (!zone) return std::nullopt;
  const QStringView name = QStringView(*zone).trimmed();
  if (name.isEmpty()) return std::nullopt;
  for (const FixedZone& fixed : kFixedZones) {
    if (fixed.name == name) return fixed.offset;
  }
  return std::nullopt;
}

foundation::DateTime wallClockIn(foundation::DateTime instant, std::optional<QString> zone) {
  const auto offset = fixedOffsetOf(std::move(zone));
  if (!offset) return instant.toLocal();
  const foundation::DateTime shifted = instant.toUtc() + *offset;
  // Fields the device's clock skips (the zone's 02:30 on the night the device jumps from 02:00 to 03:00) come
  // out shifted forward by the jump, 03:30, as DateTime::local makes them: the nearest reading that exists.
  return foundation::DateTime::local(shifted.year(), shifted.month(), shifted.day(), shifted.hour(),
                                     shifted.minute(), shifted.second());
}

foundation::DateTime wallClockDayIn(foundation::DateTime instant, std::optional<QString> zone) {
  return foundation::startOfLocalDay(wallClockIn(instant, std::move(zone)).date());
}

}  // namespace halvoren
