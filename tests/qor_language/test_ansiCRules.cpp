// The C subset's rules end to end: expressions, statements and declarations as trees.
#include "ansiC_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using ansiCTest::parseAndDescribe;

namespace {

// Empty, so each test starts from what StartedLanguage sets up.
class AnsiCRules : public ansiCTest::StartedLanguage {};

// One row: a source text and the exact description of its tree. A ";" behind an expression is part
// of that description: "(= a 1);" has one, while a lone operand, "&&" and "||" have none.
struct Case {
    const char* text;
    const char* tree;
};

// Checks every row even after a mismatch, and prints the source text, because all rows fail on the
// same line of code.
void expectTrees(const std::vector<Case>& cases)
{
    for (const Case& c : cases) EXPECT_EQ(c.tree, parseAndDescribe(c.text)) << c.text;
}

} // namespace

TEST_F(AnsiCRules, OperatorsClimbByPrecedence)
{
    // Rows that mix operators show which one binds tighter: "a << 1 + 2" adds first. Rows that
    // repeat one show the grouping: minus to the left, assignment to the right. A value that lacks
    // its comma, as in "{1 2}", is dropped.
    expectTrees({
        {"a + b * c;", "(+ a (* b c));"},
        {"a * b + c;", "(+ (* a b) c);"},
        {"a - b - c;", "(- (- a b) c);"},
        {"a = b = c;", "(= a (= b c));"},
        {"x += 1;", "(+= x 1);"},
        {"x<<=1;", "(<<= x 1);"},
        {"a && b || c;", "(|| (&& a b) c)"},
        {"a == b < c;", "(== a (< b c));"},
        {"a | b ^ c & d;", "(| a (^ b (& c d)));"},
        {"a << 1 + 2;", "(<< a (+ 1 2));"},
        {"-a * b;", "(* (- a) b);"},
        {"- - a;", "(- (- a));"},
        {"!a;", "(! a);"},
        {"~a + 1;", "(+ (~ a) 1);"},
        {"(a + b) * c;", "(* (+ a b) c);"},
        {"(int) x + 1;", "(+ (cast <int> x) 1);"},
        {"(int *) p;", "(cast <int> * p);"},
        {"(unsigned char) -x;", "(cast <unsigned char> (- x));"},
        {"f(a, b + 1);", "(call f a (+ b 1));"},
        {"f();", "(call f);"},
        {"a[i + 1] = 2;", "(= (index a (+ i 1)) 2);"},
        {"m[1][2];", "(index (index m 1) 2);"},
        {"a, b;", "(seq a b);"},
        {"(a, b);", "(seq a b);"},
        {"x = (a, b);", "(= x (seq a b));"},
        {"x = {1, 2};", "(= x {1 2});"},
        {"x = {1 2};", "(= x {1});"},
        {"\"s\" ;", "s"},
    });
}

// Having a pattern in the configuration is not enough: "*a" is listed there, yet "*p" builds
// nothing. Where an operand came first, as in "i++", that operand remains; where the operator
// leads, only an empty statement is left.
TEST_F(AnsiCRules, OperatorsTheRuleDoesNotBuildAreSkipped)
{
    // The line with an operator no rule takes ends there and is skipped through its ";"; what it
    // held so far stays, and the next line is read.
    expectTrees({
        {"x ? a : b; 2;", "x 2"},
        {"a.b; 2;", "a 2"},
        {"p->q; 2;", "p 2"},
        {"i++; 2;", "i 2"},
        {"++i; 2;", "; 2"},
        {"sizeof x; 2;", "; 2"},
        {"struct s; 2;", "; 2"},
        {"a +; 2;", "a 2"},
        {"*p; 2;", "; 2"},
    });
}

TEST_F(AnsiCRules, Statements)
{
    // The "_" marks an absent part: the three empty clauses of "for (;;)", the value of a plain
    // return, the condition of a final else and the value of default.
    expectTrees({
        {"return;", "(return _)"},
        {"return a + 1;", "(return (+ a 1))"},
        {"return a b;", "(return a)"},
        {"break; continue;", "break continue"},
        {"if (a) x = 1;", "(if [a (= x 1);])"},
        {"if (a) { } else { }", "(if [a {}] [_ {}])"},
        {"if (a) { x; } else if (b) y = 1; else { z; }", "(if [a {x}] [b (= y 1);] [_ {z}])"},
        {"while (i < n) i = i + 1;", "(while (< i n) (= i (+ i 1));)"},
        {"do { x; } while (x);", "(do {x} x)"},
        {"for (;;) { }", "(for _ _ _ {})"},
        {"for (i = 0; i < n; i += 1) s = s + i;", "(for (= i 0) (< i n) (+= i 1) (= s (+ s i));)"},
        {"goto end;", "(goto end)"},
        {"done: x;", "done: x"},
        {"switch (x) { case 1: a = 1; default: b = 2; }", "(switch x [1: (= a 1);] [_: (= b 2);])"},
        {";", ";"},
        {"{ a; { b; } }", "{a {b}}"},
        {"a && b;", "(&& a b)"},
    });
}

