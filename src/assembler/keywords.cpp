// The reserved words. Rows index the group tables of encoding_tables.cpp.
#include "keywords.h"

#include <cstdint>
#include <iterator>

#include "grammar.hpp"

namespace {

// Sorted by name for the reader; the lookup does not depend on the order.
constexpr Keyword kKeywords[] = {
    {"A", T_A, 0},          {"ADC", ALU_ADC, 1},     {"ADCB", ALU_B, 9},
    {"ADD", ALU_W_NOLRBOFF, 0}, {"ADDB", ALU_B, 8},  {"AND", ALU_W_NOLRBOFF, 5},
    {"ANDB", ALU_B, 13},    {"BRK", FIXED, 3},       {"C", T_C, 0},
    {"CAL", JUMP, 1},       {"CLR", UNARY_W, 0},     {"CLRB", UNARY_B, 6},
    {"CMP", ALU_W, 4},      {"CMPB", ALU_B, 12},     {"CMPC", CODEMEM, 2},
    {"CMPCB", CODEMEM, 3},  {"DAA", FIXED, 4},       {"DAS", FIXED, 5},
    {"DB", T_DB, 0},        {"DEC", INCDEC_W, 1},    {"DECB", INCDEC_B, 3},
    {"DIV", FIXED, 14},     {"DIVB", FIXED, 15},     {"DP", T_DP, 0},
    {"DW", T_DW, 0},        {"EQU", T_EQU, 0},       {"ER0", T_ER, 0},
    {"ER1", T_ER, 1},       {"ER2", T_ER, 2},        {"ER3", T_ER, 3},
    {"EXTND", FIXED, 6},    {"INC", INCDEC_W, 0},    {"INCB", INCDEC_B, 2},
    {"J", JUMP, 0},         {"JBR", JBIT, 0},        {"JBS", JBIT, 1},
    {"JEQ", BRANCH, 2},     {"JGE", BRANCH, 7},      {"JGT", BRANCH, 6},
    {"JLE", BRANCH, 5},     {"JLT", BRANCH, 4},      {"JNE", BRANCH, 3},
    {"JRNZ", JRNZ, 0},      {"L", LD_W, 0},          {"LB", LD_B, 1},
    {"LC", CODEMEM, 0},     {"LCB", CODEMEM, 1},     {"LRB", T_LRB, 0},
    {"MB", MB, 0},          {"MBR", MBR, 0},         {"MOV", MOV, 0},
    {"MOVB", MOVB, 1},      {"MUL", FIXED, 12},      {"MULB", FIXED, 13},
    {"NOP", FIXED, 0},      {"NOP76", FIXED, 11},    {"OFF", T_OFF, 0},
    {"OR", ALU_W, 6},       {"ORB", ALU_B, 14},      {"ORG", T_ORG, 0},
    {"POPS", STACKOP, 1},   {"PRELOAD", T_PRELOAD, 0}, {"PSWH", T_PSWH, 0},
    {"PSWL", T_PSWL, 0},    {"PUSHS", STACKOP, 0},   {"R0", T_R, 0},
    {"R1", T_R, 1},         {"R2", T_R, 2},          {"R3", T_R, 3},
    {"R4", T_R, 4},         {"R5", T_R, 5},          {"R6", T_R, 6},
    {"R7", T_R, 7},         {"RB", BIT_SR, 1},       {"RBR", BIT_R, 1},
    {"RC", FIXED, 7},       {"ROL", UNARY_W, 1},     {"ROLB", UNARY_B, 7},
    {"ROMSIZE", T_ROMSIZE, 0}, {"ROR", UNARY_W, 2},  {"RORB", UNARY_B, 8},
    {"RT", FIXED, 1},       {"RTI", FIXED, 2},       {"SB", BIT_SR, 0},
    {"SBC", ALU_W, 3},      {"SBCB", ALU_B, 11},     {"SBR", BIT_R, 0},
    {"SC", FIXED, 8},       {"SCAL", BRANCH, 1},     {"SJ", BRANCH, 0},
    {"SLL", UNARY_W, 3},    {"SLLB", UNARY_B, 9},    {"SRA", UNARY_W, 5},
    {"SRAB", UNARY_B, 11},  {"SRL", UNARY_W, 4},     {"SRLB", UNARY_B, 10},
    {"SSP", T_SSP, 0},      {"ST", ST_W, 2},         {"STB", ST_B, 3},
    {"SUB", ALU_W, 2},      {"SUBB", ALU_B, 10},     {"SWAP", FIXED, 9},
    {"SWAPB", FIXED, 10},   {"TRB", BIT_R, 2},       {"USP", T_USP, 0},
    {"VCAL", VCAL, 0},      {"X1", T_X1, 0},         {"X2", T_X2, 0},
    {"XCHG", XCHG_W, 0},    {"XCHGB", XCHG_B, 0},    {"XNBL", XNBL, 0},
    {"XOR", ALU_XOR, 7},    {"XORB", ALU_B, 15},
};
// A word longer than this in kKeywords could never be found, because findKeyword turns longer text
// away before it probes. The limit cannot pass 8, the number of characters a 64-bit key holds.
constexpr std::size_t kLongestKeyword = 7;
constexpr std::size_t kKeywordCount = std::size(kKeywords);

// A spelling of up to 7 letters packed into one word, letters folded to upper case: the
// lookup compares whole words instead of characters and needs no copy of the identifier.
constexpr std::uint64_t packedUpper(const char* text, std::size_t length) {
  // The first character lands in the lowest byte: "Lb" gives 'L' 0x4C and 'B' 0x42, so the key is
  // 0x424C. Unused bytes stay zero, which keeps "L" (0x4C) apart from "LB".
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < length; ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Going through unsigned char matters where char is signed: a byte above 0x7F would otherwise
    // extend its sign over all the higher bytes of the key.
    key |= static_cast<std::uint64_t>(static_cast<unsigned char>(c)) << (8 * i);
  }
  return key;
}

