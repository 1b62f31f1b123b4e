// The live-data poll on timer 155: where the engine unit operates in the maps, the "timer250"
// hook, and overlay input 2 into the live-log grids.
#pragma once

#include <cstdint>

#include "livedata/link_status.h"
#include "livedata/live_state.h"

struct App;

inline constexpr int kLiveTimerPeriodMs = 250;
// Live-log cells with an index from this on are left alone.
inline constexpr int kLiveLogLimit = 25;

// One tick of timer 155, as the desktop's timer and karvelo-batch's --ticks send it: a poll
// while a port is selected; otherwise the live point is hidden.
void onTimerTick(App& app);
// Polling stopped: the views show no live block or live value until the next reading.
void hideLivePoint(App& app);
// Polls a played session may run in one call of the desktop's playback clock: "Fastest" and
// a slider moved ahead catch up in steps, so the window keeps answering.
inline constexpr int kPlaybackPollsPerClock = 16;
// The desktop's playback clock, every few ms with the wall time passed: the ticks that fall
// due at the session's pace, each a tick of timer 155 (which itself polls no session on the
// desktop while one plays).
void onPlaybackClock(App& app, double elapsedMs);
// Polls as if a port were selected: a session is playing (and not used up).
bool playingSession(const App& app);
// One poll, whatever the switch says.
void pollOnce(App& app);
// The link's state now, and its text in the status bar's live part: set when it changed, or
// `always` (a new status bar).
LinkState liveLinkState(const App& app);
void showLinkStatus(App& app, bool always = false);

// The overlay's rows on the current page: appendRow, then invalidatePanels.
void commitRow(App& app);
// Asks the current page to repaint the area that covers all panels, without erasing.
void invalidatePanels(App& app);
