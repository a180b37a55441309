int f0(int x, int y);
int f1(int x, int y);
int f2(int x, int y);
int g0(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    double d1;
    int d2 = 67 >> 918 && v0 - v8, *p3, a4[3] = {1, 2, 3};
    int d5 = 62 & 386 > v4, *p6, a7[3] = {1, 2, 3};
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    v2 -= 207;
    switch (v5) {
    case 2:
        v8 = 704 <= 435 & v2 >> 240 >> v7 > (int) v6 != 338 - v0;
        break;
    default:
        v1 = 0;
    }
    f0(71, v0 & 151 > ((v2) & 332));
    goto done0;
done0:
    return 0;
}
int g1(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    int d8 = 251, *p9, a10[3] = {1, 2, 3};
    int * const * q11;
    static int d12;
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    v4 = v3;
    goto done1;
done1:
    return 0;
}
int g2(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    unsigned long d13;
    int * const * q14;
    int d15 = f2(v6, (int) v2), *p16, a17[3] = {1, 2, 3};
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    do {
        for (i = 0; i < 6; i += 1) {
            v6 = 645;
        }
        switch (v0) {
        case 3:
            v4 = f1(f1(v3, 1), f0(~799, v6 & v1) || (922) & 920 == 156);
            break;
        default:
            v2 = 0;
        }
    } while (((int) 134 & 274 * 132) || ((int) v6));
    switch (v7) {
    case 0:
        v6 = ~f2(((int) 73), ~v4 <= 965);
        break;
    default:
        v0 = 0;
    }
    v2 += v3;
    goto done2;
done2:
    return 0;
}
int g3(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    int * const * q18;
    int d19 = (int) 513 <= v6, *p20, a21[3] = {1, 2, 3};
    long int d22;
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    f2(517, f0((+(int) 903), (int) v2 + v4 - 681 * 697));
    do {
        v8 = v5 ^ v4 == 157 && v6 ^ f1(v1, v1 && v1) << (v0) != v2 >> 273 || v4;
        return !417;
    } while (((int) (f0(751, 585))));
    do {
        v5 *= (int) v8;
    } while (185);
    goto done3;
done3:
    return 0;
}
