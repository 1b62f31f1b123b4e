// The stripped texts natives keep: a literal's inside, stored once for the life of the program.
#pragma once

struct BindingsContext;

// The stripped text: `text` without its first and last characters (a literal's inside), kept
// in the StrippedTextTable of context.natives and valid for the life of the program. A text of
// fewer than two characters strips to "". Over 511 characters it is cut to 511; with the table
// full, the result is "" and "script.log" gets a line.
const char* strippedText(BindingsContext& context, const char* text);
