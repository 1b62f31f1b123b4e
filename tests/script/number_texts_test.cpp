// The texts numbers travel as between scripts and natives: the short forms for integers agree
// with the C library's "%g" and decimal reading on every value they cover and at their edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "script/argument_readings.h"
#include "script/native.h"

namespace {

// Integers through the short form's range and beyond its edges, and values around them that
// take the general form.
const double kEdges[] = {0.0, -0.0, 1, -1, 9, 10, 99999, 100000, 999999, -999999, 999999.5,
                         1e6, -1e6, 1e6 + 1, 1e6 - 0.5, 0.5, -0.5, 2147483647.0, -2147483648.0,
                         4294967296.0, 1e15, 1e16, 123456.7, NAN, INFINITY, -INFINITY, 1e-5};

void expectPercentG(double value) {
  char expected[64], actual[256];
  std::snprintf(expected, sizeof expected, "%g", value);
  formatNumber(value, actual, sizeof actual);
  if (std::isnan(value)) {
    EXPECT_TRUE(std::strstr(actual, "nan")) << actual;  // the sign of a NaN is not the script's
    return;
  }
  ASSERT_STREQ(actual, expected) << "value " << value;
}

void expectGeneralReading(const char* text) {
  const double expected = std::strtod(text, nullptr);
  const double actual = decimalReading(text);
  ASSERT_EQ(std::signbit(actual), std::signbit(expected)) << text;
  ASSERT_EQ(actual, expected) << text;
}

TEST(NumberTexts, IntegersFormatAsPercentGDoes) {
  for (double value : kEdges) expectPercentG(value);
  for (int value = -1000100; value <= 1000100; value += 7) expectPercentG(value);
  for (int value = -2000; value <= 2000; ++value) expectPercentG(value);
}

TEST(NumberTexts, FormattedIntegersReadBackAsTheGeneralReadingDoes) {
  for (int value = -1000100; value <= 1000100; value += 13) {
    char text[32];
    formatNumber(value, text, sizeof text);
    expectGeneralReading(text);
    if (value > -1000000 && value < 1000000) {
      EXPECT_EQ(truncatedReading(text), value) << text;
    }
  }
  for (const char* text : {"-0", "0", "000123", "-000", "999999999999999", "-999999999999999",
                           "9999999999999999", "12345678901234567890", "7", "-", "1-", "12 ",
                           " 12", "+12", "1.", "1e3", "-1e-3"})
    expectGeneralReading(text);
}

TEST(NumberTexts, TruncatedReadingIsTheGeneralReadingTruncated) {
  for (const char* text : {"0", "-0", "7", "-7", "000123", "-000123", "123456789", "-123456789",
                           "999999999", "1234567890", "-1234567890", "2147483647", "-2147483648",
                           "2147483648", "4294967297", "99999999999", "12 ", " 12", "+12", "1.9",
                           "-1.9", "1e3", "", "-", "x", "12x"})
    EXPECT_EQ(truncatedReading(text), integerConversion(std::strtod(text, nullptr))) << text;
}

// A number passed in an argument block reads, through every reading, exactly what its "%g"
// text reads, and the text asked for afterwards is that text.
TEST(NumberTexts, NumberArgumentsReadAsTheirTexts) {
  auto block = std::make_unique<ArgumentBlock>();
  std::vector<double> values(std::begin(kEdges), std::end(kEdges));
  for (double v : {0.1, 1234567.0, 0.1234567, -999999.5, 999999.4, -1e6 + 0.5, 1e300, -1e-300,
                   5e-324, 65535.0, -65536.0, 32768.0 + 4096.0})
    values.push_back(v);
  for (int i = -1000010; i <= 1000010; i += 9973) values.push_back(i);
  for (double value : values) {
    SCOPED_TRACE(value);
    char text[256];
    formatNumber(value, text, sizeof text);
    startArguments(*block);
    passNumber(*block, value);
    passNumber(*block, value);
    // Slot 0 read before its text exists, slot 1 after.
    EXPECT_STREQ(slotText(block.get(), 1), text);
    for (int k = 0; k < 2; ++k) {
      const double decimal = decimalSlot(block.get(), k);
      if (std::isnan(value)) {
        EXPECT_TRUE(std::isnan(decimal));
      } else {
        EXPECT_EQ(decimal, decimalReading(text));
        EXPECT_EQ(std::signbit(decimal), std::signbit(decimalReading(text)));
      }
      EXPECT_EQ(integerSlot(block.get(), k), integerReading(text));
      EXPECT_EQ(truncatedSlot(block.get(), k), truncatedReading(text));
    }
    EXPECT_STREQ(slotText(block.get(), 0), text);
    EXPECT_STREQ(slotText(block.get(), 2), "");  // beyond the arguments given
  }
}

}  // namespace
