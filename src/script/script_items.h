// Placeholder: the subsystem that owns ScriptItemTable replaces this file.
#pragma once

struct ScriptItemTable {};
