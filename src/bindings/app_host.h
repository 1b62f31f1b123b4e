// The App as the script engine's host: natives receive it, the engine's errors show as its boxes.
#pragma once

#include "script/native.h"

struct App;

ScriptHost appScriptHost(App& app);
