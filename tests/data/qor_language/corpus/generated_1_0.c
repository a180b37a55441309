int f0(int x, int y);
int f1(int x, int y);
int f2(int x, int y);
int g0(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    int * const * q1;
    int * const * q2;
    int d3 = v6 >= 207 >= (146), *p4, a5[3] = {1, 2, 3};
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    for (i = 0; i < 4; i += 1) {
        f1(((v8)), v4);
    }
    v4 -= (390) >= v9;
    while (v0 ^ 233 + f1(647, 299) > f1((308), (v5)) / f1(v0 - 105, v2) < f2(v3, v5) * v3 + 781) {
        switch (v2) {
        case 4:
            v8 = (v0) & v7;
            break;
        default:
            v0 = 0;
        }
    }
    goto done0;
done0:
    return 0;
}
int g1(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    int * const * q6;
    int * const * q7;
    int d8 = (int) v9 - v7, *p9, a10[3] = {1, 2, 3};
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    for (i = 0; i < 7; i += 1) {
        return +260;
    }
    switch (v6) {
    case 9:
        v3 = 754;
        break;
    default:
        v4 = 0;
    }
    v4 += 269 * v1 < v7 > (int) 10 * v8;
    goto done1;
done1:
    return 0;
}
int g2(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    unsigned int d11;
    int * const * q12;
    int * const * q13;
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    switch (v0) {
    case 7:
        v4 = v1 - (int) (int) v0;
        break;
    default:
        v7 = 0;
    }
    f0(f1(f2(651 || v0, v4 || v2 << f0(414, 699)), 342), (683 | v8));
    goto done2;
done2:
    return 0;
}
int g3(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    int d14 = +587 && 835, *p15, a16[3] = {1, 2, 3};
    unsigned long d17;
    int * const * q18;
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    return (f1(v0, 588 & 255 <= v0));
    v3 -= (v3);
    goto done3;
done3:
    return 0;
}
