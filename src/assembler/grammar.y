/* Statement grammar: items, directives, expressions and every accepted operand combination. */
%require "3.6"
%define api.pure full
%define api.prefix {zyy}
%define parse.error simple
%define api.token.raw
%expect 0
%param {Assembler& as}

%code requires {
#include <cstdint>
#include "assembler.h"
#include "operands.h"
/* The stack may grow to the classic limit; its values are plain records. The parser gives up
   when its stack is full, so one entry beyond the 10000 that a statement may use. */
#define ZYYSTYPE_IS_TRIVIAL 1
#define YYMAXDEPTH 10001
}

%code provides {
int runParser(Assembler& as);
}

%code {
#include <cstring>
#include "token_replay.h"
#define zyylex nextToken
#include "encode.h"
#include "expression.h"
#include "encoding_tables.h"

static void zyyerror(Assembler& as, const char* message) {
  if (as.outOfMemory) return;  /* the scanner stopped the pass; the driver reports it */
  /* Bison's own text for a full stack; the system's is the classic one. */
  reportsyntax(as, std::strcmp(message, "memory exhausted") == 0 ? "yacc stack overflow" : message);
}

static Operand memory(Form form, std::int32_t value) { return operandOf(form, value); }
static Operand immediate(std::int32_t value) { return operandOf(kImm, value); }
static void emit(Assembler& as, const Code& code) { emitbytes(as, code.bytes, code.length); }
}

%union {
  std::int32_t num;
  int row;
  AssemblySymbol* sym;
  Operand op;
  Code code;
}

%token <num> NUMBER
%token <sym> IDENT
%token STRING EOL BADCHAR
%token T_ORG T_DB T_DW T_EQU T_PRELOAD T_ROMSIZE T_OFF T_C
%token T_SHL T_SHR
/* Punctuation and operators. Tokens are numbered from 0 in this order (api.token.raw), so
   the parser needs no table from characters to tokens. */
%token T_COMMA "," T_HASH "#" T_LBRACKET "[" T_RBRACKET "]" T_LPAREN "(" T_RPAREN ")"
%token T_PLUS "+" T_MINUS "-" T_STAR "*" T_SLASH "/" T_PERCENT "%"
%token T_AMPERSAND "&" T_BAR "|" T_CARET "^" T_DOLLAR "$" T_COLON ":"
/* ORDER: the token cache tells these groups by their ranges, T_A to T_PSWL (the value is the
   operand itself) and T_BIT to XNBL (the value is a row). */
/* Operand keywords. */
%token <op> T_A T_ER T_R T_DP T_X1 T_X2 T_USP T_SSP T_LRB T_PSWH T_PSWL
/* The bit suffix, its value the bit number; then the mnemonic tokens: one per shape of
   accepted operands, the value the row of its table. */
%token <row> T_BIT
%token <row> ALU_W ALU_W_NOLRBOFF ALU_ADC ALU_XOR ALU_B MOV MOVB LD_W LD_B ST_W ST_B
%token <row> UNARY_W UNARY_B INCDEC_W INCDEC_B XCHG_W XCHG_B
%token <row> BIT_SR MB BIT_R MBR JBIT CODEMEM JUMP BRANCH JRNZ VCAL FIXED STACKOP XNBL

%type <num> expr

/* Expression precedence from the lowest; every binary operator is left-associative. */
%left T_SHL T_SHR
%left "&" "|" "^"
%left "+" "-"
%left "*" "/" "%"
%precedence UMINUS
%type <op> memoff memx wop_nolrb wop bop
%type <op> alu_src alu_src_nooff alu_src_noa aw_src aw_src_noer ab_src
%type <op> mov_dst mov_src mov_src_nowop movb_dst movb_src
%type <op> ldw_src ldb_src stw_src stb_src kop

%%

/* Each item completes where its last token is read; labels, ORG and PRELOAD need no token
   after them, so they take effect before the next one is scanned. Items are alternatives of
   the program itself and operand sets are listed out rather than built from smaller sets:
   every reduction is work per statement. */
