// The one display order of group cards (the directory, a church's public groups): cards that carry a
// distance first, nearest first; then the others by name folded to lower case with "ё" read as "е", compared
// by UTF-16 code units (no collation), equal names by id.
//
//   sortGroupCards({ежи, ёж, near});        // near, ёж, ежи
//
// Pure; any thread.
#pragma once

#include "halvoren_api/model/groups_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

QList<api::GroupPublicCard> sortGroupCards(QList<api::GroupPublicCard> cards);

// The ordering key of a name: lower-cased, "ё" as "е".
QString groupCardNameKey(const QString& name);

}  // namespace halvoren
