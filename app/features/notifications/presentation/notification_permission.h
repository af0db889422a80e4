// The notification permission and its providers live in the notifications' application module; start-up's
// overrides still include them by this path. New code includes application/notification_permission.h.
#pragma once

#include "app/features/notifications/application/notification_permission.h"
