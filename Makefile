# Entry points: `make play`, `make test`, `make bench`, `make fuzz`, `make soak`; plain `make`
# builds everything into build/.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
WEB_BUILD  ?= build-web
WEB_PORT   ?= 8080
FUZZ_BUILD ?= build-fuzz
PACKAGE_BUILD ?= build-package
JOBS       ?= $(shell nproc)
# How long `make fuzz` runs each target, and `make test` too.
FUZZ_SECONDS ?= 600
FUZZ_SHORT_SECONDS ?= 20
SOAK_RACES ?= 1000
# Debug information of the test builds: full by default; CI asks for line tables only (-g1),
# which is all a sanitizer's or a crash's report reads, at two thirds of the compile time.
DEBUG_INFO ?= -g

.PHONY: all play package test test-normal test-asan test-fuzz fuzz fuzz-build soak asan-build bench deps clean web serve-web test-web web-configure deps-web

all: deps-all
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

play: deps-runtime
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target tolvane
	./$(BUILD)/tolvane

# The Debian package, $(PACKAGE_BUILD)/tolvane_<version>_<arch>.deb: the program as the tests
# build it (stripped), and its content (see packaging.cmake).
package: deps-runtime
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_TESTS=OFF -DTOLVANE_BENCH=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack
	@ls $(PACKAGE_BUILD)/tolvane_*.deb

test: test-normal test-asan test-fuzz

test-normal: deps-test
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $(DEBUG_INFO) -DNDEBUG"
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: asan-build
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# -O1: the sanitizers' own advice for a bearable speed; the races of the level tests and the soak
# take several times longer at -O0.
asan-build: deps-test
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="$(DEBUG_INFO) -O1" \
	  -DTOLVANE_SANITIZE=ON -DTOLVANE_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Each fuzz target briefly in `make test`, long here; findings land in $(FUZZ_BUILD)/findings/.
test-fuzz: fuzz-build
	tests/fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SHORT_SECONDS)

fuzz: fuzz-build
	tests/fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-build: deps-fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# A thousand races in a row under AddressSanitizer and LeakSanitizer; `make test` plays twenty.
soak: asan-build
	$(ASAN_BUILD)/tests/soak/soak --races $(SOAK_RACES)

bench: deps-bench
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# The browser build (see "In a browser" in README.md). The web compiler's optimiser needs
# Debian's acorn, and emcmake's default test emulator passes node a flag node 20 refuses.
web web-configure serve-web test-web: export NODE_PATH := /usr/share/nodejs

web-configure: deps-web
	emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BENCH=OFF \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch"

web: web-configure
	cmake --build $(WEB_BUILD) -j $(JOBS) --target tolvane_web_site

serve-web: web
	python3 tools/web/serve.py $(WEB_BUILD) --port $(WEB_PORT) --bind 127.0.0.1

test-web: web-configure
	cmake --build $(WEB_BUILD) -j $(JOBS)
	cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS)

deps-runtime:
	@tools/install_deps.sh runtime
deps-test:
	@tools/install_deps.sh test
deps-bench:
	@tools/install_deps.sh bench
deps-fuzz:
	@tools/install_deps.sh fuzz
deps-all:
	@tools/install_deps.sh all
deps-web:
	@tools/install_deps.sh web $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(PACKAGE_BUILD)
