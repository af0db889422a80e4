// taskDutyPillBuilderProvider: how the task card draws the mark of a task that a serving rotation created.
// The rotations feature owns that pill and sits above the task screens, so the app fills this provider with
// its builder at start-up; until then (and in a container without it) the card shows no such pill.
//
//   overrides.push_back(taskDutyPillBuilderProvider.overrideWithValue(
//       TaskDutyPillBuilder([](std::function<void()> onTap, QWidget* parent) -> QWidget* {
//         return new DutyPill(std::move(onTap), parent);
//       })));
//
// The builder makes a new widget under `parent` whose tap runs `onTap`. UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

using TaskDutyPillBuilder = std::function<QWidget*(std::function<void()> onTap, QWidget* parent)>;

extern const foundation::Provider<TaskDutyPillBuilder> taskDutyPillBuilderProvider;

}  // namespace halvoren
