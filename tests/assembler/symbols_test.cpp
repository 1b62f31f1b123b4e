// Symbols: case-sensitive, kept across calls, refreshed from the host on every use; registers.
#include <string>

#include "assembler_fixture.h"
#include "fake_host.h"
#include "zendrik.h"

namespace {

using Symbols = AssemblerTest;

TEST_F(Symbols, UnknownNamesReadZeroWithoutAReport) {
  Assembly a = run("DB never_defined_anywhere\n");
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.hex(0, 1), "00");
  EXPECT_EQ(a.err, "");
}

TEST_F(Symbols, HostVariablesWinOverEquates) {
  setHostVariable("BASE", 4096.7);
  EXPECT_EQ(bytesOf("BASE EQU 100H\nDW BASE"), "00 10");
  // A label named like a variable reads the variable at every use.
  setHostVariable("there", 0x55);
  EXPECT_EQ(bytesOf("NOP\nthere: DW there"), "00 55 00");
  EXPECT_EQ(getsymvalue("there"), 0x55);
}

TEST_F(Symbols, HostValuesAreTruncated) {
  setHostVariable("hneg", -2.9);
  setHostVariable("hbig", 9.3e18);
  setHostVariable("hwide", 4294967298.0);  // 2^32 + 2
  EXPECT_EQ(bytesOf("DW hneg, hbig, hwide"), "FE FF 00 00 02 00");
  EXPECT_EQ(getsymvalue("hneg"), -2);
}

TEST_F(Symbols, EveryIdentifierAsksTheHostInEachPass) {
  run("DB asked_twice\n");
  EXPECT_EQ(hostQuestions("asked_twice"), 2);
  EXPECT_EQ(hostQuestions("P2"), 1);  // the predefinition asks once per call
}

TEST_F(Symbols, LabelsOutliveTheCall) {
  run("ORG 20H\nkept_label: NOP\n");
  EXPECT_EQ(getsymvalue("kept_label"), 0x20);
  EXPECT_EQ(bytesOf("DW kept_label"), "20 00");
}

TEST_F(Symbols, GetsymvalueCreatesUnknownNames) {
  EXPECT_EQ(getsymvalue("fresh_from_host"), 0);
  setHostVariable("fresh_from_host", 12.5);
  EXPECT_EQ(getsymvalue("fresh_from_host"), 12);
  clearHostVariables();
  EXPECT_EQ(getsymvalue("fresh_from_host"), 12);  // the last value stays
  EXPECT_EQ(getsymvalue("A"), 0);                 // a keyword is a name here
  EXPECT_EQ(getsymvalue(nullptr), 0);
}

TEST_F(Symbols, NamesAreCaseSensitive) {
  EXPECT_EQ(bytesOf("Loop EQU 1\nloop EQU 2\nDB Loop, loop"), "01 02");
  EXPECT_EQ(bytesOf("DB psw, PSW"), "00 04");
}

TEST_F(Symbols, RegistersAreDefinedAgainAtEveryCall) {
  EXPECT_EQ(bytesOf("SB P2.1"), "C5 24 19");
  EXPECT_EQ(bytesOf("P2 EQU 99H\nDB P2"), "99");
  EXPECT_EQ(bytesOf("DB P2, ASSP, ALRB, zp_PSWH, ACCH, SRSTAT, PWCON1"), "24 00 02 05 07 56 7A");
  setHostVariable("ACC", 77);
  EXPECT_EQ(bytesOf("DB ACC"), "4D");
}

TEST_F(Symbols, ALaterDefinitionWinsFromWhereItStands) {
  // Pass 2 starts with the last value of pass 1.
  EXPECT_EQ(bytesOf("DB twice\ntwice EQU 1\nDB twice\ntwice EQU 2\nDB twice"), "02 01 02");
}

}  // namespace
