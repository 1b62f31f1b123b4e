#!/usr/bin/env python3
"""Random assembly sources for tests/assembler/zendrik-differential.sh.

usage: random_source.py SEED DIR COUNT   writes DIR/s0.asm .. DIR/s{COUNT-1}.asm and
                                         DIR/preload.bin, sources of seed SEED onwards
       random_source.py --combinations DIR
                                         every mnemonic with no, one and two operands of
                                         every shape, one statement per file (c0.asm ...)

Most lines are statements the assembler accepts, written in mixed case with random values,
expressions, labels, comments and blanks; some sources carry a line the grammar refuses, an
odd character, a string across lines, NUL bytes, a long list, a deep expression, a missing
final line end, an out-of-range VCAL or an ORG past the image."""
import os
import random
import sys

WORD_REGS = ['ER0', 'ER1', 'ER2', 'ER3', 'DP', 'X1', 'X2', 'USP', 'SSP', 'LRB']
BYTE_REGS = ['R0', 'R1', 'R2', 'R3', 'R4', 'R5', 'R6', 'R7', 'PSWH', 'PSWL']
MNEMONICS = (
    'ADC ADCB ADD ADDB AND ANDB BRK CAL CLR CLRB CMP CMPB CMPC CMPCB DAA DAS DEC DECB DIV DIVB '
    'EXTND INC INCB J JBR JBS JEQ JGE JGT JLE JLT JNE JRNZ L LB LC LCB MB MBR MOV MOVB MUL MULB '
    'NOP OR ORB POPS PUSHS RB RBR RC ROL ROLB ROR RORB RT RTI SB SBC SBCB SBR SC SCAL SJ SLL '
    'SLLB SRA SRAB SRL SRLB ST STB SUB SUBB SWAP SWAPB TRB VCAL XCHG XCHGB XNBL XOR XORB NOP76'
).split()
ALU_W = ['ADD', 'ADC', 'SUB', 'SBC', 'CMP', 'AND', 'OR', 'XOR']
ALU_B = [m + 'B' for m in ALU_W]
UNARY = ['CLR', 'ROL', 'ROR', 'SLL', 'SRL', 'SRA']
FIXED = ['NOP', 'RT', 'RTI', 'BRK', 'DAA', 'DAS', 'EXTND', 'RC', 'SC', 'SWAP', 'SWAPB', 'NOP76',
         'MUL', 'MULB', 'DIV', 'DIVB']
BRANCHES = ['SJ', 'SCAL', 'JEQ', 'JNE', 'JLT', 'JLE', 'JGT', 'JGE']
HOST_NAMES = ['BASE', 'base', 'Limit', 'PSW', 'ACC', 'there']


def shapes():
    """One text per operand shape, as the combinations test lists them."""
    memory = ['OFF 3', '3', '[DP]', '3[USP]', '3[X1]', '3[X2]']
    out = ['A', 'C', '#3', '3[DP]', '3[OFF 3]', '3[3]'] + WORD_REGS + BYTE_REGS + memory
    out += ['[' + w + ']' for w in WORD_REGS] + ['[' + m + ']' for m in memory]
    out += [b + '.5' for b in BYTE_REGS + memory]
    seen = []
    for s in out:
        if s not in seen:
            seen.append(s)
    return seen


def combinations(directory):
    every = shapes()
    n = 0
    for m in MNEMONICS:
        statements = [m] + [m + ' ' + a for a in every]
        statements += [m + ' ' + a + ', ' + b for a in every + [''] for b in every]
        for s in statements:
            with open(os.path.join(directory, 'c%d.asm' % n), 'w') as f:
                f.write('  ' + s + '\n')
            n += 1
    print(n)


