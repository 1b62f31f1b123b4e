// The File menu's session commands: recording the serial line to a session file, playing one
// in place of the port.
#pragma once

struct App;

inline constexpr const char* kSessionFilterText = "Session Files *.session";
inline constexpr const char* kSessionPattern = "*.session";
inline constexpr const char* kSessionCannotRecord = "Failed to create the session file";
inline constexpr const char* kSessionNotASession = "Not a session file";
inline constexpr const char* kSessionCannotOpen = "Failed to open";

// "Record Session...", "Stop Recording", "Play Session...", "Stop Playing".
void recordSession(App& app);
void stopRecording(App& app);
void playSession(App& app);
void stopPlaying(App& app);

// The same without the dialog; false (and the box) when the file would not do.
bool startRecordingTo(App& app, const char* path);
bool startPlayingFrom(App& app, const char* path);
