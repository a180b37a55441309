# Thin entry points over CMake; see README.md.
.PHONY: run test deps clean

run: deps
	scripts/run-benchmark.sh $(ARGS)

test: deps
	scripts/run-tests.sh

deps:
	scripts/install-deps.sh

clean:
	rm -rf build build-test build-fuzz
