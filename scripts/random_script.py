#!/usr/bin/env python3
"""A random script of the language's odd corners (no precedence, else chains, for, stray braces,
text references, unknown names, calls with and without definitions) with the hooks "hook" and
"dump" that scripts/script-differential.sh runs. usage: random_script.py SEED [MODE]
MODE "mixed" (the default) gives the scripts it always gave; "loops" gives loops that run many
rounds around calls, returns, else chains, late definitions, deep blocks and the step budget;
"odd" the same with blocks where values and arguments end, open calls and stray braces."""
import random, sys
r = random.Random(int(sys.argv[1]))
if len(sys.argv) > 2 and sys.argv[2] in ('loops', 'odd'):
    sys.path.insert(0, __import__('os').path.dirname(__file__))
    from random_loop_script import loop_script
    print(loop_script(r, sys.argv[2] == 'odd'))
    sys.exit(0)
names = ['a','b','c','n','m','X','s','t','f','g','late','A','N']
def atom():
    k = r.random()
    if k < 0.3: return r.choice(names)
    if k < 0.5: return str(r.choice([0,1,2,3,7,10,255,999999,1000000,4096,32768,-1]))
    if k < 0.55: return r.choice(['0.5','1.5e3','0x1F','0b11','12abc','-0','1e-3'])
    if k < 0.6: return '"txt"'
    if k < 0.7: return r.choice(['f(', 'g(', 'readbyte(', 'makeword(', 'abs(', 'round(']) + expr(1) + ', ' + expr(1) + ')'
    if k < 0.75: return '(' + expr(1) + ')'
    if k < 0.8: return r.choice(['++','--']) + r.choice(names)
    return r.choice(names) + r.choice(['++','--',''])
def expr(d=0):
    e = atom()
    for _ in range(r.randint(0, 3 - min(d,2))):
        e += ' ' + r.choice(['+','-','*','/','<','>','==','<=','>=','&&','||','&','|','%','<<','>>','^','=','!','+=']) + ' ' + atom()
    return e
def stmt(d=0):
    k = r.random()
    if d < 3 and k < 0.12: return 'if (' + expr() + ') ' + stmt(d+1)
    if k < 0.2: return 'else ' + stmt(d+1)
    if d < 3 and k < 0.3: return 'while (' + expr() + ') ' + stmt(d+1)
    if d < 3 and k < 0.42: return '{ ' + ' '.join(stmt(d+1) for _ in range(r.randint(0,3))) + ' }'
    if k < 0.45: return 'return ' + expr() + ';'
    if k < 0.48: return 'for (i = 0; i < 3; i++) { n = n + 1; }'
    if k < 0.55: return r.choice(['num ','string ','void ']) + r.choice(names) + ' = ' + expr() + ';'
    if k < 0.6: return 'writebyte(' + expr() + ', ' + expr() + ');'
    if k < 0.62: return '}'
    return r.choice(names) + ' = ' + expr() + ';'
out = []
out.append('num n = 0; num m = 0;')
out.append('num f(num a, num b) { ' + ' '.join(stmt(1) for _ in range(r.randint(1,4))) + ' }')
out.append('void g(string s, num q) { ' + ' '.join(stmt(1) for _ in range(r.randint(1,3))) + ' }')
for _ in range(r.randint(3, 12)): out.append(stmt())
out.append('void dump() { MsgBox(a, "a"); MsgBox(b, "b"); MsgBox(c, "c"); MsgBox(n, "n"); MsgBox(m, "m"); MsgBox(X, "X"); MsgBox(s, "s"); MsgBox(t, "t"); MsgBox(late, "late"); MsgBox(readbyte(0), "r0"); MsgBox(readbyte(1) + readbyte(255) * 256, "r1"); }')
out.append('void hook() { ' + ' '.join(stmt(1) for _ in range(r.randint(1,5))) + ' }')
print('\n'.join(out))
