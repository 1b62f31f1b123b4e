"""random_script.py's "loops" mode: hooks whose while loops run many rounds around script
functions and natives called with numbers near the "%g" edges (999999, 1000000, fractions, -0,
NaN, infinities, huge), else after if and while inside loops, returns in loops and nested
blocks, names and functions defined while a loop runs, blocks nested to the scope limit,
recursion and loops that spend the whole step budget. dump shows every variable with its
fraction to twelve places, since a native sees only six digits. The "odd" mode mixes in blocks
where values and arguments end, open calls, passed-over parentheses and stray braces."""

VARS = ['n', 'm', 'i', 'k', 'a', 'b', 'x', 'y', 'z', 'w', 'late', 'Late2']
# Read mostly the declared ones: every read of an unknown name is a log line.
READ = VARS[:10] * 4 + VARS[10:] + ['s', 't']
NUMBERS = ['0', '1', '2', '3', '7', '255', '256', '4096', '32767', '32768', '65535', '65536',
           '999999', '1000000', '999999.5', '999999.4', '99999.95', '0.5', '0.1', '0.0001',
           '0.00001234', '1e-5', '123456.7', '1234567', '1.5e3', '0x7FFFFFFF', '0xFFFFFFFF',
           '2147483648', '4294967296', '1e300', '1e308', '-0', '12abc']
# Expressions that make the values a literal cannot (no leading parenthesis: they are also
# arguments, where one would be passed over).
COMPUTED = ['0/0', '1/0', '0-1/0', '0*(0-1)', '0-0', '999999+1', '1000000-1', '0-999999.5',
            'n*0.5', 'n+999990', 'n/3', '1000000-n', 'n*100000', '0-n', 'n*0.1', 'x/7',
            'n*1e300', '0.1+n/1000', 'n-0.5']
OPS = ['+', '-', '*', '/', '<', '>', '==', '<=', '>=', '&&', '||', '&', '|', '%', '<<', '>>', '^']
LIMITS = ['0', '1', '2', '3', '5', '17', '100', '1000', '4095', '4096', '4097', '5000']


# "odd" mode's extra shapes: blocks where a value or an argument ends, calls left open,
# parentheses a call passes over, names that come to name something, stray braces.
ODD_ATOMS = ['{ m = m + 1; }', '{ 5; }', '{ x = n; 7; }', 'nosuch(1, 2)', 'abs(1;', 'late (n)',
             'Late2 (2, 3)', 'f((1 + 2) * 3, n)', 'abs((n))', '"lit" == "lit"', 's == t',
             'q (n)', 'h(n { k = k + 1; })']
ODD_ARGUMENT_ENDS = [' { m = m + 1; }', ' { 5; }', ' { return 3; }', ' (2)']
ODD_STATEMENTS = ['(x) = 1;', 'x =- 1;', 'x += 2;', 'y = !x;', '}', 'q = 5;', 'if (n == 3) q = 0;',
                  'abs(n { x = x + 1; });', 'E = 0; E(i { m = m + 2; });', 'f(n, m',
                  'MsgBox(s { 5; }, n);', 'x = 1 + { n = n + 1; };']


