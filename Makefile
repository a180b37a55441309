# Thin entry points over CMake; see README.md.
.PHONY: run test bench fuzz clean

run:
	scripts/install-deps.sh run
	scripts/run-benchmark.sh $(ARGS)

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
