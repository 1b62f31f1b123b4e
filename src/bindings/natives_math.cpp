// Number natives: "round", "makeword", "pow", "calctemp", "abs".
#include <cmath>

#include "bindings/natives.h"
#include "script/argument_readings.h"

// Computes the number natives from their arguments alone, leaving the context untouched.
double nativeRound(BindingsContext&, const NativeArgs& args) {
  double value = decimalArgument(args, 0);
  std::int32_t decimals = truncatedArgument(args, 1);
  // Keeps one digit more than asked for, so the 5 added next carries into the last kept one: 1.25
  // to 1 decimal goes 125, 130, 13, 1.3, and -2.5 to 0 decimals goes -25, -30, -3.
  double scaled = value * std::pow(10.0, decimals + 1.0);
  scaled += value >= 0 ? 5 : -5;  // half away from zero
  return std::trunc(scaled / 10) / std::pow(10.0, decimals);
}

double nativeMakeWord(BindingsContext&, const NativeArgs& args) {
  // The low byte comes first: 0x34 and 0x12 give 0x1234, and the masks turn -1 into 255.
  return (integerArgument(args, 0) & 0xFF) + 256 * (integerArgument(args, 1) & 0xFF);
}

double nativePow(BindingsContext&, const NativeArgs& args) {
  return std::pow(decimalArgument(args, 0), decimalArgument(args, 1));
}

// The sensor's polynomial; the coefficients are the single-precision values it was fitted with.
double nativeCalcTemp(BindingsContext&, const NativeArgs& args) {
  const double x = decimalArgument(args, 0) * 0.0196078431372549;
  return 0.14229999482631683 * std::pow(x, 6) - 2.493799924850464 * std::pow(x, 5) +
         17.836999893188477 * std::pow(x, 4) - 68.698 * std::pow(x, 3) +
         154.69000244140625 * std::pow(x, 2) - 232.75 * x + 291.239990234375;
}

double nativeAbs(BindingsContext&, const NativeArgs& args) {
  // Held in 64 bits because -2147483648 has no positive counterpart in 32.
  std::int64_t value = truncatedArgument(args, 0);
  return static_cast<double>(value < 0 ? -value : value);
}