def loop_script(r, odd=False):
    def number():
        return r.choice(NUMBERS) if r.random() < 0.6 else r.choice(COMPUTED)

    def atom(d):
        if odd and r.random() < 0.06: return r.choice(ODD_ATOMS)
        k = r.random()
        if k < 0.35: return r.choice(READ)
        if k < 0.6: return number()
        if k < 0.65: return '"txt"'
        if d < 2 and k < 0.8: return call(d + 1)
        if d < 2 and k < 0.85: return '(' + expr(d + 1) + ')'
        if k < 0.9: return r.choice(['++', '--']) + r.choice(VARS)
        return r.choice(VARS) + r.choice(['++', '--', ''])

    def expr(d=0):
        e = atom(d)
        for _ in range(r.randint(0, 3 - min(d, 2))):
            e += ' ' + r.choice(OPS) + ' ' + atom(d)
        return e

    def argument(d):
        # No leading parenthesis: the call would pass it over.
        if odd and r.random() < 0.06: return r.choice(READ + NUMBERS) + r.choice(ODD_ARGUMENT_ENDS)
        k = r.random()
        if k < 0.45: return number()
        if k < 0.7: return r.choice(READ)
        if k < 0.8: return '"lit"'
        return r.choice(READ) + ' ' + r.choice(OPS) + ' ' + atom(d + 1)

    def call(d=0):
        k = r.random()
        if k < 0.25: return 'f(' + argument(d) + ', ' + argument(d) + ')'
        if k < 0.4: return 'g(' + r.choice(['"lit"', 's', 't', argument(d)]) + ', ' + argument(d) + ')'
        if k < 0.5: return 'h(' + argument(d) + ')'
        if k < 0.55: return 'late3(' + argument(d) + ', ' + argument(d) + ')'
        if k < 0.6: return 'rec(' + r.choice(['3', '7', '12', 'n']) + ')'
        if k < 0.65: return 'deep()'
        if k < 0.75: return 'writebyte(' + r.choice(['32768 + n', '32768 + i', '33000 + k', argument(d)]) + ', ' + argument(d) + ')'
        if k < 0.8: return 'readbyte(' + r.choice(['32768 + n', argument(d)]) + ')'
        if k < 0.85: return 'MsgBox(' + argument(d) + ', "' + r.choice(['p', 'q']) + '")'
        return r.choice(['abs', 'round', 'makeword', 'pow', 'calctemp']) + '(' + argument(d) + ', ' + argument(d) + ')'

    def counted_loop(d, counter):
        body = ' '.join(stmt(d + 1) for _ in range(r.randint(1, 4)))
        step = r.choice([counter + ' = ' + counter + ' + 1;', counter + '++;', '++' + counter + ';'])
        cond = counter + ' < ' + r.choice(LIMITS)
        if r.random() < 0.2: cond = '(' + counter + ' < ' + r.choice(LIMITS) + ') && (' + expr(1) + ')'
        if r.random() < 0.1: cond = 'f(' + counter + ', 1) < ' + r.choice(LIMITS)
        if r.random() < 0.1: cond = 'late3(' + counter + ', 2) < ' + r.choice(LIMITS)
        start = counter + ' = ' + r.choice(['0', '0', '1', '4000', '999990']) + '; '
        if r.random() < 0.08:  # the last statement without its ";" never runs: 4096 rounds
            return start + 'while (' + cond + ') { ' + body + ' ' + counter + ' = ' + counter + ' + 1 }'
        return start + 'while (' + cond + ') { ' + body + ' ' + step + ' }'

    def stmt(d=0):
        if d == 1 and r.random() < 0.35: return counted_loop(d, r.choice(['n', 'i', 'k', 'm']))
        if odd and r.random() < 0.05: return r.choice(ODD_STATEMENTS)
        k = r.random()
        if d < 4 and k < 0.14: return counted_loop(d, r.choice(['n', 'i', 'k', 'm']))
        if d < 3 and k < 0.155: return 'while (1) ' + stmt(d + 1)
        if d < 4 and k < 0.27:
            s = 'if (' + expr() + ') ' + stmt(d + 1)
            if r.random() < 0.6: s += ' else ' + stmt(d + 1)
            return s
        if k < 0.31: return 'else ' + stmt(d + 1)
        if d < 4 and k < 0.38: return '{ ' + ' '.join(stmt(d + 1) for _ in range(r.randint(0, 3))) + ' }'
        if k < 0.43: return 'return ' + expr() + ';'
        if k < 0.46: return 'if (n == ' + r.choice(['1', '2', '3', '100']) + ') return ' + expr() + ';'
        if k < 0.49: return r.choice(['num ', 'string ', 'void ']) + r.choice(VARS + ['s', 't']) + ' = ' + expr() + ';'
        if k < 0.51: return 'if (n == ' + r.choice(['2', '5', '50']) + ') ' + r.choice(['late = 5;', 'Late2 = 0.5;', 'late3 = 1;'])
        if k < 0.53: return 'if (n == ' + r.choice(['2', '5', '50']) + ') num late3(num a, string q) { return a * 1000000 + 0.5; }'
        if k < 0.55: return r.choice(['s', 't']) + ' = ' + r.choice(['"abc"', '"x y"', 's', 't', 'n']) + ';'
        if k < 0.57: return 'for (i = 0; i < 3; i++) { n = n + 1; }'
        if d < 3 and k < 0.58: return 'while (1) { while (1) { ' + stmt(d + 2) + ' w = w + 1; } }'
        if k < 0.75: return call() + ';'
        return r.choice(VARS + ['s', 't']) + ' = ' + expr() + ';'

    out = ['num n = 0; num m = 0; num i = 0; num k = 0; num a = 0; num b = 0; num x = 0; num y = 0; '
           'num z = 0; num w = 0; string s = "abc"; string t = "def";']
    out.append('num f(num a, num b) { ' + ' '.join(stmt(2) for _ in range(r.randint(1, 4))) + ' }')
    out.append('void g(string s, num q) { ' + ' '.join(stmt(2) for _ in range(r.randint(1, 3))) + ' }')
    out.append('num h(num z) { ' + r.choice(['return z;', 'return z + 0.5;', 'y = z; return y * 2;',
                                               'if (z > 999999) return 1; else return z;',
                                               'while (z < 5) z = z + 1; return z;']) + ' }')
    out.append('num rec(num a) { if (a > 0) return rec(a - 1) + 1; return 0; }')
    nest = r.randint(4, 9)
    out.append('void deep() { ' + '{ ' * nest + 'x = x + 1; ' + '} ' * nest + '}')
    out.append('void hook() { ' + ' '.join(stmt(1) for _ in range(r.randint(2, 6))) + ' }')
    shows = []
    for v in VARS:
        shows.append('MsgBox(%s, "%s"); MsgBox(%s %% 1000000, "%s.i"); fr = %s - (%s %% 2000000000); fr = fr * 1000000; '
                     'MsgBox(fr, "%s.f"); fr = fr - (fr %% 2000000000); fr = fr * 1000000; MsgBox(fr, "%s.g");'
                     % (v, v, v, v, v, v, v, v))
    shows.append('MsgBox(s, "s"); MsgBox(t, "t");')
    shows.append('j = 0; sum = 0; while (j < 64) { sum = sum + (readbyte(32768 + j) * (j + 1)); j = j + 1; } MsgBox(sum, "sum");')
    out.append('void dump() { ' + ' '.join(shows) + ' }')
    # After the hooks' definitions, so a stop or a return here leaves them defined.
    for _ in range(r.randint(2, 6)): out.append(stmt())
    return '\n'.join(out)
