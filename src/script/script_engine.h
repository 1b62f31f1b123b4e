// Placeholder: the subsystem that owns ScriptEngine replaces this file.
#pragma once

struct ScriptEngine {};