program:
    %empty
  | program IDENT ":"                 { definesymbol(*$2, getlocation(as)); }
  | program IDENT T_EQU expr          { definesymbol(*$2, $4); }
  | program T_ORG NUMBER              { setlocation(as, $3); }
  | program T_PRELOAD STRING          { preloadimage(as, as.stringText, as.stringLength); }
  | program EOL
  | program T_DB list EOL             { emitListBytes(as); }
  | program T_DW list EOL             { emitListWords(as); }
  | program VCAL expr EOL             { emitVcall(as, $3); }
  /* Instructions: every accepted operand combination, emitted once its line end is read. */
  | program ALU_W wop "," alu_src EOL              { emit(as, encodeAluToOperand($2, $3, $5)); }
  | program ALU_W T_A "," aw_src EOL               { emit(as, encodeAluToAcc($2, $5)); }
  | program ALU_W_NOLRBOFF wop_nolrb "," alu_src EOL
      { emit(as, encodeAluToOperand($2, $3, $5)); }
  | program ALU_W_NOLRBOFF T_LRB "," alu_src_nooff EOL
      { emit(as, encodeAluToOperand($2, $3, $5)); }
  | program ALU_W_NOLRBOFF T_A "," aw_src EOL      { emit(as, encodeAluToAcc($2, $5)); }
  | program ALU_ADC wop_nolrb "," alu_src_noa EOL  { emit(as, encodeAluToOperand($2, $3, $5)); }
  | program ALU_ADC T_LRB "," "#" expr EOL
      { emit(as, encodeAluToOperand($2, $3, immediate($6))); }
  | program ALU_ADC T_A "," aw_src EOL             { emit(as, encodeAluToAcc($2, $5)); }
  | program ALU_XOR wop "," alu_src EOL            { emit(as, encodeAluToOperand($2, $3, $5)); }
  | program ALU_XOR T_A "," aw_src_noer EOL        { emit(as, encodeAluToAcc($2, $5)); }
  | program ALU_B bop "," alu_src EOL              { emit(as, encodeAluToOperand($2, $3, $5)); }
  | program ALU_B T_A "," ab_src EOL               { emit(as, encodeAluToAcc($2, $5)); }

  | program MOV T_A "," wop EOL                    { emit(as, encodeMoveToAcc($2, $5)); }
  | program MOV mov_dst "," mov_src EOL            { emit(as, encodeMove($2, $3, $5)); }
  | program MOV memx "," mov_src_nowop EOL         { emit(as, encodeMove($2, $3, $5)); }
  | program MOV "," wop EOL                        { emit(as, encodeMoveNoDestination($4)); }
  | program MOVB T_A "," bop EOL                   { emit(as, encodeMoveToAcc($2, $5)); }
  | program MOVB movb_dst "," movb_src EOL         { emit(as, encodeMove($2, $3, $5)); }
  | program MOVB memx "," mov_src_nowop EOL        { emit(as, encodeMove($2, $3, $5)); }

  | program LD_W T_A "," ldw_src EOL               { emit(as, encodeLoadStore($2, $5)); }
  | program LD_B T_A "," ldb_src EOL               { emit(as, encodeLoadStore($2, $5)); }
  | program ST_W T_A "," stw_src EOL               { emit(as, encodeLoadStore($2, $5)); }
  | program ST_B T_A "," stb_src EOL               { emit(as, encodeLoadStore($2, $5)); }

  | program UNARY_W wop EOL                        { emit(as, encodeUnary($2, $3)); }
  | program UNARY_W T_A EOL                        { emit(as, encodeUnary($2, $3)); }
  | program UNARY_B bop EOL                        { emit(as, encodeUnary($2, $3)); }
  | program UNARY_B T_A EOL                        { emit(as, encodeUnary($2, $3)); }
  | program INCDEC_W wop EOL                       { emit(as, encodeIncDec($2, $3)); }
  | program INCDEC_B bop EOL                       { emit(as, encodeIncDec($2, $3)); }
  | program XCHG_W T_A "," wop EOL                 { emit(as, encodeExchange(Family::Word, $5)); }
  | program XCHG_B T_A "," bop EOL                 { emit(as, encodeExchange(Family::Byte, $5)); }

  | program BIT_SR bop T_BIT EOL                   { emit(as, encodeBitSetReset($2, $3, $4)); }
  | program MB T_C "," bop T_BIT EOL               { emit(as, encodeMoveBit(true, $5, $6)); }
  | program MB bop T_BIT "," T_C EOL               { emit(as, encodeMoveBit(false, $3, $4)); }
  | program BIT_R bop EOL                          { emit(as, encodeBitRegister($2, $3)); }
  | program MBR T_C "," bop EOL                    { emit(as, encodeMoveBitRegister(true, $5)); }
  | program MBR bop "," T_C EOL                    { emit(as, encodeMoveBitRegister(false, $3)); }
  | program JBIT T_OFF expr T_BIT "," expr EOL     { emit(as, encodeJumpBit(as, $2, $4, $5, $7)); }

  | program CODEMEM T_A "," expr EOL               { emit(as, encodeCodeAddress($2, $5)); }
  | program CODEMEM T_A "," "[" wop "]" EOL        { emit(as, encodeCodeIndirect($2, $6)); }
  | program CODEMEM T_A "," expr "[" kop "]" EOL   { emit(as, encodeCodeIndexed($2, $5, $7)); }

  | program JUMP expr EOL                          { emit(as, encodeJump($2, $3)); }
  | program JUMP "[" wop "]" EOL                   { emit(as, encodeJumpIndirect($2, $4)); }
  | program BRANCH expr EOL                        { emit(as, encodeShortBranch(as, $2, $3)); }
  | program JRNZ T_DP "," expr EOL                 { emit(as, encodeJrnz(as, $5)); }
  | program FIXED EOL                              { emit(as, encodeFixed($2)); }
  | program STACKOP T_A EOL                        { emit(as, encodeStack($2, false)); }
  | program STACKOP T_LRB EOL                      { emit(as, encodeStack($2, true)); }
  | program XNBL T_A "," T_OFF expr EOL            { emit(as, encodeXnbl($6)); }

  ;

