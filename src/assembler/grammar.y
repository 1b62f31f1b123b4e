/* Statement grammar: items, directives, expressions and every accepted operand combination. */
%require "3.6"
%define api.pure full
%define api.prefix {zyy}
%define parse.error simple
%expect 0
%param {yyscan_t scanner}
%parse-param {Assembler& as}

%code requires {
#include <cstdint>
#include "assembler.h"
#include "operands.h"
typedef void* yyscan_t;
/* The stack may grow to the classic limit; its values are plain records. The parser gives up
   when its stack is full, so one entry beyond the 10000 that a statement may use. */
#define ZYYSTYPE_IS_TRIVIAL 1
#define YYMAXDEPTH 10001
}

%code provides {
int zyylex(ZYYSTYPE* value, yyscan_t scanner);
int runParser(Assembler& as, yyscan_t scanner);
}

%code {
#include <cstring>
#include "encode.h"
#include "expression.h"
#include "encoding_tables.h"

static void zyyerror(yyscan_t, Assembler& as, const char* message) {
  if (as.outOfMemory) return;  /* the scanner stopped the pass; the driver reports it */
  /* Bison's own text for a full stack; the system's is the classic one. */
  reportsyntax(as, std::strcmp(message, "memory exhausted") == 0 ? "yacc stack overflow" : message);
}

static Operand memory(Form form, std::int32_t value) { return operandOf(form, value); }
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
%token T_ORG T_DB T_DW T_EQU T_PRELOAD T_ROMSIZE T_OFF T_A T_C
%token <row> T_ER T_R T_BIT
%token T_DP T_X1 T_X2 T_USP T_SSP T_LRB T_PSWH T_PSWL
%token T_SHL T_SHR
/* Mnemonic tokens: one per shape of accepted operands; the value is the row of its table. */
%token <row> ALU_W ALU_W_NOLRBOFF ALU_ADC ALU_XOR ALU_B MOV MOVB LD_W LD_B ST_W ST_B
%token <row> UNARY_W UNARY_B INCDEC_W INCDEC_B XCHG_W XCHG_B
%token <row> BIT_SR MB BIT_R MBR JBIT CODEMEM JUMP BRANCH JRNZ VCAL FIXED STACKOP XNBL

%type <num> expr e_primary

/* Expression precedence from the lowest; every binary operator is left-associative. */
%left T_SHL T_SHR
%left '&' '|' '^'
%left '+' '-'
%left '*' '/' '%'
%precedence UMINUS
%type <op> wer wreg_x memoff memx wop_nolrb wop wop_ax breg_x bop bop_ax imm
%type <op> alu_src alu_src_nooff alu_src_noa aw_src aw_src_noer ab_src
%type <op> mov_dst mov_src mov_src_nowop movb_dst movb_src
%type <op> ldw_src ldb_src stw_src stb_src kop
%type <code> instruction

%%

program:
    %empty
  | program item
  ;

item:
    IDENT ':'                 { definesymbol(*$1, getlocation(as)); }
  | IDENT T_EQU expr          { definesymbol(*$1, $3); }
  | T_ORG NUMBER              { setlocation(as, $2); }
  | T_PRELOAD STRING          { preloadimage(as, as.stringText, as.stringLength); }
  | EOL
  | T_DB list EOL             { emitListBytes(as); }
  | T_DW list EOL             { emitListWords(as); }
  | VCAL expr EOL             { emitVcall(as, $2); }
  | instruction EOL           { emitbytes(as, $1.bytes, $1.length); }
  ;

list:
    expr                      { startList(as, $1); }
  | list ',' expr             { appendList(as, $3); }
  ;

expr:
    e_primary
  | expr T_SHL expr           { $$ = shiftLeft($1, $3); }
  | expr T_SHR expr           { $$ = shiftRight($1, $3); }
  | expr '&' expr             { $$ = $1 & $3; }
  | expr '|' expr             { $$ = $1 | $3; }
  | expr '^' expr             { $$ = $1 ^ $3; }
  | expr '+' expr             { $$ = wrapAdd($1, $3); }
  | expr '-' expr             { $$ = wrapSub($1, $3); }
  | expr '*' expr             { $$ = wrapMul($1, $3); }
  | expr '/' expr             { $$ = divide(as, $1, $3); }
  | expr '%' expr             { $$ = remainder(as, $1, $3); }
  | '-' expr %prec UMINUS     { $$ = wrapSub(0, $2); }
  ;
e_primary:
    NUMBER
  | IDENT                     { $$ = readsymbol(as, *$1); }
  | '$'                       { $$ = getlocation(as); }
  | '(' expr ')'              { $$ = $2; }
  ;

/* Operand forms. */
wer:     T_ER                 { $$ = operandOf(Form(kER0 + $1)); } ;
wreg_x:
    T_DP                      { $$ = operandOf(kDP); }
  | T_X1                      { $$ = operandOf(kX1); }
  | T_X2                      { $$ = operandOf(kX2); }
  | T_USP                     { $$ = operandOf(kUSP); }
  | T_SSP                     { $$ = operandOf(kSSP); }
  ;
memoff:  T_OFF expr           { $$ = memory(kOff, $2); } ;
memx:
    expr                      { $$ = memory(kDirect, $1); }
  | '[' T_DP ']'              { $$ = memory(kPtrDP, 0); }
  | expr '[' T_USP ']'        { $$ = memory(kUspRel, $1); }
  | expr '[' T_X1 ']'         { $$ = memory(kX1Idx, $1); }
  | expr '[' T_X2 ']'         { $$ = memory(kX2Idx, $1); }
  ;
wop_nolrb: wer | wreg_x | memoff | memx ;
wop:     wop_nolrb | T_LRB    { $$ = operandOf(kLRB); } ;
wop_ax:  wreg_x | T_LRB       { $$ = operandOf(kLRB); } | memx ;
breg_x:
    T_PSWH                    { $$ = operandOf(kPSWH); }
  | T_PSWL                    { $$ = operandOf(kPSWL); }
  ;
bop:     T_R                  { $$ = operandOf(Form(kR0 + $1)); } | breg_x | memoff | memx ;
bop_ax:  breg_x | memx ;
imm:     '#' expr             { $$ = operandOf(kImm, $2); } ;
acc:     T_A ;

/* Second operands of the arithmetic and logic group. */
alu_src:       imm | acc { $$ = operandOf(kAcc); } | memoff ;
alu_src_nooff: imm | acc { $$ = operandOf(kAcc); } ;
alu_src_noa:   imm | memoff ;
aw_src:        imm | memoff | wer | wop_ax ;
aw_src_noer:   imm | memoff | wop_ax ;
ab_src:        imm | memoff | T_R { $$ = operandOf(Form(kR0 + $1)); } | bop_ax ;

/* Transfer operands: memory destinations other than OFF take only A or an immediate. */
mov_dst:       wer | wreg_x | T_LRB { $$ = operandOf(kLRB); } | memoff ;
mov_src:       acc { $$ = operandOf(kAcc); } | imm | wop ;
mov_src_nowop: acc { $$ = operandOf(kAcc); } | imm ;
movb_dst:      T_R { $$ = operandOf(Form(kR0 + $1)); } | breg_x | memoff ;
movb_src:      acc { $$ = operandOf(kAcc); } | imm | bop ;

/* Load and store sources. */
ldw_src:
    imm | wer | memoff | memx
  | T_DP                      { $$ = operandOf(kDP); }
  | T_X1                      { $$ = operandOf(kX1); }
  | T_X2                      { $$ = operandOf(kX2); }
  ;
ldb_src:  imm | T_R { $$ = operandOf(Form(kR0 + $1)); } | memoff | memx ;
stw_src:  wer | memoff | memx ;
stb_src:  T_R { $$ = operandOf(Form(kR0 + $1)); } | memoff | memx ;

/* Index of a code-memory operand n[k]. */
kop:
    T_DP                      { $$ = operandOf(kDP); }
  | T_X1                      { $$ = operandOf(kX1); }
  | T_X2                      { $$ = operandOf(kX2); }
  | T_USP                     { $$ = operandOf(kUSP); }
  | memoff
  | expr                      { $$ = memory(kDirect, $1); }
  ;

instruction:
    ALU_W wop ',' alu_src                   { $$ = encodeAluToOperand($1, $2, $4); }
  | ALU_W acc ',' aw_src                    { $$ = encodeAluToAcc($1, $4); }
  | ALU_W_NOLRBOFF wop_nolrb ',' alu_src    { $$ = encodeAluToOperand($1, $2, $4); }
  | ALU_W_NOLRBOFF T_LRB ',' alu_src_nooff  { $$ = encodeAluToOperand($1, operandOf(kLRB), $4); }
  | ALU_W_NOLRBOFF acc ',' aw_src           { $$ = encodeAluToAcc($1, $4); }
  | ALU_ADC wop_nolrb ',' alu_src_noa       { $$ = encodeAluToOperand($1, $2, $4); }
  | ALU_ADC T_LRB ',' imm                   { $$ = encodeAluToOperand($1, operandOf(kLRB), $4); }
  | ALU_ADC acc ',' aw_src                  { $$ = encodeAluToAcc($1, $4); }
  | ALU_XOR wop ',' alu_src                 { $$ = encodeAluToOperand($1, $2, $4); }
  | ALU_XOR acc ',' aw_src_noer             { $$ = encodeAluToAcc($1, $4); }
  | ALU_B bop ',' alu_src                   { $$ = encodeAluToOperand($1, $2, $4); }
  | ALU_B acc ',' ab_src                    { $$ = encodeAluToAcc($1, $4); }

  | MOV acc ',' wop                         { $$ = encodeMoveToAcc($1, $4); }
  | MOV mov_dst ',' mov_src                 { $$ = encodeMove($1, $2, $4); }
  | MOV memx ',' mov_src_nowop              { $$ = encodeMove($1, $2, $4); }
  | MOV ',' wop                             { $$ = encodeMoveNoDestination($3); }
  | MOVB acc ',' bop                        { $$ = encodeMoveToAcc($1, $4); }
  | MOVB movb_dst ',' movb_src              { $$ = encodeMove($1, $2, $4); }
  | MOVB memx ',' mov_src_nowop             { $$ = encodeMove($1, $2, $4); }

  | LD_W acc ',' ldw_src                    { $$ = encodeLoadStore($1, $4); }
  | LD_B acc ',' ldb_src                    { $$ = encodeLoadStore($1, $4); }
  | ST_W acc ',' stw_src                    { $$ = encodeLoadStore($1, $4); }
  | ST_B acc ',' stb_src                    { $$ = encodeLoadStore($1, $4); }

  | UNARY_W wop                             { $$ = encodeUnary($1, $2); }
  | UNARY_W acc                             { $$ = encodeUnary($1, operandOf(kAcc)); }
  | UNARY_B bop                             { $$ = encodeUnary($1, $2); }
  | UNARY_B acc                             { $$ = encodeUnary($1, operandOf(kAcc)); }
  | INCDEC_W wop                            { $$ = encodeIncDec($1, $2); }
  | INCDEC_B bop                            { $$ = encodeIncDec($1, $2); }
  | XCHG_W acc ',' wop                      { $$ = encodeExchange(Family::Word, $4); }
  | XCHG_B acc ',' bop                      { $$ = encodeExchange(Family::Byte, $4); }

  | BIT_SR bop T_BIT                        { $$ = encodeBitSetReset($1, $2, $3); }
  | MB T_C ',' bop T_BIT                    { $$ = encodeMoveBit(true, $4, $5); }
  | MB bop T_BIT ',' T_C                    { $$ = encodeMoveBit(false, $2, $3); }
  | BIT_R bop                               { $$ = encodeBitRegister($1, $2); }
  | MBR T_C ',' bop                         { $$ = encodeMoveBitRegister(true, $4); }
  | MBR bop ',' T_C                         { $$ = encodeMoveBitRegister(false, $2); }
  | JBIT T_OFF expr T_BIT ',' expr          { $$ = encodeJumpBit(as, $1, $3, $4, $6); }

  | CODEMEM acc ',' expr                    { $$ = encodeCodeAddress($1, $4); }
  | CODEMEM acc ',' '[' wop ']'             { $$ = encodeCodeIndirect($1, $5); }
  | CODEMEM acc ',' expr '[' kop ']'        { $$ = encodeCodeIndexed($1, $4, $6); }

  | JUMP expr                               { $$ = encodeJump($1, $2); }
  | JUMP '[' wop ']'                        { $$ = encodeJumpIndirect($1, $3); }
  | BRANCH expr                             { $$ = encodeShortBranch(as, $1, $2); }
  | JRNZ T_DP ',' expr                      { $$ = encodeJrnz(as, $4); }
  | FIXED                                   { $$ = encodeFixed($1); }
  | STACKOP acc                             { $$ = encodeStack($1, false); }
  | STACKOP T_LRB                           { $$ = encodeStack($1, true); }
  | XNBL acc ',' T_OFF expr                 { $$ = encodeXnbl($5); }
  ;

%%

int runParser(Assembler& as, yyscan_t scanner) { return zyyparse(scanner, as); }
