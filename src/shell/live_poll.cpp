// The live-data poll.
#include "shell/live_poll.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "livedata/graph_overlay.h"
#include "livedata/serial_port.h"
#include "platform/main_window.h"
#include "script/script_engine.h"
#include "shell/app.h"
#include "shell/page_registry.h"

namespace {

// Reads the operating point from the engine unit or a played session, spreads the six replies over
// the fuel and ignition views, then feeds overlay input 2 into the AFR samples and live logs.
// onTimerTick decides whether a poll may run and pollOnce carries it out, with the `polling` flag
// keeping one poll from starting inside another. While a session plays, onPlaybackClock turns
// elapsed time into further ticks. The status text is rebuilt after a tick but reaches the window
// only when it changed or the caller insists.
enum class LiveField { X, Y, XFraction, YFraction };

// One bit per table number, tested in pollOnce with `1u << table`; kLo | kHi reaches all four
// views.
constexpr unsigned kLo = 1u << kFuelLo | 1u << kIgnLo;
constexpr unsigned kHi = 1u << kFuelHi | 1u << kIgnHi;

struct LiveRequest {
  std::uint8_t code;
  LiveField field;
  unsigned views;  // bits of the table numbers that take the reply
};

// ORDER POLL: the unit answers each request with one byte, in this order.
constexpr LiveRequest kLiveRequests[] = {
    {27, LiveField::X, kLo | kHi},
    {25, LiveField::Y, kLo},
    {26, LiveField::Y, kHi},
    {30, LiveField::XFraction, kLo | kHi},
    {29, LiveField::YFraction, kHi},
    {28, LiveField::YFraction, kLo},
};

void store(MapView& view, LiveField field, int reply) {
  switch (field) {
    case LiveField::X: view.liveX = reply; break;
    case LiveField::Y: view.liveY = reply; break;
    case LiveField::XFraction: view.liveXFraction = static_cast<std::uint8_t>(reply); break;
    case LiveField::YFraction: view.liveYFraction = static_cast<std::uint8_t>(reply); break;
  }
}

// Indexes outside 0 to 24 are dropped here, so callers may pass the neighbour cells x + 1 and y +
// 1 unchecked.
void logCell(MapView& view, std::int64_t x, std::int64_t y, float value) {
  if (x >= 0 && y >= 0 && x < kLiveLogLimit && y < kLiveLogLimit) view.liveLog[x][y] = value;
}

}  // namespace

void pollOnce(App& app) {
  int missed = 0;
  for (const LiveRequest& request : kLiveRequests) {
    int reply = exchangeOnLine(app.live.line, app.serial, app.live.link, request.code);
    if (reply < 0) {
      ++missed;
      reply = 0;  // no reply reads as 0
    }
    // Request 25 sets liveY of the two Lo views and request 26 that of the two Hi views, so each
    // view ends up with its own Y.
    for (int table = kFuelLo; table <= kIgnHi; ++table)
      if (request.views & (1u << table)) store(app.views[table], request.field, reply);
  }
  // The port's counts are the port's: a session played says nothing about it.
  if (!playingSession(app)) countPoll(app.live.stats, static_cast<int>(std::size(kLiveRequests)), missed);
  // Every request answered: a reading, and the live point shows from now on.
  if (missed == 0)
    for (int table = kFuelLo; table <= kIgnHi; ++table) app.views[table].liveShown = true;

  // The hook runs once the views hold this poll's replies and before input 2 is read, so it sees
  // the new position and can still affect the value logged below.
  callByName(app.engine, "timer250");
  const float v = inputValue(app.overlay, 2);

  for (int map = 0; map < kAfrMaps; ++map) {
    const MapView& view = app.views[map == 0 ? kFuelLo : kFuelHi];
    addAfrSample(app.live.afr, map, view.liveX, view.liveY, view.liveXFraction, view.liveYFraction,
                 view.columns, view.rows, v);
  }

  MapView& fuelLo = app.views[kFuelLo];
  // Fuel Lo logs a block of four cells, the other three views a single one. At x = 24, y = 3 the
  // cells [24][3] and [24][4] are written and the two with x = 25 are skipped.
  const std::int64_t x = fuelLo.liveX, y = fuelLo.liveY;
  logCell(fuelLo, x, y, v);
  logCell(fuelLo, x, y + 1, v);
  logCell(fuelLo, x + 1, y, v);
  logCell(fuelLo, x + 1, y + 1, v);
  for (int table : {kFuelHi, kIgnLo, kIgnHi}) {
    MapView& view = app.views[table];
    logCell(view, view.liveX, view.liveY, v);
  }
  flushSessionWriter(app.live.line.writer);
}

bool playingSession(const App& app) { return app.live.line.player.playing; }

LinkState liveLinkState(const App& app) {
  const SessionPlayer& player = app.live.line.player;
  if (player.playing) return playbackEnded(player) ? LinkState::PlaybackEnd : LinkState::Playback;
  return linkState(app.live.portSelected != 0, app.live.link, app.live.stats);
}

void showLinkStatus(App& app, bool always) {
  // As large as stats.shown, so the memcpy below fits exactly.
  char text[sizeof app.live.stats.shown];
  if (playingSession(app))
    formatPlaybackStatus(app.live.line.player, text, sizeof text);
  else
    formatLinkStatus(liveLinkState(app), app.live.stats, text, sizeof text);
  if (recording(app.live.line.writer)) {
    const std::size_t used = std::strlen(text);
    std::snprintf(text + used, sizeof text - used, ", recording");
  }
  if (!always && std::strcmp(text, app.live.stats.shown) == 0) return;
  // Remembered even without a window; a status bar made later therefore needs `always` to get a
  // text that has not changed.
  std::memcpy(app.live.stats.shown, text, sizeof text);
  if (app.window) app.window->setStatusText(platform::StatusPart::Live, text);
}

void hideLivePoint(App& app) {
  for (int table = 0; table < kMapViewCount; ++table) {
    // Skipping views already hidden keeps idle ticks from repainting the grids each time.
    if (!app.views[table].liveShown) continue;
    app.views[table].liveShown = false;
    if (app.window) app.window->repaintGrid(table, false);
  }
}

void onTimerTick(App& app) {
  // A tick that arrives during a poll is dropped, not queued.
  if (app.live.polling) return;
  if (playingSession(app)) {
    // A session used up leaves the live point and the logs as its last poll left them.
    if (!playbackEnded(app.live.line.player)) {
      app.live.polling = true;
      pollOnce(app);
      app.live.polling = false;
    }
  } else if (app.live.portSelected) {
    app.live.polling = true;
    pollOnce(app);
    app.live.polling = false;
  } else {
    hideLivePoint(app);
  }
  showLinkStatus(app);
}

void onPlaybackClock(App& app, double elapsedMs) {
  SessionPlayer& player = app.live.line.player;
  if (!player.playing) return;
  // Only the first call passes the elapsed time; the later ones pass 0, so it is counted once
  // while further polls already due still run, up to 16.
  for (int polls = 0; polls < kPlaybackPollsPerClock && advancePlayback(player, polls == 0 ? elapsedMs : 0);
       ++polls)
    onTimerTick(app);
  showLinkStatus(app);
}

void commitRow(App& app) {
  appendRow(app.overlay);
  invalidatePanels(app);
}

void invalidatePanels(App& app) {
  if (!app.window) return;
  app.window->repaintPageArea(currentPageWindow(app), panelsArea(app.overlay), false);
}
