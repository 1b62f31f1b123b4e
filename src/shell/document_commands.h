// The document commands: Open, Close, Save and Save As of the one ROM document, with their
// questions and boxes.
#pragma once

#include <cstddef>

#include "rom/rom_document.h"

struct App;

inline constexpr const char* kSaveQuestion = "Do you want to save before you close?";
inline constexpr const char* kSaveQuestionCaption = "Wait!";
inline constexpr const char* kNoRomOpen = "No ROM is open";
inline constexpr const char* kDocumentCaption = "Karvelo";
inline constexpr const char* kNoRomForImport = "You must have an open rom before you can import maps";

// Result true when a file was loaded. False also when the open document's Close was abandoned;
// then nothing changed.
bool openDocument(App& app);
// The same without the dialog: closes the open document (False, nothing changed, when that
// Close is abandoned), then opens `path` ("Failed to open" when it cannot be read).
bool openDocumentAt(App& app, const char* path);
// Asks to save only while a document is open and unsaved, with Yes, No and Cancel. Result
// false when the Close was abandoned (Cancel, or Yes whose Save As was cancelled or failed):
// the document stays open, unchanged, with its history. True when it closed.
bool closeDocument(App& app);
// Result true when the image was written to the document's path. With no document open:
// "No ROM is open" and nothing else.
bool saveDocument(App& app);
// Result false when the dialog was cancelled or no document is open, true otherwise (also
// when the write failed).
bool saveDocumentAs(App& app);

bool documentOpen(const App& app);

// The ROM file dialog (open or save form): false when cancelled or nothing was chosen.
inline constexpr std::size_t kDialogPathCapacity = 512;
bool chooseRomFile(App& app, bool save, char (&path)[kDialogPathCapacity]);
