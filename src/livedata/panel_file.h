// The panel file: a binary snapshot of the graph panels and their histories, 823208 bytes,
// little-endian, written by "SaveGraph" and read back by "OpenGraph".
#pragma once

#include <cstddef>
#include <cstdint>

#include "livedata/graph_overlay.h"

namespace platform {
class Ui;
}

inline constexpr std::size_t kPanelRecordSize = 82320;
inline constexpr std::size_t kPanelFileSize = 8 + kGraphPanelCount * kPanelRecordSize;  // 823208

// Offsets inside a panel record.
inline constexpr std::size_t kRecordHistory = 48;
inline constexpr std::size_t kRecordHistoryMarker = 82288;
inline constexpr std::size_t kRecordEnabled = 82292;
inline constexpr std::size_t kRecordEnabledCount = 82316;

// A panel's record as the file holds it.
void encodePanelRecord(const GraphPanel& panel, std::uint8_t* record);
// The record over the panel's fields; its drawing objects and prepared flag stay the panel's.
void decodePanelRecord(const std::uint8_t* record, GraphPanel& panel);

// Writes the file through a temporary file beside it, so a failure ("Failed to save") leaves
// an existing file as it was; in place only where no file can be made beside it. Bytes of a
// longer existing file after the panels are kept.
void savePanels(const GraphOverlay& overlay, const char* path, platform::Ui* ui);
// Reads the file over the overlay: a short file replaces only what it holds; a missing file
// is created empty. A failed read shows "Failed to load".
void loadPanels(GraphOverlay& overlay, const char* path, platform::Ui* ui);
// The same from bytes in memory (what loadPanels reads); for checks of the reader.
void loadPanelBytes(GraphOverlay& overlay, const std::uint8_t* bytes, std::size_t length);
