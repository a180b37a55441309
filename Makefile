# Thin entry points over CMake; see README.md.
.PHONY: run test bench fuzz clean

# The folder the command was typed in: PWD is the shell's, CURDIR the one after "make -C". Both are
# taken as they stand: make would expand a "$" in the imported PWD, and a shell what the name holds.
INVOKED_FROM := $(or $(value PWD),$(CURDIR))

# The folder reaches the wrapper through the environment, never through a command line. The wrapper
# takes the place of the recipe's shell, so that make's SIGTERM reaches it, and takes a SIGTERM when
# make ends; it watches make for the signals that make does not pass on (see the wrapper).
run: export PALLIMEX_INVOKED_FROM := $(INVOKED_FROM)
run:
	scripts/install-deps.sh run
	PALLIMEX_MAKE_PID=$$PPID exec setpriv --pdeathsig TERM scripts/run-benchmark.sh $(ARGS)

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
	rm -rf build build-test build-bench build-fuzz
