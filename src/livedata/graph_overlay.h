// Placeholder: the subsystem that owns GraphOverlay replaces this file.
#pragma once

struct GraphOverlay {};
