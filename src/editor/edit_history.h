// Placeholder: the subsystem that owns EditHistory replaces this file.
#pragma once

struct EditHistory {};
