// What a user does to a script control, for karvelo-batch and tests: the in-memory widget
// changes as it would under the mouse, then its notification arrives as the window sends it.
#pragma once

#include <string_view>

#include "platform/memory/memory_controls.h"

struct App;

// Each returns false when `item` is no live control.
bool clickItem(App& app, platform::MemoryControls& controls, int item);
bool typeItemText(App& app, platform::MemoryControls& controls, int item, std::string_view text);
// Picks entry `index` of a combo box and confirms it.
bool selectItemEntry(App& app, platform::MemoryControls& controls, int item, int index);
// A scroll-bar notification; `position` counts only for the thumb actions.
bool scrollItem(App& app, int item, int action, int position);
