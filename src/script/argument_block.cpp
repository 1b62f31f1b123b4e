// The argument block: text arguments copied in, the texts of number arguments written when
// asked for.
#include <cstring>

#include "script/native.h"

void passText(ArgumentBlock& block, const char* text) {
  if (block.count >= kMaxArguments) return;
  char* slot = block.text[block.count++];
  std::size_t n = std::strlen(text);
  if (n > kArgumentTextSize - 1) n = kArgumentTextSize - 1;
  std::memcpy(slot, text, n);
  slot[n] = '\0';
}

void setArgumentTexts(ArgumentBlock& block, std::initializer_list<const char*> texts) {
  startArguments(block);
  for (const char* text : texts) passText(block, text ? text : "");
}

void writeNumberText(ArgumentBlock& block, int k) {
  formatNumber(block.number[k], block.text[k], kArgumentTextSize);
  block.unwritten &= ~(std::uint64_t{1} << k);
}
