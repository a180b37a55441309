int f0(int x, int y);
int f1(int x, int y);
int f2(int x, int y);
int g0(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    unsigned int d1;
    int * const * q2;
    int d3 = v2, *p4, a5[3] = {1, 2, 3};
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    for (i = 0; i < 9; i += 1) {
        if (v0) {
            f2(166, -f1(960, -103) & (int) f2(v7, 86) * v0 / v1 + 236);
            do {
                v6 *= (v3);
                v9 *= 281;
                v6 = f0(848, v2) != 589 | f2(f2(!v7, (int) 410), 834);
            } while ((!!(int) v1));
            return (int) 272;
        } else if ((121)) {
            v8 = 327;
        } else {
            return f1(989, (v8 << v9 | v6));
            if (573 != f2(v0 ^ v7 | 770, (int) 657)) {
                v1 = 62;
                v7 = f2(((int) 243 & v6 * v5), (f0(v8, 857) + +31));
            } else if (v0 > f0(v7, f2(-v9, 669))) {
                v3 *= f0(f1(f2(877, 685), (v0)), f0(v4, 339 < 978)) * f2(v6, ((int) v4));
                v1 -= f0(f0(v1, f1(639, v5) - ~v8), 593 - v8);
                v4 -= 66;
            } else {
                v2 -= (int) !(int) v7 + 261;
                v2 *= 628;
            }
            f0(v7, !((int) f0(827, 381)));
        }
        break;
    }
    while (f2((int) f1(693 + 457, 787), (f1(645, 508) << (659)))) {
        while (f2(v6, (529) != 683 <= v2) < f0((381), f2(380, v4)) + (int) v0) {
            if ((int) v4 & (int) 860 > (int) (int) 817) {
                v5 *= 835;
                v8 += (int) 793 <= v4 > v4 < (int) ! +323;
                v4 += v1;
            } else if (f0((int) 662, 29)) {
                v5 *= (v3) && f2(v3 << 60, 890) && (int) f2(944, 742) <= 542 / v4;
                v1 -= 642;
            } else {
                v2 -= (708 >> ((v4)));
            }
            break;
        }
        v9 -= (v4 | v3) * (int) 966 || 824 / ! -v2 | 42 >> 802;
        if (947) {
            v2 += v0;
            v1 -= +(f1(847, 746)) == f2(v4, 370);
        } else if (v0) {
            if (v3 != v7 / 412 != 935 * ~(226 || v5)) {
                v3 *= (-685);
                v2 *= v6;
                v0 *= +599 <= v1 < (int) 224 > 344;
            } else if ((int) +790 << 485) {
                v6 *= +985 > (int) v4 ^ v0;
                v7 = v7;
                v7 *= ~(f2(721, v4) | 278);
            } else {
                v5 *= ~f1(453 != v1, v9 && v4 < 513 - 735);
                v6 -= v5;
            }
            if ((f0(185 || 535 <= v0, f0((int) v0, 301)))) {
                v5 -= v9;
            } else if (f2(((516)), (int) v4 >> 167) < 315) {
                v3 *= (906);
                v5 -= v5;
            } else {
                v5 = (int) v0;
                v4 -= (+(976 >= v2));
                v4 += 974;
            }
        } else {
            do {
                v7 -= (int) ((243)) && f1(562 - v4, v4) + 4;
                v2 += ~ -(v1) == v1;
                v1 += 161 == +427;
            } while (728);
            return (int) 723;
            f1((int) 943, (int) (203) > (15) + v2);
        }
    }
    while (((int) -161 && v2)) {
        switch (v4) {
        case 8:
            v7 = (((int) v0));
            break;
        default:
            v8 = 0;
        }
        continue;
    }
    goto done0;
done0:
    return 0;
}
int g1(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    long d6;
    int d7 = !993 > v9, *p8, a9[3] = {1, 2, 3};
    int * const * q10;
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    do {
        f1(((int) 458 > +171 == v6), (int) !(int) v3);
    } while (v9 && 230);
    v4 = v5;
    return ((916));
    goto done1;
done1:
    return 0;
}
int g2(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    int * const * q11;
    int * const * q12;
    int * const * q13;
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    v6 += 130;
    f1(v1, (f1(v8, (int) (int) v7)));
    goto done2;
done2:
    return 0;
}
int g3(int n, char *s) {
    int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;
    const int d14;
    long int d15;
    static int d16;
    v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;
    v6 *= (+743);
    goto done3;
done3:
    return 0;
}
