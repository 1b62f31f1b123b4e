// The assembler tests' fixture.
#include "assembler_fixture.h"

#include <cstdio>

#include "fake_host.h"
#include "zendrik.h"

// Runs the assembler on one source and gathers what it leaves behind: the result, the destination
// buffer, both output streams and the log. Source text is written to a file first and then takes
// the same path as an existing file. For single statements the outcome is reduced to one string,
// either hex bytes or a word for the failure, so that tests can compare it directly.
std::string hexOf(const std::uint8_t* bytes, std::size_t count) {
  std::string text;
  char piece[4];
  for (std::size_t i = 0; i < count; ++i) {
    std::snprintf(piece, sizeof piece, i ? " %02X" : "%02X", bytes[i]);
    text += piece;
  }
  return text;
}

std::string Assembly::hex(std::size_t from, std::size_t count) const {
  return hexOf(buffer.data() + from, count);
}

AssemblerTest::AssemblerTest() { clearHostVariables(); }
AssemblerTest::~AssemblerTest() { clearHostVariables(); }

Assembly AssemblerTest::runPath(const char* path) {
  Assembly a;
  a.buffer.assign(32768, kUntouched);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  a.result = assemble(a.buffer.data(), path);
  a.out = testing::internal::GetCapturedStdout();
  a.err = testing::internal::GetCapturedStderr();
  a.log = dir.read("asm.log");
  return a;
}

Assembly AssemblerTest::run(const std::string& source, const std::string& name) {
  dir.write(name, source);
  return runPath(name.c_str());
}

std::string AssemblerTest::bytesOf(const std::string& statement) {
  Assembly a = run(statement + "\n");
  // This test comes first because a syntax error also leaves text in `err` and would otherwise be
  // reported as plain "error".
  if (a.err.find("syntax error") != std::string::npos) return "syntax error";
  if (!a.err.empty()) return "error";
  if (a.result <= 0) return "empty";
  return a.hex(0, static_cast<std::size_t>(a.result));
}
