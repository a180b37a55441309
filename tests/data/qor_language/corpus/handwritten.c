/* Every statement, declaration and operator the subset reads. */
int f(int a, int b);
static const unsigned long counter = 0;
double ratio[4] = {1.5, 2.5, 3.5, 4.5};
char *names[2], **table;

int f(int a, int b)
{
    int i, total = 0, *p, values[] = {1, 2, 3};
    long double precise;
    short int small = -1;
    signed char sign = +1;
    // ~0 is the int -1, which converts to the largest unsigned value.
    unsigned u = ~0;
    // compound assignments
    total += a; total -= b; total *= 2; total /= 3; total %= 5;
    total <<= 1; total >>= 1; total &= 7; total |= 8; total ^= 9;
    total = a + b * 2 - (a - b) / 3 % 4;
    total = a < b && b <= a || a > b && !(a >= b);
    // Groups as (a == b) | (((a != b) & a) ^ b): for a = 1 and b = 2 that is 0 | (1 ^ 2), so 3.
    total = a == b | a != b & a ^ b;
    total = (a << 2) >> 1;
    total = (int) precise + (int) small;
    p = (int *) 0;
    values[1] = f(values[0], values[2]);
    if (a) {
        total = 1;
    } else if (b) total = 2;
    else {
        total = 3;
    }
    while (total < 10) total = total + 1;
    // Enters with 10 and counts down: 6 goes through continue to the condition, which still holds,
    // and 5 leaves by break.
    do {
        total = total - 1;
        if (total == 5) break;
        if (total == 6) continue;
    } while (total > 0);
    for (i = 0; i < 3; i += 1) {
        total = total + values[i];
    }
    for (;;) {
        break;
    }
    switch (total) {
    case 1:
        total = 10;
        break;
    // Without a break, -1 falls into default, so 11 is overwritten with 12.
    case -1:
        total = 11;
    default:
        total = 12;
    }
    goto end;
end:
    ;
    { total = 0; }
    return total;
}
