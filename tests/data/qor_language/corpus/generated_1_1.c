int f0(int x, int y);
int f1(int x, int y);
int f2(int x, int y);
int g0(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    int * const * q1;
    int d2 = ((int) v6), *p3, a4[3] = {1, 2, 3};
    double d5;
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    for (i = 0; i < 4; i += 1) {
        v0 *= (-(v8));
        return (int) -v4 & 170;
        v1 += 849;
        break;
    }
    f1(f0(v6 || v9 >> v7 < 922, v1), v1);
    f2((int) 336, (501) != (v4) * (570) * v1);
    goto done0;
done0:
    return 0;
}
int g1(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    int * const * q6;
    int d7 = (int) v7, *p8, a9[3] = {1, 2, 3};
    long d10;
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    f2(64, v7);
    return 756;
    goto done1;
done1:
    return 0;
}
int g2(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    short int d11;
    int d12 = (914), *p13, a14[3] = {1, 2, 3};
    int * const * q15;
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    v2 *= f1(f2((int) 614, (494)) <= v2 == v0 ^ 259, 909);
    f2((274 || 49 > (int) 764 / -713), v1);
    goto done2;
done2:
    return 0;
}
int g3(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    int * const * q16;
    int d17 = v0, *p18, a19[3] = {1, 2, 3};
    long d20;
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    v8 -= v2 << (v5);
    switch (v8) {
    case 4:
        v9 = f1(v3, v2);
        break;
    default:
        v1 = 0;
    }
    do {
        return +77 * v9;
        return (int) (int) ~f0(v3, v7);
        switch (v2) {
        case 8:
            v4 = 821;
            break;
        default:
            v2 = 0;
        }
    } while (180);
    goto done3;
done3:
    return 0;
}