constexpr std::size_t spellingLength(const char* text) {
  std::size_t n = 0;
  while (text[n]) ++n;
  return n;
}

// 9 bits make 512 slots, and the assertion below allows at most 128 words in them. At least three
// quarters of the slots therefore stay empty, and an empty slot is what ends an unsuccessful
// search.
constexpr int kSlotBits = 9;
constexpr std::size_t kSlotCount = std::size_t{1} << kSlotBits;
static_assert(kSlotCount >= 4 * kKeywordCount);

// Takes the top 9 bits of the wrapped product, a slot from 0 to 511. The low bits would not do:
// they depend only on the low 9 bits of the key, hardly more than the first letter.
constexpr std::size_t slotOf(std::uint64_t key) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
}

// Open addressing over the packed spellings, built by the compiler.
struct KeywordIndex {
  // Parallel to kKeywords: key[k] is the packed name of kKeywords[k].
  std::uint64_t key[kKeywordCount];
  // An index into kKeywords, or -1 for an empty slot.
  std::int16_t slot[kSlotCount];
  int longestProbe;
};

constexpr KeywordIndex kIndex = [] {
  KeywordIndex index{};
  // The value initialization above leaves zeros, and 0 is a valid index (the word A), so each slot
  // must be marked empty before the first insertion.
  for (std::int16_t& s : index.slot) s = -1;
  index.longestProbe = 0;
  for (std::size_t k = 0; k < kKeywordCount; ++k) {
    index.key[k] = packedUpper(kKeywords[k].name, spellingLength(kKeywords[k].name));
    int probe = 1;
    std::size_t at = slotOf(index.key[k]);
    // Linear probing: a taken slot sends the word to the next one, and the mask wraps 511 round to
    // 0. Of two rows with the same name, the earlier would be met first and win.
    while (index.slot[at] >= 0) {
      at = (at + 1) & (kSlotCount - 1);
      ++probe;
    }
    index.slot[at] = static_cast<std::int16_t>(k);
    if (probe > index.longestProbe) index.longestProbe = probe;
  }
  return index;
}();
// Bounds the cost of finding a word that is in the table to four probes. A miss runs on to the
// next empty slot, which can take more. Adding a word may move others, so a failure here can come
// from any new row.
static_assert(kIndex.longestProbe <= 4, "the keyword index needs another multiplier");

}  // namespace

const Keyword* findKeyword(const char* text, std::size_t length) {
  // The upper limit also protects packedUpper, where a ninth character would be shifted by 64
  // bits, which is undefined.
  if (length == 0 || length > kLongestKeyword) return nullptr;
  const std::uint64_t key = packedUpper(text, length);
  for (std::size_t at = slotOf(key);; at = (at + 1) & (kSlotCount - 1)) {
    const std::int16_t k = kIndex.slot[at];
    // An empty slot proves the word absent: insertion took the first free slot on this same path,
    // and nothing is ever removed.
    if (k < 0) return nullptr;
    // Equal keys mean equal spellings apart from case, so no character comparison follows.
    if (kIndex.key[k] == key) return &kKeywords[k];
  }
}

const Keyword* keywordTable(std::size_t& count) {
  count = std::size(kKeywords);
  return kKeywords;
}
