// The reserved words: directives, registers and the mnemonics with their encoding rows.
#pragma once

#include <cstddef>

struct Keyword {
  const char* name;  // upper case
  int token;
  int row;           // row of the mnemonic's group table, register or bit number
};

// The keyword spelled by `text` in any mix of case, or nullptr.
const Keyword* findKeyword(const char* text, std::size_t length);
// Every keyword, for the tests that walk the vocabulary.
const Keyword* keywordTable(std::size_t& count);
