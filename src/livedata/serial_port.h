// Placeholder: the subsystem that owns CSerial replaces this file.
#pragma once

struct CSerial {};
