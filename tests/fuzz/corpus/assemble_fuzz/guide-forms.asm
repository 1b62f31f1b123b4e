start:
        L A, OFF 34H
        L A, 34H
        L A, [DP]
        L A, 34H[USP]
        L A, 34H[X1]
        L A, 34H[X2]
        MOV A, 12H
        MOV 12H, A
        MOV 12H, #5
        MOV ER1, 12H
        MOV , 12H
        MOV OFF 3, 12H
        MOVB A, 12H
        MOVB 12H, A
        MOVB 12H, #5
        MOVB R2, 12H
        MOVB PSWL, 12H
        MOVB PSWH, 12H
        MOVB OFF 3, 12H
        SB 12H.3
        RB 12H.3
        MB C, 12H.3
        MB 12H.3, C
        SBR 12H
        RBR 12H
        TRB 12H
        MBR C, 12H
        MBR 12H, C
        JBR OFF 3.2, target
        JBS OFF 3.2, target
        J target
        CAL target
        J [12H]
        CAL [12H]
        SJ target
        SCAL target
        JEQ target
        JNE target
        JLT target
        JGE target
        JRNZ DP, target
        VCAL 2
        DB 1, 2, 3
        DW start, 0FFFFH
value   EQU 1234H
target: RT
