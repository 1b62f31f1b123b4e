// The lexer's splits, the slot limits and "tokens.log".
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "script/interpreter.h"
#include "support/temp_dir.h"

namespace {

// Checks the tokenizer against a plain byte-by-byte reference on random texts and against fixed
// cases, then its limits, its log file and the kinds and numbers it gives to tokens. split() runs
// the real tokenizer and copies the slot texts out, so results compare as plain vectors.
// referenceSplit() restates the rules as a small state machine over three flags; a mismatch prints
// the text that caused it.
std::vector<std::string> split(const std::string& text, bool* overflowed = nullptr) {
  auto buffer = std::make_unique<TokenBuffer>();
  std::int32_t n = tokenize(text.data(), static_cast<std::int32_t>(text.size()), *buffer, overflowed);
  std::vector<std::string> tokens;
  for (std::int32_t i = 0; i < n; ++i) tokens.emplace_back(buffer->slots[i].text);
  return tokens;
}

// The lexer's seven steps taken byte by byte, with nothing done in runs: the fast lexer must
// split every text the same way.
std::vector<std::string> referenceSplit(const std::string& text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  auto isPairing = [](char c) { return c && std::string_view("+-&|<>=").find(c) != std::string_view::npos; };
  auto isOperator = [&](char c) {
    return c && (isPairing(c) || std::string_view(";,%!*/~^{}()").find(c) != std::string_view::npos);
  };
  std::vector<std::string> tokens;
  std::string token;
  bool building = false, inString = false, inComment = false;
  auto end = [&] {
    // A long token loses what follows its 31st character; the rest does not become a second token.
    // Without the building test, runs of spaces would push empty tokens.
    if (building) tokens.push_back(token.substr(0, 31));
    token.clear();
    building = false;
  };
  auto add = [&](char c) {
    building = true;
    token += c;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i], next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (inComment) {
      // The line break that ends a comment is not skipped: it goes on through the tests below,
      // where it ends the token or, within a literal, joins it.
      if (c != '\r' && c != '\n') continue;
      inComment = false;
    }
    // Tested before the string state, so it applies within literals too. inString stays set
    // meanwhile, and the literal resumes at the line break.
    if (c == '/' && next == '/') {
      inComment = true;
      ++i;
    } else if (inString) {
      add(c);
      if (c == '"') {
        end();
        inString = false;
      }
    } else if (isSpace(c)) {
      end();
    } else if (c == '"') {
      // There is no end() here: a quote directly after a word continues that word, so abc"def"
      // stays one token.
      add(c);
      inString = true;
    } else if (isOperator(c)) {
      end();
      add(c);
      // Any two characters of the pairing set join, whether or not they form a real operator, and
      // no more than two: a---b gives -- and then -, while x=-1 gives =- and then 1.
      if (isPairing(c) && isPairing(next)) {
        add(next);
        ++i;
      }
      end();
    } else {
      add(c);
    }
  }
  // Keeps a token still open at the end of the text, an unclosed literal included.
  end();
  return tokens;
}

