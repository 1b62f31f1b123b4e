; Demo patch: a rev-limit check for the demo ROM, assembled by patch.als.txt into free space.
;
; The source has no ORG: the assembled image from offset 0 is what "assemble" copies, so
; the script gives the destination index and passes it in as PATCH_BASE for the one absolute
; reference below. REV_LIMIT is the calibration byte the Rev Limits page edits (rpm / 50).
; Both names are script variables; the assembler reads them as symbols.

RPM_RAM     EQU 0E0H          ; engine speed / 50, kept in RAM by the main loop
CUT_BIT     EQU 1             ; P2.1 drives the fuel-cut relay

revcheck:
        LCB     A, REV_LIMIT          ; the limit, read from code memory
        CMPB    A, RPM_RAM            ; limit - speed
        JGE     below                 ; not above the limit
        SB      P2.1                  ; over the limit: cut fuel
        RT
below:
        RB      P2.1
        RT

; A small table the main loop can find: the routine's address and the limit's address.
vectors:
        DW      PATCH_BASE + revcheck, REV_LIMIT
patch_end:
