// The microcontroller's special-function register names, in ascending address order.
#include <cstdint>
#include <cstring>

#include "assembler.h"

namespace {

// A row pairs the symbol's name with the address that becomes its value. The names go into the
// case-sensitive symbol table, so "acc" is not ACC.
struct RegisterName {
  const char* name;
  std::int32_t address;
};

// Where the plain name is a keyword (SSP, LRB, PSWH) the symbol is spelled ASSP, ALRB, zp_PSWH.
constexpr RegisterName kRegisters[] = {
    {"ASSP", 0x00},   {"SSPH", 0x01},   {"ALRB", 0x02},   {"LRBH", 0x03},   {"PSW", 0x04},
    {"zp_PSWH", 0x05}, {"ACC", 0x06},   {"ACCH", 0x07},   {"SBYCON", 0x10}, {"WDT", 0x11},
    {"PRPHF", 0x12},  {"STPACP", 0x13}, {"IRQ", 0x18},    {"IRQH", 0x19},   {"IE", 0x1A},
    {"IEH", 0x1B},    {"EXION", 0x1C},  {"P0", 0x20},     {"P0IO", 0x21},   {"P1", 0x22},
    {"P1IO", 0x23},   {"P2", 0x24},     {"P2IO", 0x25},   {"P2SF", 0x26},   {"P3", 0x28},
    {"P3IO", 0x29},   {"P3SF", 0x2A},   {"P4", 0x2C},     {"P4IO", 0x2D},   {"P4SF", 0x2E},
    {"P5", 0x2F},     {"TM0", 0x30},    {"TM0H", 0x31},   {"TMR0", 0x32},   {"TMR0H", 0x33},
    {"TM1", 0x34},    {"TM1H", 0x35},   {"TMR1", 0x36},   {"TMR1H", 0x37},  {"TM2", 0x38},
    {"TM2H", 0x39},   {"TMR2", 0x3A},   {"TMR2H", 0x3B},  {"TM3", 0x3C},    {"TM3H", 0x3D},
    {"TMR3", 0x3E},   {"TMR3H", 0x3F},  {"TCON0", 0x40},  {"TCON1", 0x41},  {"TCON2", 0x42},
    {"TCON3", 0x43},  {"TRNSIT", 0x46}, {"STTM", 0x48},   {"STTMR", 0x49},  {"STTMC", 0x4A},
    {"SRTM", 0x4C},   {"SRTMR", 0x4D},  {"SRTMC", 0x4E},  {"STCON", 0x50},  {"STBUF", 0x51},
    {"SRCON", 0x54},  {"SRBUF", 0x55},  {"SRSTAT", 0x56}, {"ADSCAN", 0x58}, {"ADSEL", 0x59},
    {"ADCR0", 0x60},  {"ADCR0H", 0x61}, {"ADCR1", 0x62},  {"ADCR1H", 0x63}, {"ADCR2", 0x64},
    {"ADCR2H", 0x65}, {"ADCR3", 0x66},  {"ADCR3H", 0x67}, {"ADCR4", 0x68},  {"ADCR4H", 0x69},
    {"ADCR5", 0x6A},  {"ADCR5H", 0x6B}, {"ADCR6", 0x6C},  {"ADCR6H", 0x6D}, {"ADCR7", 0x6E},
    {"ADCR7H", 0x6F}, {"PWMC0", 0x70},  {"PWMC0H", 0x71}, {"PWMR0", 0x72},  {"PWMR0H", 0x73},
    {"PWMC1", 0x74},  {"PWMC1H", 0x75}, {"PWMR1", 0x76},  {"PWMR1H", 0x77}, {"PWCON0", 0x78},
    {"PWCON1", 0x7A},
};
// Adding or removing a row must change this count as well, so a row lost in an edit stops the
// build.
static_assert(sizeof kRegisters / sizeof kRegisters[0] == 91);

}  // namespace

// The first run creates the symbols; later runs find the same nodes and set their addresses again.
// On failure the names handled so far stay defined.
bool predefineregisters(Assembler& as) {
  for (const RegisterName& r : kRegisters) {
    // This lookup also asks the host for a variable of the same name. The order matters:
    // definesymbol comes after it, so the address replaces any value the host gave.
    AssemblySymbol* symbol = lookupsymbol(as, r.name, std::strlen(r.name));
    if (!symbol) return false;
    // Also marks the symbol defined, which keeps readsymbol from warning about it in the final
    // pass. A later lookup refreshes from the host again, so a script variable named P0 would then
    // replace 0x20.
    definesymbol(*symbol, r.address);
  }
  return true;
}
