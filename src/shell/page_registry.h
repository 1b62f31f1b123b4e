// Placeholder: the subsystem that owns PageRegistry replaces this file.
#pragma once

struct PageRegistry {};
