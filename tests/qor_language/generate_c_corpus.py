#!/usr/bin/env python3
"""Writes seeded programs of the C subset that the language module parses: declarations of builtin
types with pointers, arrays and initialisers, every statement kind, binary, unary, assignment and
cast expressions, calls and function definitions.

    generate_c_corpus.py SEED COUNT FOLDER [--check]

--check confirms each file with `gcc -fsyntax-only` (the files are valid C). The files committed
under tests/data/qor_language/corpus were written with seeds 1 to 4; larger seeds run locally."""
import os
import random
import subprocess
import sys

TYPES = ["int", "char", "short", "long", "float", "double", "unsigned int", "signed char", "unsigned long",
         "long int", "short int", "static int", "const int", "long double"]
BINARY = ["+", "-", "*", "/", "<", "<=", ">", ">=", "==", "!=", "&&", "||", "&", "|", "^", "<<", ">>"]
INTEGER_ONLY = {"%", "&", "|", "^", "<<", ">>"}
ASSIGN = ["=", "+=", "-=", "*="]
UNARY = ["-", "!", "~", "+"]


class Generator:
    def __init__(self, seed):
        self.random = random.Random(seed)
        self.lines = []
        self.depth = 0
        self.declared = 0

    def fresh(self, prefix):
        self.declared += 1
        return "%s%d" % (prefix, self.declared)

    def emit(self, text):
        self.lines.append("    " * self.depth + text)

    def name(self, prefix="v"):
        return "%s%d" % (prefix, self.random.randint(0, 9))

    def expression(self, depth=0):
        choice = self.random.random()
        if depth > 3 or choice < 0.3:
            return self.random.choice([self.name(), str(self.random.randint(0, 999))])
        if choice < 0.6:
            return "%s %s %s" % (self.expression(depth + 1), self.random.choice(BINARY), self.expression(depth + 1))
        if choice < 0.7:
            operand = self.expression(depth + 1)
            # "- -a" and "+ +a", never the decrement and increment operators.
            separator = " " if operand[0] in "+-" else ""
            return "%s%s%s" % (self.random.choice(UNARY), separator, operand)
        if choice < 0.8:
            return "(%s)" % self.expression(depth + 1)
        if choice < 0.9:
            return "(int) %s" % self.expression(depth + 1)
        return "f%d(%s, %s)" % (self.random.randint(0, 2), self.expression(depth + 1), self.expression(depth + 1))

    def declaration(self):
        kind = self.random.random()
        if kind < 0.3:
            self.emit("int %s = %s, *%s, %s[3] = {1, 2, 3};" % (self.fresh("d"), self.expression(2), self.fresh("p"),
                                                                self.fresh("a")))
        elif kind < 0.6:
            self.emit("%s %s;" % (self.random.choice(TYPES), self.fresh("d")))
        else:
            self.emit("int * const * %s;" % self.fresh("q"))

    def statement(self, budget):
        kind = self.random.randint(0, 9) if budget > 0 and self.depth < 4 else 0
        if kind <= 2:
            self.emit("%s %s %s;" % (self.name(), self.random.choice(ASSIGN), self.expression()))
        elif kind == 3:
            self.emit("if (%s) {" % self.expression())
            self.block(budget - 1)
            self.emit("} else if (%s) {" % self.expression())
            self.block(budget - 1)
            self.emit("} else {")
            self.block(budget - 1)
            self.emit("}")
        elif kind == 4:
            self.emit("while (%s) {" % self.expression())
            self.block(budget - 1, loop=True)
            self.emit("}")
        elif kind == 5:
            self.emit("do {")
            self.block(budget - 1, loop=True)
            self.emit("} while (%s);" % self.expression())
        elif kind == 6:
            self.emit("for (%s = 0; %s < %d; %s += 1) {" % ("i", "i", self.random.randint(1, 9), "i"))
            self.block(budget - 1, loop=True)
            self.emit("}")
        elif kind == 7:
            self.emit("switch (%s) {" % self.name())
            self.emit("case %d:" % self.random.randint(0, 9))
            self.depth += 1
            self.emit("%s = %s;" % (self.name(), self.expression()))
            self.emit("break;")
            self.depth -= 1
            self.emit("default:")
            self.depth += 1
            self.emit("%s = 0;" % self.name())
            self.depth -= 1
            self.emit("}")
        elif kind == 8:
            self.emit("f%d(%s, %s);" % (self.random.randint(0, 2), self.expression(), self.expression()))
        else:
            self.emit("return %s;" % self.expression())

    def block(self, budget, loop=False):
        self.depth += 1
        for _ in range(self.random.randint(1, 3)):
            self.statement(budget)
        if loop and self.random.random() < 0.3:
            self.emit(self.random.choice(["break;", "continue;"]))
        self.depth -= 1

    def program(self, functions):
        for index in range(3):
            self.emit("int f%d(int x, int y);" % index)
        for index in range(functions):
            self.emit("int g%d(int n, char *s) {" % index)
            self.depth += 1
            self.emit("int i, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9;")
            for _ in range(3):
                self.declaration()
            self.emit("v0 = 0; v1 = 1; v2 = 2; v3 = 3; v4 = 4; v5 = 5; v6 = 6; v7 = 7; v8 = 8; v9 = 9; i = 0;")
            self.depth -= 1
            self.block(3)
            self.depth += 1
            self.emit("goto done%d;" % index)
            self.depth -= 1
            self.emit("done%d:" % index)
            self.emit("    return 0;")
            self.emit("}")
        return "\n".join(self.lines) + "\n"


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    seed, count, folder = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    check = "--check" in sys.argv
    os.makedirs(folder, exist_ok=True)
    for index in range(count):
        text = Generator(seed * 1000 + index).program(4)
        path = os.path.join(folder, "generated_%d_%d.c" % (seed, index))
        with open(path, "w") as out:
            out.write(text)
        if check:
            result = subprocess.run(["gcc", "-fsyntax-only", "-w", "-x", "c", path], capture_output=True, text=True)
            if result.returncode != 0:
                print(result.stderr)
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