TEST_F(AnsiCRules, MalformedStatementsAreSkippedToTheNextLine)
{
    // A bad statement leaves a single ";" and reading goes on behind its own end. In the first row
    // that covers the whole if with its else. In the last row the skip stops at the ";" inside the
    // switch, so "} 2;" becomes a second bad line and the 2 is lost.
    expectTrees({
        // An else must be followed by "if" or a block.
        {"if (a) x = 1; else y = 2; 1;", "; 1"},
        {"break x; 1;", "; 1"},
        {"goto 5; 1;", "; 1"},
        {"goto end 1; 2;", "; 2"},
        {"do { } x; 1;", "; 1"},
        {"while a; 1;", "; 1"},
        {"for x; 1;", "; 1"},
        {"switch (x) { default 1; } 2;", "; ;"},
    });
}

TEST_F(AnsiCRules, CaseValuesAreTheirExpressions)
{
    // Labels in a row stay separate branches: "case 1: case 2: a;" gives an empty branch for 1 and
    // puts a under 2 only. The braces of the switch are optional.
    expectTrees({
        {"switch (x) { case 1: a; }", "(switch x [1: a])"},
        {"switch (x) { case NAME: a; }", "(switch x [NAME: a])"},
        {"switch (x) { case -1: }", "(switch x [(- 1):])"},
        {"switch (x) { case A + 1: }", "(switch x [(+ A 1):])"},
        // The value ends at its ":" however deep the operator nests it.
        {"switch (x) { case -1: a; }", "(switch x [(- 1): a])"},
        {"switch (x) { case A + 1: a; }", "(switch x [(+ A 1): a])"},
        {"switch (x) { case A * (B + 1): a; case -A - 1: b; }", "(switch x [(* A (+ B 1)): a] [(- (- A) 1): b])"},
        {"switch (x) { case 1: case 2: a; }", "(switch x [1:] [2: a])"},
        {"switch (x) case 1: a;", "(switch x [1: a])"},
    });
}

TEST_F(AnsiCRules, Declarations)
{
    // Pointers and initialisers belong to one name, so in "int a, b = 2, *c" only c is a pointer.
    // Missing parts are filled in: "unsigned u" becomes unsigned int, and "v[]" takes the size 3
    // from its three values.
    expectTrees({
        {"int a;", "(decl <int> [a])"},
        {"int a, b = 2, *c;", "(decl <int> [a] [b = 2] [c *])"},
        {"int * const * p;", "(decl <int> [p * const *])"},
        {"unsigned long x = 1;", "(decl <unsigned long> [x = 1])"},
        {"static const short int s;", "(decl <static const short int> [s])"},
        {"unsigned u;", "(decl <unsigned int> [u])"},
        {"long double d;", "(decl <long double> [d])"},
        {"int m[2][3];", "(decl <int> [m [2][3]])"},
        {"int v[] = {1, 2, 3};", "(decl <int> [v [3] = {1 2 3}])"},
        {"int f(int a, char *b);", "(decl <int> (fn f [<int> a] [<char> b *]))"},
        {"int main() { return 0; }", "(def <int> (fn main) {(return 0)})"},
        {"void g(int n) { n = 1; }", "(def <void> (fn g [<int> n]) {(= n 1);})"},
        {"double d = (double) 1 / 2;", "(decl <double> [d = (/ (cast <double> 1) 2)])"},
    });
}

TEST_F(AnsiCRules, DeclarationsThatFail)
{
    // Unlike a wrong type name, which is reported and still gives a declaration, these drop the
    // whole line: in the second row even the valid a is gone. The first row fails because three
    // values exceed the size 2.
    expectTrees({
        // An initialiser longer than the array.
        {"int a[2] = {1, 2, 3}; 1;", "; 1"},
        // Pointers of a part of no known shape are still pending when the next part brings its own.
        {"int a, *5, *b; 1;", "; 1"},
        // Pointers with no type name before them.
        {"x = 1; * a; 1;", "(= x 1); ; 1"},
    });
}