list:
    expr                      { startList(as, $1); }
  | list "," expr             { appendList(as, $3); }
  ;

expr:
    NUMBER
  | IDENT                     { $$ = readsymbol(as, *$1); }
  | "$"                       { $$ = getlocation(as); }
  | "(" expr ")"              { $$ = $2; }
  | expr T_SHL expr           { $$ = shiftLeft($1, $3); }
  | expr T_SHR expr           { $$ = shiftRight($1, $3); }
  | expr "&" expr             { $$ = $1 & $3; }
  | expr "|" expr             { $$ = $1 | $3; }
  | expr "^" expr             { $$ = $1 ^ $3; }
  | expr "+" expr             { $$ = wrapAdd($1, $3); }
  | expr "-" expr             { $$ = wrapSub($1, $3); }
  | expr "*" expr             { $$ = wrapMul($1, $3); }
  | expr "/" expr             { $$ = divide(as, $1, $3); }
  | expr "%" expr             { $$ = remainder(as, $1, $3); }
  | "-" expr %prec UMINUS     { $$ = wrapSub(0, $2); }
  ;

/* Operand forms. */
memoff:  T_OFF expr           { $$ = memory(kOff, $2); } ;
memx:
    expr                      { $$ = memory(kDirect, $1); }
  | "[" T_DP "]"              { $$ = memory(kPtrDP, 0); }
  | expr "[" T_USP "]"        { $$ = memory(kUspRel, $1); }
  | expr "[" T_X1 "]"         { $$ = memory(kX1Idx, $1); }
  | expr "[" T_X2 "]"         { $$ = memory(kX2Idx, $1); }
  ;
wop_nolrb: T_ER | T_DP | T_X1 | T_X2 | T_USP | T_SSP | memoff | memx ;
wop:       T_ER | T_DP | T_X1 | T_X2 | T_USP | T_SSP | T_LRB | memoff | memx ;
bop:       T_R | T_PSWH | T_PSWL | memoff | memx ;

/* Second operands of the arithmetic and logic group. */
alu_src:       "#" expr { $$ = immediate($2); } | T_A | memoff ;
alu_src_nooff: "#" expr { $$ = immediate($2); } | T_A ;
alu_src_noa:   "#" expr { $$ = immediate($2); } | memoff ;
aw_src:        "#" expr { $$ = immediate($2); }
             | T_ER | T_DP | T_X1 | T_X2 | T_USP | T_SSP | T_LRB | memoff | memx ;
aw_src_noer:   "#" expr { $$ = immediate($2); }
             |        T_DP | T_X1 | T_X2 | T_USP | T_SSP | T_LRB | memoff | memx ;
ab_src:        "#" expr { $$ = immediate($2); } | T_R | T_PSWH | T_PSWL | memoff | memx ;

/* Transfer operands: memory destinations other than OFF take only A or an immediate. */
mov_dst:       T_ER | T_DP | T_X1 | T_X2 | T_USP | T_SSP | T_LRB | memoff ;
mov_src:       T_A | "#" expr { $$ = immediate($2); }
             | T_ER | T_DP | T_X1 | T_X2 | T_USP | T_SSP | T_LRB | memoff | memx ;
mov_src_nowop: T_A | "#" expr { $$ = immediate($2); } ;
movb_dst:      T_R | T_PSWH | T_PSWL | memoff ;
movb_src:      T_A | "#" expr { $$ = immediate($2); } | T_R | T_PSWH | T_PSWL | memoff | memx ;

/* Load and store sources. */
ldw_src:  "#" expr { $$ = immediate($2); } | T_ER | T_DP | T_X1 | T_X2 | memoff | memx ;
ldb_src:  "#" expr { $$ = immediate($2); } | T_R | memoff | memx ;
stw_src:  T_ER | memoff | memx ;
stb_src:  T_R | memoff | memx ;

/* Index of a code-memory operand n[k]. */
kop:      T_DP | T_X1 | T_X2 | T_USP | memoff | expr { $$ = memory(kDirect, $1); } ;


%%

int runParser(Assembler& as) { return zyyparse(as); }
