// Script lexer: splits the script text into 32-byte token slots, in one pass.
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstring>

#include "script/interpreter.h"

namespace {

// Turns script text into the parallel arrays of a TokenBuffer, where a token's text, kind, length,
// number and name hash share one index. tokenize walks the bytes once, sorts them by kClasses and
// passes each finished slot to classify, which judges the kept text, not the source. Comments and
// string literals are carried from byte to byte by flags, so both are settled before the class of
// a byte counts. writeTokensLog writes the filled slots out to a file.
enum CharClass : std::uint8_t { kWord, kSpace, kOperator, kPairing, kQuote };

constexpr auto kClasses = [] {
  struct Table { CharClass of[256]; } t{};
  // What is not listed below stays a word byte: letters, digits, the point, control bytes and
  // everything from 0x80 up. So "1.5" is one token, and UTF-8 letters can be part of a name.
  for (int c = 0; c < 256; ++c) t.of[c] = kWord;
  for (unsigned char c : {' ', '\t', '\r', '\n'}) t.of[c] = kSpace;
  for (unsigned char c : {';', ',', '%', '!', '*', '/', '~', '^', '{', '}', '(', ')'})
    t.of[c] = kOperator;
  for (unsigned char c : {'+', '-', '&', '|', '<', '>', '='}) t.of[c] = kPairing;
  t.of[static_cast<unsigned char>('"')] = kQuote;
  return t;
}();

inline bool isOperator(CharClass c) { return c == kOperator || c == kPairing; }

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The keyword must be given in lower case, since only the text is folded. A text that ends early
// fails at its NUL, so nothing past it is read.
bool isKeyword(const char* text, const char* keyword) {
  for (; *keyword; ++text, ++keyword)
    if (fold(*text) != *keyword) return false;
  return *text == '\0';
}

// The operator tokens the interpreter knows; any other pair of pairing characters is a name.
TokenKind operatorKind(const char* text, std::size_t length) {
  const char a = text[0], b = length > 1 ? text[1] : '\0';
  if (length == 1) {
    switch (a) {
      case ';': return TokenKind::Semicolon;
      case ',': return TokenKind::Comma;
      case '{': return TokenKind::LeftBrace;
      case '}': return TokenKind::RightBrace;
      case '(': return TokenKind::LeftParen;
      case ')': return TokenKind::RightParen;
      case '=': return TokenKind::Assign;
      case '>': return TokenKind::Greater;
      case '<': return TokenKind::Less;
      case '&': return TokenKind::BitAnd;
      case '|': return TokenKind::BitOr;
      case '*': return TokenKind::Times;
      case '/': return TokenKind::Divide;
      case '+': return TokenKind::Plus;
      case '-': return TokenKind::Minus;
      case '^': return TokenKind::Power;
      case '%': return TokenKind::Remainder;
      case '!': case '~': return TokenKind::PassedOver;
      default: return TokenKind::Name;
    }
  }
  if (length != 2) return TokenKind::Name;
  switch (a) {
    case '=': return b == '=' ? TokenKind::Equal : TokenKind::Name;
    case '>': return b == '=' ? TokenKind::GreaterEqual : b == '>' ? TokenKind::ShiftRight : TokenKind::Name;
    case '<': return b == '=' ? TokenKind::LessEqual : b == '<' ? TokenKind::ShiftLeft : TokenKind::Name;
    case '&': return b == '&' ? TokenKind::LogicalAnd : TokenKind::Name;
    case '|': return b == '|' ? TokenKind::LogicalOr : TokenKind::Name;
    case '+': return b == '+' ? TokenKind::Increment : b == '=' ? TokenKind::PassedOver : TokenKind::Name;
    case '-': return b == '-' ? TokenKind::Decrement : b == '=' ? TokenKind::PassedOver : TokenKind::Name;
    default: return TokenKind::Name;
  }
}

// classify tries these only for tokens of 2 to 6 characters, the range from "if" to "string"; a
// longer or shorter keyword needs that range changed too.
struct KeywordSpelling {
  const char* text;
  TokenKind kind;
};
constexpr KeywordSpelling kKeywords[] = {
    {"void", TokenKind::KwVoid},     {"num", TokenKind::KwNum},   {"string", TokenKind::KwString},
    {"return", TokenKind::KwReturn}, {"if", TokenKind::KwIf},     {"else", TokenKind::KwElse},
    {"while", TokenKind::KwWhile},   {"for", TokenKind::KwFor},
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "0x" / "0b" then hexadecimal digits into a 32-bit pattern (higher digits fall off), signed.
double hexValue(const char* digits) {
  // Each digit shifts the earlier ones up four bits, after "0b" as well: "0b101" is 257.
  // "0xFFFFFFFF" gives -1, and so does "0x1FFFFFFFF", whose first digit is shifted out. With no
  // digits the value is 0.
  std::uint32_t bits = 0;
  for (int d; (d = hexDigit(*digits)) >= 0; ++digits) bits = bits << 4 | static_cast<std::uint32_t>(d);
  return static_cast<std::int32_t>(bits);
}

// The decimal number at the start of a token that begins with a digit ("12abc" is 12,
// "0X1F" is 0): digits, point, digits, exponent; nothing hexadecimal.
double leadingDecimal(const char* text, std::size_t length) {
  double value = 0;
  auto [end, error] = std::from_chars(text, text + length, value, std::chars_format::general);
  // from_chars leaves value untouched when the number is out of range, so the exponent has to tell
  // which way: a minus after the "e" means too small and gives 0, anything else too large, as
  // "1e999", which gives infinity.
  if (error == std::errc::result_out_of_range) {
    const char* e = static_cast<const char*>(std::memchr(text, 'e', length));
    if (!e) e = static_cast<const char*>(std::memchr(text, 'E', length));
    return e && e[1] == '-' ? 0.0 : __builtin_inf();
  }
  (void)end;
  return value;
}

// Expects a NUL-terminated text of at least one character in the slot. The order of the tests
// matters: "0x1F" also begins with a digit and must be taken as hexadecimal before the decimal
// test sees it.
void classify(TokenBuffer& buffer, std::int32_t slot, std::size_t length) {
  const char* text = buffer.slots[slot].text;
  TokenKind kind = TokenKind::Name;
  double number = 0;
  unsigned char first = static_cast<unsigned char>(text[0]);
  if (isOperator(kClasses.of[first])) {
    kind = operatorKind(text, length);
  } else if (first == '"') {
    kind = TokenKind::String;
  } else if (text[0] == '0' && (text[1] == 'x' || text[1] == 'b')) {
    kind = TokenKind::Hex;
    number = hexValue(text + 2);
  } else if (first >= '0' && first <= '9') {
    kind = TokenKind::Number;
    number = leadingDecimal(text, length);
  } else if (length >= 2 && length <= 6) {
    const char initial = fold(text[0]);
    for (const KeywordSpelling& word : kKeywords)
      if (word.text[0] == initial && isKeyword(text, word.text)) {
        kind = word.kind;
        break;
      }
  }
  buffer.kind[slot] = kind;
  buffer.length[slot] = static_cast<std::uint8_t>(length);
  buffer.number[slot] = number;
  // The hash covers only the characters kept, so names that differ only after their 31st character
  // count as the same name.
  buffer.hash[slot] = nameHash(text, length);
  // A buffer can be filled again, so whatever an earlier run kept beside this slot is dropped. The
  // symbol is reset to -1 because 0 is a valid entry; for the chain 0 will do, as evaluate only
  // follows entries above 0.
  buffer.symbol[slot] = -1;
  buffer.statementEnd[slot] = 0;
  buffer.chain[slot] = 0;
  buffer.block[slot] = 0;
}

}  // namespace

std::int32_t tokenize(const char* text, std::int32_t length, TokenBuffer& buffer,
                      bool* overflowed) {
  if (overflowed) *overflowed = false;
  if (length <= 0 || !text) return 0;

  std::int32_t count = 0;
  std::size_t tokenLength = 0;  // characters kept so far (at most 31)
  bool building = false, inString = false, inComment = false, full = false;
  char* slot = nullptr;

  // May be called at any boundary, with or without a token open. The count rises only after
  // classify, which writes at the index the count still holds.
  auto endToken = [&] {
    if (!building) return;
    slot[tokenLength] = '\0';
    classify(buffer, count, tokenLength);
    ++count;
    building = false;
  };
  auto append = [&](char c) {
    if (!building) {
      // Full is noticed only when one more token would begin, so a text of exactly kMaxTokens
      // tokens followed by blanks or comments does not count as overflowed.
      if (count == kMaxTokens) {
        full = true;
        return;
      }
      building = true;
      tokenLength = 0;
      slot = buffer.slots[count].text;
    }
    // Characters beyond the 31st are dropped but still belong to the token: a 40-character name
    // gives one token, not two.
    if (tokenLength < kTokenSlotSize - 1) slot[tokenLength++] = c;
  };

  for (std::int32_t i = 0; i < length && !full; ++i) {
    char c = text[i];
    // Past the end this is NUL, a word byte, so the last character can neither open a comment nor
    // pair.
    char next = i + 1 < length ? text[i + 1] : '\0';
    if (inComment) {
      if (c != '\r' && c != '\n') continue;
      inComment = false;  // the line end itself is handled below
    }
    // Tested ahead of the string state, so "//" starts a comment inside a literal too; the literal
    // goes on at the line end. A word in front of the comment stays open until that line end
    // closes it.
    if (c == '/' && next == '/') {
      inComment = true;
      ++i;
      continue;
    }
    if (inString) {
      append(c);
      if (c == '"') {
        endToken();
        inString = false;
        continue;
      }
      // The rest of the literal up to its quote or a comment start, in one go.
      for (; i + 1 < length && building; ++i) {
        char d = text[i + 1];
        if (d == '"' || (d == '/' && i + 2 < length && text[i + 2] == '/')) break;
        if (tokenLength < kTokenSlotSize - 1) slot[tokenLength++] = d;
      }
      continue;
    }
    switch (kClasses.of[static_cast<unsigned char>(c)]) {
      case kSpace:
        endToken();
        break;
      case kQuote:
        // No token is ended here, so a quote right after a word continues it: ab"c d" is a single
        // token, and its first character makes it a name.
        append(c);
        inString = true;
        break;
      case kOperator:
      case kPairing:
        endToken();
        append(c);
        // Two adjacent pairing characters always join, known operator or not, and a third starts
        // afresh: "+++" gives "++" and "+".
        if (kClasses.of[static_cast<unsigned char>(c)] == kPairing &&
            kClasses.of[static_cast<unsigned char>(next)] == kPairing) {
          append(next);
          ++i;
        }
        endToken();
        break;
      case kWord:
        append(c);
        // The rest of the word in one go: a word ends at any byte of another class.
        for (; i + 1 < length && building; ++i) {
          char d = text[i + 1];
          if (kClasses.of[static_cast<unsigned char>(d)] != kWord) break;
          if (tokenLength < kTokenSlotSize - 1) slot[tokenLength++] = d;
        }
        break;
    }
  }
  // The text may end inside a word or an unclosed literal, which still becomes a token.
  if (!full) endToken();
  if (overflowed) *overflowed = full;
  return count;
}

void writeTokensLog(const TokenBuffer& buffer, std::int32_t count) {
  int fd = ::open("tokens.log", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;  // the log stays empty; tokenizing is not affected
  // The lexer cannot stop half-way, so the lines go out in large writes at the end of the run.
  char staging[65536];
  std::size_t used = 0;
  auto flush = [&] {
    for (std::size_t done = 0; done < used;) {
      ssize_t n = ::write(fd, staging + done, used - done);
      // A failed write gives up the rest of this staging load; used is reset all the same, so
      // later lines have room.
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    used = 0;
  };
  for (std::int32_t i = 0; i < count; ++i) {
    const char* text = buffer.slots[i].text;
    std::size_t n = buffer.length[i];
    // The extra byte is for the line end. A token has at most 31 characters, so after a flush it
    // always fits.
    if (used + n + 1 > sizeof staging) flush();
    std::memcpy(staging + used, text, n);
    used += n;
    staging[used++] = '\n';
  }
  flush();
  ::close(fd);
}
