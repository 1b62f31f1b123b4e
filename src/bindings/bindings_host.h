// The bindings as the script engine's host: natives receive the BindingsContext, the engine's
// errors show as its boxes.
#pragma once

#include "script/native.h"

struct BindingsContext;

ScriptHost bindingsScriptHost(BindingsContext& context);