class Source:
    def __init__(self, r):
        self.r = r
        self.labels = ['start']

    def case(self, word):
        k = self.r.random()
        if k < 0.7:
            return word
        if k < 0.85:
            return word.lower()
        return ''.join(c.lower() if self.r.random() < 0.5 else c for c in word)

    def number(self):
        r = self.r
        v = r.choice([0, 1, 2, 3, 7, 0x10, 0x7F, 0x80, 0xFF, 0x100, 0x1234, 0x7FFF, 0x8000,
                      0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x100000000,
                      r.randrange(0, 1 << 16), r.randrange(0, 256)])
        k = r.random()
        if k < 0.35:
            text = '%XH' % v
            return ('0' + text) if not text[0].isdigit() else text
        if k < 0.5:
            return '%xh' % v if ('%x' % v)[0].isdigit() else '0%xh' % v
        if k < 0.65:
            return '0x%X' % v if r.random() < 0.5 else '0X%x' % v
        return str(v)

    def atom(self, depth):
        r = self.r
        k = r.random()
        if k < 0.45:
            return self.number()
        if k < 0.7:
            return r.choice(self.labels + HOST_NAMES + ['P2', 'zp_PSWH', 'undefined_name', 'Loop', 'loop'])
        if k < 0.78:
            return '$'
        if k < 0.88 and depth < 3:
            return '(' + self.expr(depth + 1) + ')'
        if depth < 3:
            return '-' + self.atom(depth + 1)
        return self.number()

    def expr(self, depth=0):
        r = self.r
        e = self.atom(depth)
        for _ in range(r.randint(0, 2 if depth else 3)):
            op = r.choice(['+', '-', '*', '&', '|', '^', '<<', '>>', '/', '%', '+', '-'])
            # Mostly a divisor that is not zero: a call with an error writes no image.
            right = self.atom(depth) if op not in '/%' or r.random() < 0.1 else str(r.choice([1, 3, 7, -2, 16]))
            e += r.choice(['', ' ']) + op + r.choice(['', ' ']) + right
        return e

    def memory(self):
        r = self.r
        k = r.random()
        if k < 0.2:
            return self.case('OFF') + ' ' + self.expr()
        if k < 0.4:
            return self.expr()
        if k < 0.55:
            return '[' + self.case('DP') + ']'
        return self.expr() + '[' + self.case(r.choice(['USP', 'X1', 'X2'])) + ']'

    def wop(self, lrb=True):
        r = self.r
        k = r.random()
        if k < 0.45:
            return self.case(r.choice(WORD_REGS if lrb else WORD_REGS[:-1]))
        return self.memory()

    def bop(self):
        return self.case(self.r.choice(BYTE_REGS)) if self.r.random() < 0.45 else self.memory()

    def imm(self):
        return '#' + self.expr()

    def instruction(self):
        r, c = self.r, self.case
        k = r.randrange(16)
        if k == 0:
            m = r.choice(ALU_W)
            x = self.wop(lrb=m not in ('ADD', 'ADC', 'AND'))
            src = r.choice([self.imm(), c('OFF') + ' ' + self.expr()] + ([] if m == 'ADC' else [c('A')]))
            return c(m) + ' ' + x + ', ' + src
        if k == 1:
            m = r.choice(ALU_W[:-1])
            return c(m) + ' ' + c('A') + ', ' + r.choice([self.imm(), self.wop(), c('ER%d' % r.randrange(4))])
        if k == 2:
            m = r.choice(ALU_B)
            if r.random() < 0.5:
                return c(m) + ' ' + self.bop() + ', ' + r.choice([self.imm(), c('A'), c('OFF') + ' ' + self.expr()])
            return c(m) + ' ' + c('A') + ', ' + r.choice([self.imm(), self.bop()])
        if k == 3:
            forms = [c('A') + ', ' + self.wop(), c(r.choice(WORD_REGS)) + ', ' + r.choice([c('A'), self.imm()]),
                     c('ER%d' % r.randrange(4)) + ', ' + self.wop(), ', ' + self.wop(),
                     c('OFF') + ' ' + self.expr() + ', ' + self.wop(), self.memory() + ', ' + r.choice([c('A'), self.imm()])]
            return c('MOV') + ' ' + r.choice(forms)
        if k == 4:
            forms = [c('A') + ', ' + self.bop(), c(r.choice(BYTE_REGS)) + ', ' + r.choice([c('A'), self.imm(), self.bop()]),
                     self.memory() + ', ' + r.choice([c('A'), self.imm()])]
            return c('MOVB') + ' ' + r.choice(forms)
        if k == 5:
            m = r.choice(['L', 'LB', 'ST', 'STB'])
            src = {'L': [self.imm(), c('ER1'), c('DP'), c('X2'), self.memory()],
                   'LB': [self.imm(), c('R3'), self.memory()],
                   'ST': [c('ER2'), self.memory()], 'STB': [c('R6'), self.memory()]}[m]
            return c(m) + ' ' + c('A') + ', ' + r.choice(src)
        if k == 6:
            m = r.choice(UNARY) + r.choice(['', 'B'])
            return c(m) + ' ' + (c('A') if r.random() < 0.3 else (self.bop() if m.endswith('B') else self.wop()))
        if k == 7:
            m = r.choice(['INC', 'DEC', 'INCB', 'DECB'])
            return c(m) + ' ' + (self.bop() if m.endswith('B') else self.wop())
        if k == 8:
            m = r.choice(['XCHG', 'XCHGB'])
            return c(m) + ' ' + c('A') + ', ' + (self.bop() if m == 'XCHGB' else self.wop())
        if k == 9:
            bit = '.%d' % r.randrange(8)
            forms = [c(r.choice(['SB', 'RB'])) + ' ' + self.bop() + bit,
                     c('MB') + ' ' + c('C') + ', ' + self.bop() + bit, c('MB') + ' ' + self.bop() + bit + ', ' + c('C'),
                     c(r.choice(['SBR', 'RBR', 'TRB'])) + ' ' + self.bop(),
                     c('MBR') + ' ' + c('C') + ', ' + self.bop(), c('MBR') + ' ' + self.bop() + ', ' + c('C'),
                     c(r.choice(['JBR', 'JBS'])) + ' ' + c('OFF') + ' ' + self.expr() + bit + ', ' + r.choice(self.labels)]
            return r.choice(forms)
        if k == 10:
            m = r.choice(['LC', 'LCB', 'CMPC', 'CMPCB'])
            forms = [self.expr(), '[' + self.wop() + ']',
                     self.expr() + '[' + r.choice([c('DP'), c('X1'), c('X2'), c('USP'), c('OFF') + ' ' + self.expr(), self.expr()]) + ']']
            return c(m) + ' ' + c('A') + ', ' + r.choice(forms)
        if k == 11:
            m = r.choice(['J', 'CAL'])
            return c(m) + ' ' + (('[' + self.wop() + ']') if r.random() < 0.3 else r.choice(self.labels + [self.expr()]))
        if k == 12:
            return c(r.choice(BRANCHES)) + ' ' + r.choice(self.labels + ['$', '$+2', '$-126', '$+200'])
        if k == 13:
            return r.choice([c('JRNZ') + ' ' + c('DP') + ', ' + r.choice(self.labels),
                             c(r.choice(['PUSHS', 'POPS'])) + ' ' + c(r.choice(['A', 'LRB'])),
                             c('XNBL') + ' ' + c('A') + ', ' + c('OFF') + ' ' + self.expr(),
                             c('VCAL') + ' ' + str(r.choice([0, 3, 7, 7, 8, -1]))])
        if k == 14:
            n = r.randint(1, 6)
            return c(r.choice(['DB', 'DW'])) + ' ' + ', '.join(self.expr() for _ in range(n))
        return c(r.choice(FIXED))

    def line(self):
        r = self.r
        k = r.random()
        blank = r.choice(['  ', '\t', ' \t ', '', '    '])
        if k < 0.06:
            name = r.choice(['L%d' % r.randrange(40), 'loop', 'Loop', '_x', 'there', 'BASE'])
            self.labels.append(name)
            return name + ':' + (r.choice(['', ' ', '\t']) + self.instruction() if r.random() < 0.5 else '')
        if k < 0.09:
            name = r.choice(['table', 'base', 'BASE', 'P2', 'limit', 'K%d' % r.randrange(9)])
            self.labels.append(name)
            return name + ' ' + self.case('EQU') + ' ' + self.expr()
        if k < 0.1:
            return self.case('ORG') + ' ' + r.choice(['%XH' % r.randrange(0x7000), str(r.randrange(0x7000)),
                                                     '0x%x' % r.randrange(0x7000), '0'])
        if k < 0.11:
            return r.choice(['', '; just a comment', '  ;', '\r'])
        text = blank + self.instruction()
        if r.random() < 0.1:
            text += r.choice(['  ; a comment', '\t;x', ';', ' ;; "quoted" ; more', '\r'])
        return text

    def faults(self, lines):
        """At most one way of going wrong, somewhere in the source."""
        r = self.r
        k = r.random()
        at = r.randrange(len(lines) + 1)
        if k < 0.1:
            lines.insert(at, r.choice(['  XOR A, ER0', '  ADC ER0, A', '  ORG START', '  ORG 100H+2',
                                       '  MOV A', '  ROMSIZE', '  NOP NOP', '  DB', '  J [[A]]',
                                       '  SB R0.8', '  L A, 3[DP]', '  MOV X1, 5', '  ABH: NOP']))
        elif k < 0.15:
            lines.insert(at, '  DB ' + r.choice(['<', '>', '.', '@', '!', '~', '`', '\\', '{']) + '1')
        elif k < 0.2:
            lines.insert(at, '  ' + self.case('PRELOAD') + ' "' + r.choice(['preload.bin', 'missing.bin', 'pre\nload.bin']) + '"')
        elif k < 0.23:
            lines.insert(at, '  DB 1\x00, 2')
        elif k < 0.26:
            lines.insert(at, '  DB ' + ', '.join(str(i) for i in range(r.choice([255, 256, 257, 300]))))
        elif k < 0.28:
            d = r.choice([50, 5000, 9995, 9996, 12000])
            lines.insert(at, '  DW ' + '(' * d + '1' + ')' * d)
        elif k < 0.31:
            lines.insert(at, '  ' + self.case('ORG') + ' ' + r.choice(['7FFEH', '8000H', '8001H', '0FFFFFFFFH', '32766']))
        elif k < 0.33:
            lines.insert(at, '  DB 1/0, 5%0, 7/-2, -7%2, 80000000H/-1')
        elif k < 0.35:
            lines.insert(at, '  DB "unterminated')

    def text(self):
        r = self.r
        lines = [self.line() for _ in range(r.randint(0, 60))]
        if r.random() < 0.2:
            lines.insert(0, '  ' + self.case('PRELOAD') + ' "preload.bin"')
        self.faults(lines)
        text = '\n'.join(lines)
        k = r.random()
        if k < 0.8:
            text += '\n'
        elif k < 0.85:
            text += '\r\n'
        elif k < 0.9:
            text += ' ; last line without an end'
        return text


def main():
    if sys.argv[1] == '--combinations':
        combinations(sys.argv[2])
        return
    seed, directory, count = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    with open(os.path.join(directory, 'preload.bin'), 'wb') as f:
        f.write(bytes((i * 7 + 3) & 0xFF for i in range(32768)))
    for i in range(count):
        with open(os.path.join(directory, 's%d.asm' % i), 'w', newline='') as f:
            f.write(Source(random.Random(seed + i)).text())


if __name__ == '__main__':
    main()
