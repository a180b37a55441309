# Thin entry points over CMake; see README.md.
.PHONY: run test bench fuzz clean

# The folder the command was typed in: $(CURDIR) is the one after "make -C", PWD the shell's.
INVOKED_FROM := $(or $(PWD),$(CURDIR))

run:
	scripts/install-deps.sh run
	PALLIMEX_INVOKED_FROM="$(INVOKED_FROM)" scripts/run-benchmark.sh $(ARGS)

test:
	scripts/install-deps.sh test
	scripts/run-tests.sh

bench:
	scripts/install-deps.sh bench
	scripts/bench-compare.sh $(ARGS)

fuzz:
	scripts/install-deps.sh fuzz
	scripts/run-fuzz.sh $(ARGS)

clean:
	rm -rf build build-test build-fuzz