TEST(Lexer, SplitsRandomTextsAsTheStepsSay) {
  const std::string alphabet = "ab1_. \t\r\n/\"+-=&|<>;,(){}!*x0";
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(2024);
  for (int round = 0; round < 3000; ++round) {
    std::string text(random() % 120, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    if (round % 7 == 0) text += std::string(40, 'w');  // a token over 31 characters
    ASSERT_EQ(split(text), referenceSplit(text)) << text;
  }
}

TEST(Lexer, SplitsAsTheScriptsExpect) {
  struct Case {
    const char* text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"", {}},
      {"x=-1", {"x", "=-", "1"}},
      {"x = -1", {"x", "=", "-", "1"}},
      {"a = ++b", {"a", "=", "++", "b"}},
      {"a=++b", {"a", "=+", "+", "b"}},
      {"i++;", {"i", "++", ";"}},
      {"a---b", {"a", "--", "-", "b"}},
      {"x+=2", {"x", "+=", "2"}},
      {"x*=2", {"x", "*", "=", "2"}},
      {"a != b", {"a", "!", "=", "b"}},
      {"&&&", {"&&", "&"}},
      {"\"hi there\"", {"\"hi there\""}},
      {"1e-3", {"1e", "-", "3"}},
      {"0x1F 1.5 x.y", {"0x1F", "1.5", "x.y"}},
      {"a // note\nb", {"a", "b"}},
      {"abc\"def\" g", {"abc\"def\"", "g"}},
      {"f(a,b){}", {"f", "(", "a", ",", "b", ")", "{", "}"}},
      {"\"a//b\nc\" d", {"\"a\nc\"", "d"}},  // two slashes start a comment even in a literal
      {"a // to the end", {"a"}},
      {"x \"open", {"x", "\"open"}},
      {"a\r\nb\tc", {"a", "b", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.text), c.tokens) << c.text;
}

TEST(Lexer, CutsLongTokensTo31Characters) {
  std::string name(40, 'n');
  std::vector<std::string> tokens = split(name + " " + "\"" + std::string(40, 's') + "\" z");
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0], std::string(31, 'n'));
  // The opening quote takes one of the 31 places, leaving 30 for the text. The closing quote is
  // cut off but must still end the literal, or z would be swallowed by it.
  EXPECT_EQ(tokens[1], "\"" + std::string(30, 's'));
  EXPECT_EQ(tokens[2], "z");
}

TEST(Lexer, StopsAtTheTokenBufferEnd) {
  std::string text;
  for (int i = 0; i < kMaxTokens + 10; ++i) text += "; ";
  bool overflowed = false;
  EXPECT_EQ(split(text, &overflowed).size(), static_cast<std::size_t>(kMaxTokens));
  EXPECT_TRUE(overflowed);
  // The flag is still true from the call before, so this also checks that a text that fits resets
  // it.
  EXPECT_EQ(split("a b", &overflowed).size(), 2u);
  EXPECT_FALSE(overflowed);
}

TEST(Lexer, TokensLogListsEveryTokenInOrder) {
  TempDir dir;
  auto buffer = std::make_unique<TokenBuffer>();
  std::string text = "num x = \"a b\";";
  std::int32_t n = tokenize(text.data(), static_cast<std::int32_t>(text.size()), *buffer);
  writeTokensLog(*buffer, n);
  EXPECT_EQ(dir.read("tokens.log"), "num\nx\n=\n\"a b\"\n;\n");
  // Logging no tokens must still empty the file; otherwise the five lines above would remain.
  writeTokensLog(*buffer, 0);
  EXPECT_EQ(dir.read("tokens.log"), "");
}

TEST(Lexer, KnowsKindsAndNumbers) {
  auto buffer = std::make_unique<TokenBuffer>();
  std::string text = "WHILE 0x10 0b11 0xFFFFFFFF 12abc 0X1F <> \"s\"";
  ASSERT_EQ(tokenize(text.data(), static_cast<std::int32_t>(text.size()), *buffer), 8);
  // Keywords match in capitals too.
  EXPECT_EQ(buffer->kind[0], TokenKind::KwWhile);
  EXPECT_EQ(buffer->number[1], 16);
  // The digits after 0b are read in base 16, not base 2: 11 gives 17.
  EXPECT_EQ(buffer->number[2], 17);
  // All 32 bits set read as the signed value -1.
  EXPECT_EQ(buffer->number[3], -1);
  // Reading stops at the first character that is no digit, so 12abc gives 12.
  EXPECT_EQ(buffer->number[4], 12);
  EXPECT_EQ(buffer->kind[5], TokenKind::Number);
  // A capital X is no hexadecimal prefix: the reading stops after the 0, though the token still
  // counts as a number.
  EXPECT_EQ(buffer->number[5], 0);
  // The two characters pair into one token, but the pair is no known operator and falls back to a
  // name.
  EXPECT_EQ(buffer->kind[6], TokenKind::Name);
  EXPECT_EQ(buffer->kind[7], TokenKind::String);
}

}  // namespace
