// Any session file at all: reading it fills only the fixed record table with well-formed
// records, and playing it with requests drawn from the same bytes answers 0 to 255 or none.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "livedata/session_file.h"
#include "livedata/session_player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SessionPlayer player;  // the table is allocated once, as in the program
  std::vector<char> text(data, data + size);  // no terminator: reads past the end are caught
  rewindPlayback(player);
  readSessionText(text.data(), text.size(), player.table);
  const SessionTable& table = player.table;
  if (table.count < 0 || table.count > kSessionCapacity) __builtin_trap();
  for (std::int32_t i = 0; i < table.count; ++i) {
    const SessionRecord& r = table.records[i];
    if (r.timeMs < 0 || r.request < kNoByte || r.request > 255 || r.reply < kNoByte || r.reply > 255)
      __builtin_trap();
  }
  player.playing = true;
  for (std::size_t i = 0; i < size && i < 64; ++i) {
    if (data[i] & 1) playRequest(player, data[i]);
    const int reply = playReply(player);
    if (reply < -1 || reply > 255) __builtin_trap();
    if (player.cursor < 0 || player.cursor > table.count) __builtin_trap();
  }
  advancePlayback(player, size);
  seekPlayback(player, static_cast<double>(size) - 10);
  char status[96];
  formatPlaybackStatus(player, status, sizeof status);
  return 0;
}
