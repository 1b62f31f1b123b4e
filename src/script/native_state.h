// Placeholder: the subsystem that owns NativeState replaces this file.
#pragma once

struct NativeState {};
