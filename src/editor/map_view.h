// Placeholder: the subsystem that owns MapView replaces this file.
#pragma once

struct MapView {};
